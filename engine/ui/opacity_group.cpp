/*
 * Folds opacity groups into one state, multiplying clamped alphas (0.5 under 0.5 gives 0.25) and
 * and-ing flags; order doesn't matter, so GroupStateOf can walk upwards from the object.
 */
#include "engine/ui/opacity_group.h"

#include <algorithm>

namespace engine::ui {

GroupState GroupState::Under(const OpacityGroup& group) const {
    return {alpha * std::clamp(group.alpha, 0.0f, 1.0f), interactable && group.interactable,
            blocksRaycasts && group.blocksRaycasts};
}

GroupState GroupStateOf(const DisplayObject& object) {
    GroupState state;
    for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
        for (const OpacityGroup* group : at->GetComponents<OpacityGroup>()) {
            state = state.Under(*group);
        }
    }
    return state;
}

} // namespace engine::ui
