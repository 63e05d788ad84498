/*
 * Reads the board's JSON into a BoardContent: ReadBoardContent walks the top level and hands each
 * section to a Read function that fills a plain struct field by field. The shared ContentReader
 * carries the error state, so reading goes on past a bad field, loops stop once ok() is false, and
 * the half-filled board is dropped for a Fault at the end. Beyond single fields, the code checks
 * that cone quotas match the slots and that fruits go only with Fruit rewards. Loading from disk
 * and parsing from text share this path, and ConesContent turns the checked rows into slot
 * positions.
 */
#include "game/board/board_content.h"

#include <nlohmann/json.hpp>
#include <numeric>

#include "game/content/content_reader.h"
#include "game/data/reward_kinds.h"

namespace game::board {
namespace {

using Json = nlohmann::json;
using RewardType = Data::RewardType;
using FruitType = Data::FruitType;

// Other Parts find the three paying or blocking kinds by their copies' names.
constexpr std::string_view kConeTypeNames[kConeTypeCount] = {"SoftCurrency", "HardCurrency", "Block", "Empty"};
// Both tables are indexed by the ConeType value, because ReadConeKind casts its index straight to
// the enum. The two tables, the name list given to OneOf and the enum must therefore keep one
// order.
constexpr std::string_view kConeTemplates[kConeTypeCount] = {"SoftCurrencyCone", "HardCurrencyCone", "BlockCone", ""};

// A value as the content file writes it, in quotes. Built by appending: GCC 12 at -O3 falsely warns (-Wrestrict) on
// a literal prepended to a string.
std::string Quoted(std::string_view value) {
    // The parentheses matter: they make one quote character, while braces would build a string
    // from the two listed characters 1 and '"'.
    std::string quoted(1, '"');
    quoted.append(value);
    quoted.push_back('"');
    return quoted;
}

// Turns the rewardType name into its enum value. After a failure it still returns SoftCurrency, so
// that callers can go on filling their struct; that value goes no further, because
// ReadBoardContent returns a Fault once the reader has failed.
RewardType ReadRewardType(content::ContentReader& reader, const Json& node, const std::string& path) {
    const std::string name = reader.String(node, path, "rewardType");
    const auto type = Data::RewardTypeFromName(name);
    // Asked only while the reader is ok, so a field that could not be read is not reported again
    // as an unknown kind.
    if (reader.ok() && !type) {
        reader.Fail(content::FieldPath(path, "rewardType"),
                    "a reward kind (SoftCurrency, HardCurrency, Balls, Fruit, Keys, "
                    "SoftToHard)");
    }
    return type.value_or(RewardType::SoftCurrency);
}

// Works as ReadRewardType does, with None as the fallback. None is also a legal name in the file;
// whether it fits the row's reward kind is decided in ReadRewards.
FruitType ReadFruitType(content::ContentReader& reader, const Json& node, const std::string& path) {
    const std::string name = reader.String(node, path, "fruitType");
    const auto type = Data::FruitTypeFromName(name);
    if (reader.ok() && !type) {
        reader.Fail(content::FieldPath(path, "fruitType"), "a fruit name or \"None\"");
    }
    return type.value_or(FruitType::None);
}

using content::ContentReader;

// Tells an absent key from a bad one: an absent key gives an empty string and no error, while a
// present one must still pass reader.String.
std::string OptionalString(content::ContentReader& reader, const Json& node, const std::string& path,
                           std::string_view key) {
    return ContentReader::Has(node, key) ? reader.String(node, path, key) : std::string();
}

// A convex outline of 3 to 8 corners, the most the physics takes.
std::vector<engine::Vec2> ReadOutline(content::ContentReader& reader, const Json& node, const std::string& path,
                                      std::string_view key) {
    std::vector<engine::Vec2> points;
    // The lower bound of 3 corners is handed to Array; the upper bound is checked separately
    // below.
    const Json& list = reader.Array(node, path, key, 3);
    if (reader.ok() && list.size() > 8) {
        reader.Fail(content::FieldPath(path, key), "at most 8 corners");
    }
    // With nine corners the reader is no longer ok by now, so the loop never starts and the
    // outline comes back empty.
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        points.push_back(reader.PointItem(list, content::FieldPath(path, key), i));
    }
    return points;
}

// A solid is either an outline or a box: size is required only when the node has no points.
// Rotation, sprite and spriteSize may be left out.
SolidContent ReadSolid(content::ContentReader& reader, const Json& node, const std::string& path) {
    // Every key read below has to stand in this list too; one left out would be refused here
    // although the code after it reads it.
    reader.RefuseUnknownKeys(node, path, {"name", "center", "points", "size", "rotation", "sprite", "spriteSize"});
    SolidContent solid;
    solid.name = reader.String(node, path, "name");
    solid.center = reader.Point(node, path, "center");
    if (ContentReader::Has(node, "points")) {
        solid.points = ReadOutline(reader, node, path, "points");
    } else {
        solid.size = reader.Size(node, path, "size");
    }
    if (ContentReader::Has(node, "rotation")) {
        solid.rotation = reader.Float(node, path, "rotation");
    }
    solid.sprite = OptionalString(reader, node, path, "sprite");
    // Falls back to the box size, so it has to come after size is read. A box of 4 by 1 without
    // spriteSize gets a sprite of 4 by 1.
    solid.spriteSize = ContentReader::Has(node, "spriteSize") ? reader.Size(node, path, "spriteSize") : solid.size;
    return solid;
}

std::vector<SolidContent> ReadSolids(content::ContentReader& reader, const Json& parent, const std::string& path,
                                     std::string_view key) {
    std::vector<SolidContent> solids;
    const Json& list = reader.Array(parent, path, key);
    const std::string listPath = content::FieldPath(path, key);
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        // The index goes into the path, so an error names the one solid that caused it and not
        // just the list.
        solids.push_back(ReadSolid(reader, list[i], content::ItemPath(listPath, i)));
    }
    return solids;
}

