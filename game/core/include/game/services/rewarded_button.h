#pragma once

#include "engine/core/display_object.h"

namespace game {

/// Marks a button as one that offers a rewarded video; it holds nothing and does nothing. A layout puts it on an
/// object with "behaviours": ["RewardedButton"].
class RewardedButton final : public engine::Component {};

} // namespace game
