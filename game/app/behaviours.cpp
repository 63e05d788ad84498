/*
 * Fills the catalogue with named behaviours and passes `shared` on without calling it, since
 * GameApp's constructor registers them before the shared data exists.
 */
#include "game/app/behaviours.h"

#include "game/services/services_part.h"
#include "game/ui/button_do_animation.h"

namespace game {

void RegisterBehaviours(layout::BehaviourCatalogue& behaviours, std::function<const parts::Shared&()> shared) {
    behaviours.Register("ButtonDoAnimation",
                        [](engine::DisplayObject& object) { object.AddComponent<ui::ButtonDoAnimation>(); });
    services::RegisterAdBehaviours(behaviours, std::move(shared));
}

} // namespace game
