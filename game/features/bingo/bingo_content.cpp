/*
 * Turns bingo.json, from a content folder or from text in memory, into one BingoContent. The
 * reader carries the error state through the whole pass: the section readers do not return early
 * but go on, and a single check at the end turns a failure into a Fault, so a half-filled section
 * never leaves as a result. Each section first refuses keys it does not know, then reads its
 * fields, with helpers for positive numbers, ranges and particle effects.
 */
#include "game/bingo/bingo_content.h"

#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"

namespace game::bingo {
namespace {

using content::ContentReader;
using content::FieldPath;
using content::ItemPath;
using Json = nlohmann::json;

// Zero is refused along with negative numbers: 0.5 passes, 0 fails. The value is returned even on
// failure, which is harmless because the caller drops the whole content once the reader has
// failed.
float ReadPositive(content::ContentReader& reader, const Json& node, const std::string& path, std::string_view key) {
    const float value = reader.Float(node, path, key);
    if (reader.ok() && value <= 0) {
        reader.Fail(content::FieldPath(path, key), "a number > 0");
    }
    return value;
}

engine::ui::FloatRange ReadRange(content::ContentReader& reader, const Json& node, const std::string& path,
                                 std::string_view key) {
    const engine::Vec2 range = reader.Point(node, path, key);
    // The pair is read as a point, x as the minimum and y as the maximum. [0.4, 0.4] passes as a
    // fixed value, [0.8, 0.5] fails because the maximum is smaller, and [-1, 2] fails on its
    // minimum. The ok() test keeps a pair that could not be read from being judged as a range.
    if (reader.ok() && (range.x < 0 || range.y < range.x)) {
        reader.Fail(content::FieldPath(path, key), "a range [min, max] with 0 <= min <= max");
    }
    return {range.x, range.y};
}

PanelContent ReadPanel(content::ContentReader& reader, const Json& root) {
    const Json& node = reader.Object(root, "", "panel");
    // The list must match the fields read below: a field added to the reading but not here would
    // have its key refused as unknown.
    reader.RefuseUnknownKeys(node, "panel", {"top", "bottom"});
    PanelContent panel;
    panel.top = reader.Float(node, "panel", "top");
    panel.bottom = reader.Float(node, "panel", "bottom");
    // Heights grow upwards, and equal edges are refused too, so the panel always has some height:
    // top 300 with bottom -200 passes, 300 with 300 does not.
    if (reader.ok() && panel.bottom >= panel.top) {
        reader.Fail("panel.bottom", "a number below panel.top");
    }
    return panel;
}

// The trigger has its own centre and size apart from the picture's, and nothing here compares the
// two, so a change of the picture leaves the catching area as it was.
TubeContent ReadTube(content::ContentReader& reader, const Json& root) {
    const Json& node = reader.Object(root, "", "tube");
    reader.RefuseUnknownKeys(node, "tube", {"position", "sprite", "size", "triggerCenter", "triggerSize"});
    TubeContent tube;
    tube.position = reader.Point(node, "tube", "position");
    tube.sprite = reader.String(node, "tube", "sprite");
    tube.size = reader.Size(node, "tube", "size");
    tube.triggerCenter = reader.Point(node, "tube", "triggerCenter");
    tube.triggerSize = reader.Size(node, "tube", "triggerSize");
    return tube;
}

DrawBallContent ReadDrawBall(content::ContentReader& reader, const Json& root) {
    const std::string path = "drawBall";
    const Json& node = reader.Object(root, "", path);
    reader.RefuseUnknownKeys(node, path,
                             {"position", "backdropSprite", "backdropSize", "size", "sprites", "textSize", "textColor",
                              "lightningSprite", "lightningSize"});
    DrawBallContent ball;
    ball.position = reader.Point(node, path, "position");
    ball.backdropSprite = reader.String(node, path, "backdropSprite");
    ball.backdropSize = ReadPositive(reader, node, path, "backdropSize");
    ball.size = ReadPositive(reader, node, path, "size");
    const Json& sprites = reader.Array(node, path, "sprites");
    // The count must match the fixed array exactly, since the loop below indexes the file's list
    // by the array's length. With four pictures the fifth access would run past the end; the
    // failure raised here makes the loop's ok() condition stop it before the first step.
    if (reader.ok() && sprites.size() != ball.sprites.size()) {
        reader.Fail(content::FieldPath(path, "sprites"), "five pictures, one per card column");
    }
    for (size_t i = 0; reader.ok() && i < ball.sprites.size(); ++i) {
        // The reader fetches a string by key from an object, so each bare list entry is wrapped in
        // a one-field object first. The item path passed with it still points to the entry's place
        // in the real file.
        const Json item = Json::object({{"sprite", sprites[i]}});
        ball.sprites[i] = reader.String(item, content::ItemPath(content::FieldPath(path, "sprites"), i), "sprite");
    }
    ball.textSize = ReadPositive(reader, node, path, "textSize");
    ball.textColor = reader.Color(node, path, "textColor");
    ball.lightningSprite = reader.String(node, path, "lightningSprite");
    ball.lightningSize = reader.Size(node, path, "lightningSize");
    return ball;
}

CardContent ReadCard(content::ContentReader& reader, const Json& root) {
    const std::string path = "card";
    const Json& node = reader.Object(root, "", path);
    // Single-number sizes below go through ReadPositive, so a zero text, mark, badge or icon size
    // is refused here, while the width and height pairs are left to the reader's own Size rule.
    reader.RefuseUnknownKeys(node, path,
                             {"position", "sprite", "size", "firstCell", "cellStep", "textSize", "markSprite",
                              "markSize", "rewardBadgeSprite", "rewardBadgeSize", "rewardIconSize", "lineFlashSprite",
                              "nearLineGlowSprite"});
    CardContent card;
    card.position = reader.Point(node, path, "position");
    card.sprite = reader.String(node, path, "sprite");
    card.size = reader.Size(node, path, "size");
    card.firstCell = reader.Point(node, path, "firstCell");
    card.cellStep = reader.Size(node, path, "cellStep");
    card.textSize = ReadPositive(reader, node, path, "textSize");
    card.markSprite = reader.String(node, path, "markSprite");
    card.markSize = ReadPositive(reader, node, path, "markSize");
    card.rewardBadgeSprite = reader.String(node, path, "rewardBadgeSprite");
    card.rewardBadgeSize = ReadPositive(reader, node, path, "rewardBadgeSize");
    card.rewardIconSize = ReadPositive(reader, node, path, "rewardIconSize");
    card.lineFlashSprite = reader.String(node, path, "lineFlashSprite");
    card.nearLineGlowSprite = reader.String(node, path, "nearLineGlowSprite");
    return card;
}

// Starts from a preset and overwrites it with the file's values, so whatever is not read here
// keeps the preset's setting.
engine::ui::ParticleSettings ReadEmitter(content::ContentReader& reader, const Json& node, const std::string& path) {
    reader.RefuseUnknownKeys(
        node, path, {"preset", "sprite", "burst", "lifetime", "speed", "size", "direction", "spread", "colors"});
    // The answer is the index in this list, and 0 selects the stars below, so the order of the
    // names matters.
    const int preset = reader.OneOf(node, path, "preset", {"stars", "confetti"});
    engine::ui::ParticleSettings emitter =
        preset == 0 ? engine::ui::ParticleSettings::Stars() : engine::ui::ParticleSettings::Confetti();
    emitter.sprite = reader.String(node, path, "sprite");
    emitter.burst = reader.Int(node, path, "burst", 1);
    emitter.lifetime = ReadRange(reader, node, path, "lifetime");
    emitter.speed = ReadRange(reader, node, path, "speed");
    emitter.size = ReadRange(reader, node, path, "size");
    emitter.direction = reader.Float(node, path, "direction");
    emitter.spread = reader.FloatAtLeast(node, path, "spread", 0);
    // Colours are optional: without the key the preset's own stay. With it they are cleared first,
    // so the file's list replaces them instead of adding to them; three colours in the file give
    // exactly three.
    if (ContentReader::Has(node, "colors")) {
        const std::string colorsPath = content::FieldPath(path, "colors");
        const Json& colors = reader.Array(node, path, "colors", 1);
        emitter.colors.clear();
        for (size_t i = 0; reader.ok() && i < colors.size(); ++i) {
            const Json item = Json::object({{"color", colors[i]}});
            emitter.colors.push_back(reader.Color(item, content::ItemPath(colorsPath, i), "color"));
        }
    }
    return emitter;
}

// An effect is a list of emitters kept in file order. The loop ends at the first emitter that
// fails: if the second of three is wrong, the third is not read. At the root `path` is empty, and
// for a nested effect it names the section.
EffectContent ReadEffect(content::ContentReader& reader, const Json& parent, const std::string& path,
                         std::string_view key) {
    EffectContent effect;
    const std::string effectPath = content::FieldPath(path, key);
    const Json& emitters = reader.Array(parent, path, key, 1);
    for (size_t i = 0; reader.ok() && i < emitters.size(); ++i) {
        effect.push_back(ReadEmitter(reader, emitters[i], content::ItemPath(effectPath, i)));
    }
    return effect;
}

CelebrationContent ReadCelebration(content::ContentReader& reader, const Json& root) {
    const std::string path = "celebration";
    const Json& node = reader.Object(root, "", path);
    reader.RefuseUnknownKeys(node, path,
                             {"bannerBesideCard", "bannerSprite", "bannerSize", "keyPosition", "keySprite", "keySize",
                              "confettiScale", "confetti"});
    CelebrationContent celebration;
    celebration.bannerBesideCard = reader.Point(node, path, "bannerBesideCard");
    celebration.bannerSprite = reader.String(node, path, "bannerSprite");
    celebration.bannerSize = reader.Size(node, path, "bannerSize");
    celebration.keyPosition = reader.Point(node, path, "keyPosition");
    celebration.keySprite = reader.String(node, path, "keySprite");
    celebration.keySize = reader.Size(node, path, "keySize");
    celebration.confettiScale = ReadPositive(reader, node, path, "confettiScale");
    // Takes the section's node and path, not the root, so an error inside the confetti is located
    // under the celebration.
    celebration.confetti = ReadEffect(reader, node, path, "confetti");
    return celebration;
}

engine::Result<BingoContent> ReadBingoContent(ContentReader& reader, const Json& root) {
    reader.RefuseUnknownKeys(root, "",
                             {"panel", "tube", "drawBall", "card", "oneMoreIcon", "starExplosionNumber",
                              "starExplosionBingo", "starExplosionSuperBingo", "celebration"});
    BingoContent bingo;
    bingo.panel = ReadPanel(reader, root);
    bingo.tube = ReadTube(reader, root);
    bingo.drawBall = ReadDrawBall(reader, root);
    bingo.card = ReadCard(reader, root);
    bingo.oneMoreIcon = reader.String(root, "", "oneMoreIcon");
    bingo.starExplosionNumber = ReadEffect(reader, root, "", "starExplosionNumber");
    bingo.starExplosionBingo = ReadEffect(reader, root, "", "starExplosionBingo");
    bingo.starExplosionSuperBingo = ReadEffect(reader, root, "", "starExplosionSuperBingo");
    bingo.celebration = ReadCelebration(reader, root);
    // The one place where a failure becomes the result. It has to stay after the last read, or a
    // fault in a later section would pass unnoticed.
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return bingo;
}

} // namespace

engine::Result<BingoContent> LoadBingoContent(const std::filesystem::path& contentDir) {
    return content::LoadContentFile<BingoContent>(contentDir, "bingo.json", ReadBingoContent);
}

// Uses the same reading function as the file loader, so text held in memory meets the same rules.
engine::Result<BingoContent> ParseBingoContent(std::string_view text) {
    return content::ParseContentText<BingoContent>(text, "bingo.json", ReadBingoContent);
}

} // namespace game::bingo
