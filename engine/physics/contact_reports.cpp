/*
 * Counts the touching pieces of each collider pair and turns the first begin and the last end into
 * queued reports. BeginContact and EndContact only change the count and the queue; behaviours are
 * called from Flush, which resolves the handles and tells both objects.
 */
#include "contact_reports.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/collider.h"

namespace engine::physics {

namespace {

const Collider& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<const Collider*>(fixture->GetUserData().pointer);
}

bool IsSensorContact(const b2Contact& contact) {
    return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}

} // namespace

// Box2D may name the two fixtures in either order, so the serials are sorted: 7 and 3 give 7 << 32
// | 3 both ways. Keys stay distinct as long as serials fit in 32 bits.
uint64_t ContactReports::PairKey(const Collider& a, const Collider& b) {
    const uint64_t low = std::min(a.serial_, b.serial_);
    const uint64_t high = std::max(a.serial_, b.serial_);
    return high << 32 | low;
}

void ContactReports::BeginContact(b2Contact* contact) {
    const Collider& a = ColliderOf(contact->GetFixtureA());
    const Collider& b = ColliderOf(contact->GetFixtureB());
    // Counted even while muted, so that later ends still match. A circle touching two segments of
    // one line counts 1, then 2, and reports only the first.
    if (++touching_[PairKey(a, b)] == 1 && !muted_) {
        queue_.push_back({IsSensorContact(*contact) ? Kind::TriggerEnter : Kind::CollisionEnter, a.handle_, b.handle_});
    }
}

void ContactReports::EndContact(b2Contact* contact) {
    const Collider& a = ColliderOf(contact->GetFixtureA());
    const Collider& b = ColliderOf(contact->GetFixtureB());
    auto found = touching_.find(PairKey(a, b));
    if (found == touching_.end() || --found->second > 0) {
        return;
    }
    touching_.erase(found);
    // Solid pairs end without a report; only triggers have an exit kind.
    if (!muted_ && IsSensorContact(*contact)) {
        queue_.push_back({Kind::TriggerExit, a.handle_, b.handle_});
    }
}

void ContactReports::Flush() {
    if (flushing_) {
        return; // the running flush delivers what its handlers queue
    }
    flushing_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Copied, and looped by index, because a handler may queue more reports and make the
        // vector reallocate.
        const Report report = queue_[i];
        DisplayObject* a = report.a.get();
        DisplayObject* b = report.b.get();
        // If either object has gone since the report was queued, neither side hears of it.
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Deliver(*a, *b, report.kind);
        Deliver(*b, *a, report.kind);
    }
    queue_.clear();
    flushing_ = false;
}

// Uses the shared targets_ list, so it must not be entered again from a handler; the flushing_
// guard in Flush prevents that.
void ContactReports::Deliver(DisplayObject& to, DisplayObject& other, Kind kind) {
    // Taken first: a handler may add components to its object.
    targets_.clear();
    for (const auto& component : to.components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            targets_.push_back(behaviour);
        }
    }
    for (Behaviour* behaviour : targets_) {
        switch (kind) {
        case Kind::TriggerEnter:
            behaviour->OnTriggerEnter(other);
            break;
        case Kind::TriggerExit:
            behaviour->OnTriggerExit(other);
            break;
        case Kind::CollisionEnter:
            behaviour->OnCollisionEnter(other);
            break;
        }
    }
}

} // namespace engine::physics
