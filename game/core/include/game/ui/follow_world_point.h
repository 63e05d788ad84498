#pragma once

#include "engine/core/display_object.h"
#include "engine/core/math.h"

namespace game::ui {

/// Keeps an interface control at a point of a world object (a control beside the bingo card), wherever the screen's
/// fitting puts and scales that object. The point is in the object's own units.
class FollowWorldPoint : public engine::Behaviour {
public:
    engine::ObjectHandle target;
    engine::Vec3 localPoint;

    /// After the interface's layout pass, which moves anchored controls when the screen changes shape.
    void LateUpdate() override {
        if (const engine::DisplayObject* followed = target.get()) {
            const engine::Vec3 at = followed->TransformPoint(localPoint);
            object().SetPosition({at.x, at.y, object().position().z});
        }
    }
};

} // namespace game::ui
