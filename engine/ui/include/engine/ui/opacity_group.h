#pragma once

#include "engine/core/display_object.h"

namespace engine::ui {

/// Fades and locks a whole subtree: its alpha multiplies the alpha of everything beneath it, nested groups included.
class OpacityGroup : public Component {
public:
    /// Drawn clamped to [0, 1]; tweens may overshoot without harm.
    float alpha = 1;
    /// Off: no button beneath takes clicks.
    bool interactable = true;
    /// Off: taps pass through the subtree to what lies beneath.
    bool blocksRaycasts = true;
};

/// What the groups enclosing an object (its own included) add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// The state below a group, given the state above it.
    GroupState Under(const OpacityGroup& group) const;
};

/// The product of every enclosing group's alpha and whether they all let clicks and taps through.
GroupState GroupStateOf(const DisplayObject& object);

} // namespace engine::ui
