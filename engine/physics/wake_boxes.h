#pragma once

#include <box2d/b2_collision.h>

#include <vector>

class b2World;

namespace engine::physics {

/// The boxes a step's joins and reshapes wake the sleeping bodies in, woken together once they are all known.
///
/// A dynamic body wakes when one of its broad-phase boxes meets a box, so a box inside another wakes nothing the
/// larger one does not: a cone pulsing in size asks for its box before and after each change, of its solid shape and
/// of its trigger, and one search of the world wakes what all of them would.
class WakeBoxes {
public:
    void Add(const b2AABB& box);
    /// Wakes the dynamic bodies meeting any box, then forgets the boxes.
    void WakeAll(b2World& world);

private:
    std::vector<b2AABB> boxes_;
};

} // namespace engine::physics
