/*
 * Gathers boxes, then wakes the dynamic bodies found in them with one Box2D query per box. Add
 * leaves out boxes that another of the same run covers; WakeAll searches with the rest and empties
 * the list.
 */
#include "wake_boxes.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <iterator>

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
        // Returning true carries the query on; false would end it at this fixture.
        return true;
    }
};

} // namespace

void WakeBoxes::Add(const b2Body& around, const b2AABB& box) {
    auto sameBody = boxes_.end();
    // Finds where the run of this body's boxes at the end of the list starts; the address is only
    // compared.
    while (sameBody != boxes_.begin() && std::prev(sameBody)->around == &around) {
        --sameBody;
    }
    // Bounds are inclusive, so an equal box is not added twice.
    if (std::any_of(sameBody, boxes_.end(), [&box](const Box& held) { return Contains(held.box, box); })) {
        return;
    }
    boxes_.erase(std::remove_if(sameBody, boxes_.end(), [&box](const Box& held) { return Contains(box, held.box); }),
                 boxes_.end());
    boxes_.push_back({&around, box});
}

void WakeBoxes::WakeAll(b2World& world) {
    Waker waker;
    for (const Box& held : boxes_) {
        world.QueryAABB(&waker, held.box);
    }
    boxes_.clear();
}

} // namespace engine::physics
