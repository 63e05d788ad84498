#pragma once

#include <box2d/b2_collision.h>

#include <vector>

class b2Body;
class b2World;

namespace engine::physics {

/// The boxes a step's joins and reshapes wake the sleeping bodies in, woken together once they are all known.
///
/// A dynamic body wakes when one of its broad-phase boxes meets a box, so a box inside another wakes nothing the
/// larger one does not: a cone pulsing in size asks for its boxes before and after each change, of its solid shape
/// and of its trigger, and fewer searches of the world wake what all of them would. The boxes a body asks for in a
/// row are compared with each other only, which finds those and keeps adding cheap.
class WakeBoxes {
public:
    /// A box of the body `around`.
    void Add(const b2Body& around, const b2AABB& box);
    /// Wakes the dynamic bodies meeting any box, then forgets the boxes.
    void WakeAll(b2World& world);

private:
    struct Box {
        const b2Body* around;
        b2AABB box;
    };
    std::vector<Box> boxes_;
};

} // namespace engine::physics
