#include "game/island/rotator_z.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game::island {

void RotatorZ::Update() {
    // Kept within a turn, so a long session never loses the angle's precision.
    object().SetLocalRotation(std::fmod(object().localRotation() + Speed * engine().time().deltaTime, 360.0f));
}

} // namespace game::island