// The lower bounds differ on purpose of use: radius, sprite size and mass must be above zero,
// while damping, friction and bounciness may be zero. gravityScale gets no lower bound here.
BallContent ReadBall(content::ContentReader& reader, const Json& root) {
    const Json& node = reader.Object(root, "", "ball");
    const std::string path = "ball";
    reader.RefuseUnknownKeys(node, path,
                             {"radius", "spriteSize", "sprite", "pinballSprite", "mass", "gravityScale",
                              "linearDamping", "angularDamping", "friction", "bounciness"});
    BallContent ball;
    ball.radius = reader.FloatAtLeast(node, path, "radius", 0.01f);
    ball.spriteSize = reader.FloatAtLeast(node, path, "spriteSize", 0.01f);
    ball.sprite = reader.String(node, path, "sprite");
    ball.pinballSprite = reader.String(node, path, "pinballSprite");
    ball.mass = reader.FloatAtLeast(node, path, "mass", 0.001f);
    ball.gravityScale = reader.Float(node, path, "gravityScale");
    ball.linearDamping = reader.FloatAtLeast(node, path, "linearDamping", 0.0f);
    ball.angularDamping = reader.FloatAtLeast(node, path, "angularDamping", 0.0f);
    ball.friction = reader.FloatAtLeast(node, path, "friction", 0.0f);
    ball.bounciness = reader.FloatAtLeast(node, path, "bounciness", 0.0f);
    return ball;
}

// Reads one cone kind and checks that it stands at its place in the list. The index from ReadCones
// decides the type; the coneType in the file only has to agree with it.
ConeKindContent ReadConeKind(content::ContentReader& reader, const Json& node, const std::string& path, int index) {
    reader.RefuseUnknownKeys(node, path,
                             {"coneType", "template", "sprite", "rewardType", "amount", "probability", "body"});
    ConeKindContent kind;
    const int type = reader.OneOf(node, path, "coneType", {"SoftCurrency", "HardCurrency", "Block", "Empty"});
    // HardCurrency written as the first kind, for example, gives type 1 against index 0 and fails
    // with "SoftCurrency" as the expected value.
    if (reader.ok() && type != index) {
        reader.Fail(content::FieldPath(path, "coneType"),
                    Quoted(kConeTypeNames[index]) +
                        " (the kinds come in the order SoftCurrency, HardCurrency, Block, Empty)");
    }
    kind.cone.coneType = static_cast<ConeType>(index);
    kind.cone.coneTemplate = reader.String(node, path, "template");
    // A kind whose entry in kConeTemplates is empty takes whatever template name the file gives;
    // the others must match exactly.
    if (reader.ok() && !kConeTemplates[index].empty() && kind.cone.coneTemplate != kConeTemplates[index]) {
        reader.Fail(content::FieldPath(path, "template"), Quoted(kConeTemplates[index]));
    }
    kind.sprite = reader.String(node, path, "sprite");
    kind.cone.rewardType = ReadRewardType(reader, node, path);
    kind.cone.amount = reader.FloatAtLeast(node, path, "amount", 0.0f);
    // A number of slots, not a chance: ReadCones requires the four values to add up to the slot
    // count.
    kind.cone.probability = reader.Int(node, path, "probability", 0);
    kind.body = ReadOutline(reader, node, path, "body");
    return kind;
}

