#pragma once

#include <functional>

#include "game/layout/behaviour_catalogue.h"

namespace game::parts {
struct Shared;
}

namespace game {

/// Every behaviour a layout may name: the buttons' feel and the ad buttons. `shared` gives what the playing screens
/// share once the game has read its content.
void RegisterBehaviours(layout::BehaviourCatalogue& behaviours, std::function<const parts::Shared&()> shared);

} // namespace game
