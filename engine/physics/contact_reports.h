#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/display_object.h"

namespace engine::physics {

class Collider;

/// Collects Box2D's contact begin and end calls and hands them to behaviours later, outside the simulation, where
/// handlers may freely hide, remove or spawn objects.
///
/// Reports are per pair of colliders (a line collider has several segments): enter when the first piece of the pair
/// starts touching, leave when the last one stops.
class ContactReports : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Delivers the queued reports in order, including those queued by the handlers themselves.
    void Flush();
    /// While muted (colliders going with their screen or object), pairs end without reports.
    void SetMuted(bool muted) { muted_ = muted; }

private:
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Report {
        Kind kind;
        ObjectHandle a;
        ObjectHandle b;
    };
    static uint64_t PairKey(const Collider& a, const Collider& b);
    void Deliver(DisplayObject& to, DisplayObject& other, Kind kind);

    std::vector<Report> queue_;
    /// Touching pieces per pair of collider serials.
    std::unordered_map<uint64_t, int> touching_;
    std::vector<Behaviour*> targets_;
    bool muted_ = false;
    bool flushing_ = false;
};

} // namespace engine::physics
