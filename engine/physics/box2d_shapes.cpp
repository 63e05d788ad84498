/*
 * Turns a ShapeOutline into Box2D shapes and writes new geometry into shapes that already exist.
 * ToBox2dShapes first checks the numbers, then builds one circle, one polygon or an edge for each
 * usable segment; an outline it cannot use comes back as a Fault with the reason. Polygons pass
 * CheckPolygon before b2PolygonShape::Set sees them. No state is kept between calls, and the
 * caller owns the shapes returned.
 */
#include "box2d_shapes.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::physics {

namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D merges corners closer than this before building the hull.
constexpr float kWeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
// Box2D asserts a hull area above b2_epsilon; keep well clear of it.
constexpr float kMinimumArea = 1e-6f;

Result<> CheckPolygon(const std::vector<Vec2>& corners) {
    if (corners.size() < 3 || corners.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        return Fault{"a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " corners, it has " +
                     std::to_string(corners.size())};
    }
    std::vector<b2Vec2> distinct;
    distinct.reserve(corners.size()); // a pulsing cone reshapes every step: one allocation, not one per doubling
    // A corner is compared with the kept ones, not with its neighbour. With b2_linearSlop at its
    // usual 0.005 the limit is 0.0025: of corners at x = 0, 0.002 and 0.004 the second is dropped
    // and the third kept.
    for (Vec2 corner : corners) {
        const b2Vec2 point = ToB2(corner);
        const bool apart = std::all_of(distinct.begin(), distinct.end(), [&point](const b2Vec2& kept) {
            return b2DistanceSquared(point, kept) > kWeldDistanceSquared;
        });
        if (apart) {
            distinct.push_back(point);
        }
    }
    // The hull contains every triangle of its corners, so the largest one is a lower bound for the
    // hull's area. Corners (0,0), (1,0), (2,0) give 0 and are refused. With fewer than three
    // distinct corners the innermost loop never runs and the area stays 0, so the same test
    // catches them.
    float largestTriangle = 0;
    for (size_t i = 0; i < distinct.size(); ++i) {
        for (size_t j = i + 1; j < distinct.size(); ++j) {
            for (size_t k = j + 1; k < distinct.size(); ++k) {
                const float area = 0.5f * std::abs(b2Cross(distinct[j] - distinct[i], distinct[k] - distinct[i]));
                largestTriangle = std::max(largestTriangle, area);
            }
        }
    }
    if (largestTriangle <= kMinimumArea) {
        return Fault{"its corners are too close together or in a line"};
    }
    return {};
}

} // namespace

Result<Box2dShapes> ToBox2dShapes(const ShapeOutline& outline) {
    Box2dShapes shapes;
    // This comes before the checks by kind: a NaN radius would pass `radius < 0`, since
    // comparisons with NaN are false.
    if (!std::all_of(outline.points.begin(), outline.points.end(), Finite) || !std::isfinite(outline.radius)) {
        return Fault{"a point or size is not a finite number"};
    }
    switch (outline.kind) {
    case ShapeOutline::Kind::Circle: {
        if (outline.points.size() != 1 || outline.radius < 0) {
            return Fault{"a circle needs a radius >= 0"};
        }
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p = ToB2(outline.points.front());
        circle->m_radius = outline.radius;
        shapes.push_back(std::move(circle));
        break;
    }
    case ShapeOutline::Kind::Polygon: {
        if (auto usable = CheckPolygon(outline.points); !usable) {
            return usable.fault();
        }
        std::vector<b2Vec2> corners;
        corners.reserve(outline.points.size());
        std::transform(outline.points.begin(), outline.points.end(), std::back_inserter(corners), ToB2);
        auto polygon = std::make_unique<b2PolygonShape>();
        // Set gets all the corners, near duplicates included, and builds their convex hull, so a
        // concave outline collides as its hull.
        polygon->Set(corners.data(), static_cast<int32>(corners.size()));
        shapes.push_back(std::move(polygon));
        break;
    }
    case ShapeOutline::Kind::Edges:
        // Segments shorter than Box2D's tolerance have no usable normal; they are left out.
        for (size_t i = 1; i < outline.points.size(); ++i) {
            const b2Vec2 from = ToB2(outline.points[i - 1]);
            const b2Vec2 to = ToB2(outline.points[i]);
            if (b2DistanceSquared(from, to) > b2_linearSlop * b2_linearSlop) {
                auto edge = std::make_unique<b2EdgeShape>();
                edge->SetTwoSided(from, to);
                shapes.push_back(std::move(edge));
            }
        }
        // Without two points the loop above never runs, so this covers empty and single-point
        // outlines too.
        if (shapes.empty()) {
            return Fault{"a line needs two points at least " + std::to_string(b2_linearSlop) + " apart"};
        }
        break;
    }
    return shapes;
}

// The casts are unchecked, so `from` must have the same type as `to`. Assignment replaces the
// members but leaves the object at its address, where the fixture expects it.
void CopyGeometry(const b2Shape& from, b2Shape& to) {
    switch (to.GetType()) {
    case b2Shape::e_circle:
        static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
        break;
    case b2Shape::e_polygon:
        static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
        break;
    case b2Shape::e_edge:
        static_cast<b2EdgeShape&>(to) = static_cast<const b2EdgeShape&>(from);
        break;
    default:
        break;
    }
}

} // namespace engine::physics