// Reads the kinds and the slot rows first and compares them only afterwards, since the cross
// checks need both lists complete.
ConesContent ReadCones(content::ContentReader& reader, const Json& root) {
    const std::string path = "cones";
    const Json& node = reader.Object(root, "", "cones");
    reader.RefuseUnknownKeys(node, path,
                             {"interval", "spriteSize", "triggerRadius", "slotSprite", "slotSize", "kinds", "rows"});
    ConesContent cones;
    cones.interval = reader.Int(node, path, "interval", 1);
    cones.spriteSize = reader.FloatAtLeast(node, path, "spriteSize", 0.01f);
    cones.triggerRadius = reader.FloatAtLeast(node, path, "triggerRadius", 0.01f);
    cones.slotSprite = reader.String(node, path, "slotSprite");
    cones.slotSize = reader.FloatAtLeast(node, path, "slotSize", 0.01f);

    const std::string kindsPath = content::FieldPath(path, "kinds");
    const Json& kinds = reader.Array(node, path, "kinds");
    // Exactly four are needed, because quota below indexes the kinds by ConeType without a bounds
    // check.
    if (reader.ok() && kinds.size() != kConeTypeCount) {
        reader.Fail(kindsPath, "the four cone kinds SoftCurrency, HardCurrency, Block, Empty in this order");
    }
    for (size_t i = 0; reader.ok() && i < kinds.size(); ++i) {
        cones.kinds.push_back(ReadConeKind(reader, kinds[i], content::ItemPath(kindsPath, i), static_cast<int>(i)));
    }

    const std::string rowsPath = content::FieldPath(path, "rows");
    const Json& rows = reader.Array(node, path, "rows", 1);
    for (size_t i = 0; reader.ok() && i < rows.size(); ++i) {
        const std::string rowPath = content::ItemPath(rowsPath, i);
        reader.RefuseUnknownKeys(rows[i], rowPath, {"y", "firstX", "spacing", "count"});
        SlotRowContent row;
        row.y = reader.Float(rows[i], rowPath, "y");
        row.firstX = reader.Float(rows[i], rowPath, "firstX");
        row.spacing = reader.Float(rows[i], rowPath, "spacing");
        row.count = reader.Int(rows[i], rowPath, "count", 1);
        cones.rows.push_back(row);
    }
    // Must come before the quota checks: after a failure kinds may hold fewer than four entries,
    // and quota would read past the end.
    if (!reader.ok()) {
        return cones;
    }

    const auto quota = [&](ConeType type) { return cones.kinds[static_cast<size_t>(type)].cone.probability; };
    // Widening the first term makes the whole sum run in long long, so four large int quotas
    // cannot overflow. Quotas of 10, 2, 3 and 5 ask for 20 slots, which rows of 7, 6 and 7
    // provide.
    const long long quotas = static_cast<long long>(quota(ConeType::SoftCurrency)) + quota(ConeType::HardCurrency) +
                             quota(ConeType::Block) + quota(ConeType::Empty);
    if (cones.slotCount() != quotas) {
        reader.Fail(rowsPath, std::to_string(quotas) + " slots in all, the sum of the kinds' quotas (found " +
                                  std::to_string(cones.slotCount()) + ")");
    }
    // Removing the blocks puts as many blocks back on soft-currency slots.
    if (quota(ConeType::SoftCurrency) < quota(ConeType::Block)) {
        // Reached with 2 soft cones and 3 blocks, say. Equal quotas pass, as each block then still
        // has a soft slot to go to.
        reader.Fail(content::ItemPath(kindsPath, 0) + ".probability",
                    "at least the Block quota (" + std::to_string(quota(ConeType::Block)) + ")");
    }
    return cones;
}

