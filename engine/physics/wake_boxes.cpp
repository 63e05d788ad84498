#include "wake_boxes.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace engine::physics {
namespace {

bool Contains(const b2AABB& outer, const b2AABB& inner) {
    return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
           inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
}

class Waker final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        if (b2Body* body = fixture->GetBody(); body->GetType() == b2_dynamicBody) {
            body->SetAwake(true);
        }
        return true;
    }
};

} // namespace

void WakeBoxes::Add(const b2AABB& box) {
    if (std::any_of(boxes_.begin(), boxes_.end(), [&box](const b2AABB& held) { return Contains(held, box); })) {
        return;
    }
    std::erase_if(boxes_, [&box](const b2AABB& held) { return Contains(box, held); });
    boxes_.push_back(box);
}

void WakeBoxes::WakeAll(b2World& world) {
    Waker waker;
    for (const b2AABB& box : boxes_) {
        world.QueryAABB(&waker, box);
    }
    boxes_.clear();
}

} // namespace engine::physics
