#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace engine::physics {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

/// The Box2D shapes of an outline; none, with the reason, when the outline is unusable (Box2D would assert or divide
/// by zero on it).
struct Box2dShapes {
    std::vector<std::unique_ptr<b2Shape>> pieces;
    std::string problem;
};

Box2dShapes ToBox2dShapes(const ShapeOutline& outline);

/// Writes a piece's geometry over a fixture's shape of the same type, so the fixture keeps its contacts.
void CopyGeometry(const b2Shape& from, b2Shape& to);

} // namespace engine::physics
