#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "game/board/cone.h"
#include "game/parts/content_shelf.h"
#include "game/rewards/reward.h"
#include "game/rewards/reward_popup.h"

namespace game::board {

// The board's authored content (content/board.json): its layout, the cone kinds, the buckets and the reward table.
// The ball skins are the shop's (content/shop.json). Positions are in the board root's units; sizes of templates are in
// their own local units, which the screen fitting scales (balls and cones) when they are placed.

struct BallContent {
    float radius = 0.5f;
    float spriteSize = 1.0f;
    std::string sprite;
    std::string pinballSprite;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    /// The shared material's values before the first throw sets them.
    float friction = 0.0f;
    float bounciness = 0.4f;
};

/// A solid piece of the board: a box, or a convex polygon when `points` is given.
struct SolidContent {
    std::string name;
    engine::Vec2 center;
    engine::Vec2 size;
    float rotation = 0.0f;
    std::vector<engine::Vec2> points;
    /// Drawn over `spriteSize` (the box's size when not given); nothing drawn without a sprite.
    std::string sprite;
    engine::Vec2 spriteSize;
};

/// A row of evenly spaced cone slots.
struct SlotRowContent {
    float y = 0.0f;
    float firstX = 0.0f;
    float spacing = 0.0f;
    int count = 0;
};

struct ConeKindContent {
    Cone cone;
    std::string sprite;
    /// The solid outline, a convex polygon in the template's local units.
    std::vector<engine::Vec2> body;
};

struct ConesContent {
    int32_t interval = 100;
    /// Sizes shared by the cone templates, in their local units.
    float spriteSize = 1.0f;
    float triggerRadius = 0.6f;
    /// The slot markers, in board units.
    std::string slotSprite;
    float slotSize = 1.0f;
    std::vector<ConeKindContent> kinds;
    std::vector<SlotRowContent> rows;

    /// Summed in 64 bits: the authored counts can add up beyond the 32-bit range.
    int64_t slotCount() const;
    std::vector<engine::Vec2> SlotPositions() const;
};

/// The parts every bucket shares, in the bucket object's local units.
struct BucketShapeContent {
    float scale = 1.0f;
    std::string sprite;
    engine::Vec2 spriteCenter;
    engine::Vec2 spriteSize;
    engine::Vec2 iconPosition;
    float iconSize = 1.0f;
    /// The socket the icon sits in, at the icon's place.
    std::string socketSprite;
    float socketSize = 1.0f;
    float shadowOffset = 0.1f;
    engine::Vec2 valuePosition;
    float valueSize = 1.0f;
    /// The plaque under the amount, at the amount's place.
    std::string plaqueSprite;
    engine::Vec2 plaqueSize;
    engine::Vec2 catchCenter;
    engine::Vec2 catchSize;
    std::string lightningSprite;
    engine::Vec2 lightningSize;
};

struct BucketsContent {
    float y = 0.0f;
    std::vector<float> xs;
    BucketShapeContent shape;
    std::vector<SolidContent> dividers;
};

struct BoardContent {
    float gravity = -9.81f;
    float spawnY = 0.0f;
    std::string spawnSprite;
    /// Covers the whole view behind the board.
    std::string background;
    /// Drops land within ±dropHalfWidth so no ball starts outside the walls.
    float dropHalfWidth = 1.0f;
    BallContent ball;
    std::vector<SolidContent> walls;
    SolidContent floor;
    ConesContent cones;
    BucketsContent buckets;
    rewards::RewardPopupLook rewardPopup;
    std::vector<rewards::Reward> rewards;
};

/// Reads and checks board.json of the content folder. On a fault: one line naming the file, the field and what was
/// expected.
engine::Result<BoardContent> LoadBoardContent(const std::filesystem::path& contentDir);
/// The same from the file's text.
engine::Result<BoardContent> ParseBoardContent(std::string_view text);

/// The file's slot among the content the playing screens are built from, read at start and again at a reload.
inline constexpr parts::ContentSlot<BoardContent> kBoardContent{&LoadBoardContent};

} // namespace game::board