// Read once for the whole row of buckets. The parent path is passed in so that errors name the
// shape inside its section.
BucketShapeContent ReadBucketShape(content::ContentReader& reader, const Json& parent, const std::string& parentPath) {
    const std::string path = content::FieldPath(parentPath, "shape");
    const Json& node = reader.Object(parent, parentPath, "shape");
    reader.RefuseUnknownKeys(node, path,
                             {"scale", "sprite", "spriteCenter", "spriteSize", "iconPosition", "iconSize",
                              "socketSprite", "socketSize", "shadowOffset", "valuePosition", "valueSize",
                              "plaqueSprite", "plaqueSize", "catchCenter", "catchSize", "lightningSprite",
                              "lightningSize"});
    BucketShapeContent shape;
    shape.scale = reader.FloatAtLeast(node, path, "scale", 0.001f);
    shape.sprite = reader.String(node, path, "sprite");
    shape.spriteCenter = reader.Point(node, path, "spriteCenter");
    shape.spriteSize = reader.Point(node, path, "spriteSize");
    shape.iconPosition = reader.Point(node, path, "iconPosition");
    shape.iconSize = reader.FloatAtLeast(node, path, "iconSize", 0.01f);
    shape.socketSprite = reader.String(node, path, "socketSprite");
    shape.socketSize = reader.FloatAtLeast(node, path, "socketSize", 0.01f);
    shape.shadowOffset = reader.FloatAtLeast(node, path, "shadowOffset", 0.0f);
    shape.valuePosition = reader.Point(node, path, "valuePosition");
    shape.valueSize = reader.FloatAtLeast(node, path, "valueSize", 0.01f);
    shape.plaqueSprite = reader.String(node, path, "plaqueSprite");
    shape.plaqueSize = reader.Size(node, path, "plaqueSize");
    shape.catchCenter = reader.Point(node, path, "catchCenter");
    shape.catchSize = reader.Size(node, path, "catchSize");
    shape.lightningSprite = reader.String(node, path, "lightningSprite");
    shape.lightningSize = reader.Point(node, path, "lightningSize");
    return shape;
}

// The file gives one y and one shape for all buckets and a list of x positions, at least one.
// Dividers are ordinary solids and follow the same rules as the walls.
BucketsContent ReadBuckets(content::ContentReader& reader, const Json& root) {
    const std::string path = "buckets";
    const Json& node = reader.Object(root, "", "buckets");
    reader.RefuseUnknownKeys(node, path, {"y", "xs", "shape", "dividers"});
    BucketsContent buckets;
    buckets.y = reader.Float(node, path, "y");
    const Json& xs = reader.Array(node, path, "xs", 1);
    for (size_t i = 0; reader.ok() && i < xs.size(); ++i) {
        buckets.xs.push_back(reader.FloatItem(xs, content::FieldPath(path, "xs"), i));
    }
    buckets.shape = ReadBucketShape(reader, node, path);
    buckets.dividers = ReadSolids(reader, node, path, "dividers");
    return buckets;
}

rewards::RewardPopupLook ReadRewardPopup(content::ContentReader& reader, const Json& root) {
    const std::string path = "rewardPopup";
    const Json& node = reader.Object(root, "", "rewardPopup");
    reader.RefuseUnknownKeys(node, path, {"flareSprite", "flareSize", "iconSize", "textSize"});
    rewards::RewardPopupLook popup;
    popup.flareSprite = reader.String(node, path, "flareSprite");
    popup.flareSize = reader.FloatAtLeast(node, path, "flareSize", 0.01f);
    popup.iconSize = reader.FloatAtLeast(node, path, "iconSize", 0.01f);
    popup.textSize = reader.FloatAtLeast(node, path, "textSize", 0.01f);
    return popup;
}

