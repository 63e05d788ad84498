#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <memory>
#include <vector>

#include "engine/core/result.h"
#include "engine/physics/collider.h"

namespace engine::physics {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

/// The Box2D shapes of one collider.
using Box2dShapes = std::vector<std::unique_ptr<b2Shape>>;

/// The Box2D shapes of an outline; a fault says why when the outline is unusable (Box2D would assert or divide by
/// zero on it).
Result<Box2dShapes> ToBox2dShapes(const ShapeOutline& outline);

/// Writes a piece's geometry over a fixture's shape of the same type, so the fixture keeps its contacts.
void CopyGeometry(const b2Shape& from, b2Shape& to);

} // namespace engine::physics
