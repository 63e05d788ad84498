/*
 * Reads the list of power-ups from JSON and refuses content that the offer cycle could not use.
 * The file loader and the text parser both go through ReadPowerUpsContent, so the same checks hold
 * for either source. Problems are gathered in the reader, and its error comes back as a Fault in
 * place of the content.
 */
#include "game/powerups/powerups_content.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"

namespace game::powerups {
namespace {

using Json = nlohmann::json;

PowerUp ReadPowerUp(content::ContentReader& reader, const Json& node, const std::string& path) {
    if (!node.is_object()) {
        reader.Fail(path, "an object");
    }
    reader.RefuseUnknownKeys(node, path, {"name", "image", "iconImage", "description", "probability", "tuto"});
    PowerUp powerUp;
    powerUp.name = reader.String(node, path, "name");
    // A misspelt name would silently draw two numbers; the list holds only the names the effects answer to.
    if (reader.ok() && std::find(kPowerUpNames.begin(), kPowerUpNames.end(), powerUp.name) == kPowerUpNames.end()) {
        std::string names = "one of";
        for (std::string_view name : kPowerUpNames) {
            // Only the first name goes without a comma, which gives a text such as: one of "A",
            // "B", "C".
            names += (name == kPowerUpNames.front() ? " \"" : ", \"") + std::string(name) + "\"";
        }
        reader.Fail(content::FieldPath(path, "name"), names);
    }
    powerUp.image = reader.String(node, path, "image");
    powerUp.iconImage = reader.String(node, path, "iconImage");
    powerUp.description = reader.String(node, path, "description");
    // Zero is allowed: it keeps the power-up out of the weighted order, while tuto can still offer
    // it.
    powerUp.probability = reader.Int(node, path, "probability", 0);
    powerUp.tuto = reader.Bool(node, path, "tuto");
    return powerUp;
}

} // namespace

namespace {

engine::Result<PowerUpsContent> ReadPowerUpsContent(content::ContentReader& reader, const Json& root) {
    reader.RefuseUnknownKeys(root, "", {"powerUps"});
    PowerUpsContent content;
    const Json& list = reader.Array(root, "", "powerUps", 1);
    // Stops after the first item that fails, so the items behind it are not read.
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        content.powerUps.push_back(ReadPowerUp(reader, list[i], content::ItemPath("powerUps", i)));
    }
    // Wider than the weights themselves, so that adding up large ones does not overflow.
    long long weights = 0;
    for (const PowerUp& powerUp : content.powerUps) {
        weights += powerUp.probability;
    }
    // Weights of 0 and 0 are refused, 0 and 1 pass: with a sum of zero PowerUps would have no
    // order to draw from.
    if (reader.ok() && weights < 1) {
        reader.Fail("powerUps", "probabilities that add up to at least 1");
    }
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return content;
}

} // namespace

engine::Result<PowerUpsContent> LoadPowerUpsContent(const std::filesystem::path& contentDir) {
    return content::LoadContentFile<PowerUpsContent>(contentDir, "powerups.json", ReadPowerUpsContent);
}

engine::Result<PowerUpsContent> ParsePowerUpsContent(std::string_view text) {
    return content::ParseContentText<PowerUpsContent>(text, "powerups.json", ReadPowerUpsContent);
}

} // namespace game::powerups