std::vector<rewards::Reward> ReadRewards(content::ContentReader& reader, const Json& root) {
    std::vector<rewards::Reward> table;
    const Json& rows = reader.Array(root, "", "rewards", 1);
    for (size_t i = 0; reader.ok() && i < rows.size(); ++i) {
        const std::string path = content::ItemPath("rewards", i);
        const Json& row = rows[i];
        reader.RefuseUnknownKeys(
            row, path,
            {"rewardType", "fruitType", "icon", "amount", "displayAmount", "bucketProbability", "gridProbability"});
        const RewardType rewardType = ReadRewardType(reader, row, path);
        const FruitType fruitType = ReadFruitType(reader, row, path);
        // Compares two yes-or-no answers, so it catches both wrong pairs: Fruit with None is true
        // against false, and Keys with a fruit is false against true. Fruit with a fruit and Keys
        // with None both pass.
        if (reader.ok() && (rewardType == RewardType::Fruit) != (fruitType != FruitType::None)) {
            reader.Fail(content::FieldPath(path, "fruitType"), "a fruit for a Fruit reward and \"None\" for any other");
        }
        // Left non-const so that it can be moved into the table; a const string would be copied
        // there without any warning.
        std::string icon = reader.String(row, path, "icon");
        const float amount = reader.FloatAtLeast(row, path, "amount", 0.0f);
        const bool displayAmount = reader.Bool(row, path, "displayAmount");
        // A weight for the draw in Buckets::RandomReward, unlike a cone kind's probability, which
        // counts slots.
        const int bucketProbability = reader.Int(row, path, "bucketProbability", 0);
        const int gridProbability = reader.Int(row, path, "gridProbability", 0);
        // The values go to the Reward constructor by position. The two probabilities are both int,
        // so swapping them would still compile.
        table.emplace_back(rewardType, fruitType, std::move(icon), amount, displayAmount, bucketProbability,
                           gridProbability);
    }
    return table;
}

} // namespace

// std::accumulate sums in the type of its start value, so int64_t{0} keeps large row counts from
// overflowing; a plain 0 would cut each partial sum back to int. No rows give 0.
int64_t ConesContent::slotCount() const {
    return std::accumulate(rows.begin(), rows.end(), int64_t{0},
                           [](int64_t sum, const SlotRowContent& row) { return sum + row.count; });
}

// Lists the slots row by row in file order, slotCount() of them in all. A row with firstX -2,
// spacing 1.5 and count 3 gives x = -2, -0.5 and 1. Each x is worked out from firstX, so rounding
// errors do not add up along the row.
std::vector<engine::Vec2> ConesContent::SlotPositions() const {
    std::vector<engine::Vec2> slots;
    for (const SlotRowContent& row : rows) {
        for (int i = 0; i < row.count; ++i) {
            slots.push_back({row.firstX + row.spacing * static_cast<float>(i), row.y});
        }
    }
    return slots;
}

namespace {

// Runs every section even after an error, which the section readers allow for by guarding their
// loops and cross checks with reader.ok().
engine::Result<BoardContent> ReadBoardContent(ContentReader& reader, const Json& root) {
    reader.RefuseUnknownKeys(root, "",
                             {"gravity", "spawnY", "spawnSprite", "background", "dropHalfWidth", "ball", "walls",
                              "floor", "cones", "buckets", "rewardPopup", "rewards"});
    BoardContent board;
    board.gravity = reader.Float(root, "", "gravity");
    board.spawnY = reader.Float(root, "", "spawnY");
    board.spawnSprite = reader.String(root, "", "spawnSprite");
    board.background = reader.String(root, "", "background");
    board.dropHalfWidth = reader.FloatAtLeast(root, "", "dropHalfWidth", 0.0f);
    board.ball = ReadBall(reader, root);
    board.walls = ReadSolids(reader, root, "", "walls");
    board.floor = ReadSolid(reader, reader.Object(root, "", "floor"), "floor");
    board.cones = ReadCones(reader, root);
    board.buckets = ReadBuckets(reader, root);
    board.rewardPopup = ReadRewardPopup(reader, root);
    board.rewards = ReadRewards(reader, root);
    // The one place where failure becomes a result; without it a board filled with fallback values
    // would be returned as good.
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return board;
}

} // namespace

// Passes ReadBoardContent as the callback, so the checks above decide whether the caller gets a
// board or a Fault.
engine::Result<BoardContent> LoadBoardContent(const std::filesystem::path& contentDir) {
    return content::LoadContentFile<BoardContent>(contentDir, "board.json", ReadBoardContent);
}

// Uses the same callback as LoadBoardContent, so text held in memory has to meet the same rules as
// the file.
engine::Result<BoardContent> ParseBoardContent(std::string_view text) {
    return content::ParseContentText<BoardContent>(text, "board.json", ReadBoardContent);
}

} // namespace game::board
