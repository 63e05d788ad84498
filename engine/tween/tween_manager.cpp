#include "engine/tween/tween_manager.h"

namespace engine::tween {

void TweenManager::Update(float, float) {}
void TweenManager::KillAll(bool) {}

} // namespace engine::tween
