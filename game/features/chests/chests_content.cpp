/*
 * Reads the chest list from chests.json, or from a text of the same form, into a ChestsContent.
 * Both entry points hand ReadChestsContent to the shared loading code; it reads one Chest per
 * array item and leaves errors in the ContentReader. The first failure ends the loop and comes
 * back as a Fault, so the caller gets either the whole list or an error.
 */
#include "game/chests/chests_content.h"

#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"
#include "game/data/reward_kinds.h"

namespace game::chests {
namespace {

using Json = nlohmann::json;
using FruitType = Data::FruitType;

// A chest pays real fruits: "None" is refused.
FruitType ReadFruit(content::ContentReader& reader, const Json& node, const std::string& path, const char* key) {
    const std::string name = reader.String(node, path, key);
    const auto fruit = Data::FruitTypeFromName(name);
    // The reader's state is tested first, so that an error found earlier is not reported again as
    // a wrong fruit name.
    if (reader.ok() && (!fruit || *fruit == FruitType::None)) {
        reader.Fail(content::FieldPath(path, key), "a fruit name");
    }
    // After a failure this None is only a filler: ReadChestsContent drops the list and returns the
    // error.
    return fruit.value_or(FruitType::None);
}

Chest ReadChest(content::ContentReader& reader, const Json& node, const std::string& path) {
    if (!node.is_object()) {
        // Reading goes on after this. The half-filled Chest does no harm, because
        // ReadChestsContent tests ok() before it returns any content.
        reader.Fail(path, "an object");
    }
    reader.RefuseUnknownKeys(node, path,
                             {"closedSprite", "openSprite", "hardAmount", "fruit1Reward", "fruit2Reward",
                              "fruit3Reward", "shopItemNumber", "keysRequested", "softRequested"});
    Chest chest;
    chest.closedSprite = reader.String(node, path, "closedSprite");
    chest.openSprite = reader.String(node, path, "openSprite");
    chest.hardAmount = reader.Int(node, path, "hardAmount", 0);
    chest.fruit1Reward = ReadFruit(reader, node, path, "fruit1Reward");
    chest.fruit2Reward = ReadFruit(reader, node, path, "fruit2Reward");
    chest.fruit3Reward = ReadFruit(reader, node, path, "fruit3Reward");
    chest.shopItemNumber = reader.Int(node, path, "shopItemNumber", 0);
    chest.keysRequested = reader.Int(node, path, "keysRequested", 0);
    chest.softRequested = reader.Int(node, path, "softRequested", 0);
    return chest;
}

engine::Result<ChestsContent> ReadChestsContent(content::ContentReader& reader, const Json& root) {
    reader.RefuseUnknownKeys(root, "", {"chests"});
    ChestsContent content;
    const Json& list = reader.Array(root, "", "chests", kMinChests);
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        content.chests.push_back(ReadChest(reader, list[i], content::ItemPath("chests", i)));
    }
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return content;
}

} // namespace

engine::Result<ChestsContent> LoadChestsContent(const std::filesystem::path& contentDir) {
    return content::LoadContentFile<ChestsContent>(contentDir, "chests.json", ReadChestsContent);
}

engine::Result<ChestsContent> ParseChestsContent(std::string_view text) {
    return content::ParseContentText<ChestsContent>(text, "chests.json", ReadChestsContent);
}

} // namespace game::chests
