/*
 * Turns buildings.json, or the same text handed in directly, into a BuildingsContent or a fault.
 * Both public functions pass ReadBuildingsContent to a shared loader; it reads the three icon
 * names, then the buildings through ReadBuilding, which calls ReadRotor where a rotor is given.
 * Errors gather in the one reader passed down, so the field values are used without a check of
 * their own and ReadBuildingsContent decides from reader.ok() at the end.
 */
#include "game/island/buildings_content.h"

#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"
#include "game/data/player_data.h"
#include "game/data/reward_kinds.h"

namespace game::island {
namespace {

using Json = nlohmann::json;
using RewardType = Data::RewardType;

// The player data fixes the number of sites, and the list in the file must match it exactly.
constexpr size_t kBuildings = Data::PlayerData::kBuildings;

BuildingRotor ReadRotor(content::ContentReader& reader, const Json& node, const std::string& path) {
    reader.RefuseUnknownKeys(node, path, {"sprite", "hub", "width", "speed", "behindBody"});
    BuildingRotor rotor;
    rotor.sprite = reader.String(node, path, "sprite");
    rotor.hub = reader.Point(node, path, "hub");
    rotor.width = reader.FloatAtLeast(node, path, "width", 1);
    rotor.speed = reader.Float(node, path, "speed");
    // Optional: without the key the value stays at BuildingRotor's own default.
    if (content::ContentReader::Has(node, "behindBody")) {
        rotor.behindBody = reader.Bool(node, path, "behindBody");
    }
    return rotor;
}

Building ReadBuilding(content::ContentReader& reader, const Json& node, const std::string& path) {
    // No return follows the failure: the fields are still read, and the half-filled building is
    // dropped because reader.ok() is then false in ReadBuildingsContent.
    if (!node.is_object()) {
        reader.Fail(path, "an object");
    }
    reader.RefuseUnknownKeys(node, path,
                             {"buildingName", "price", "currency", "buildingSprite", "rewardType", "rewardValue",
                              "frequency", "site", "size", "art", "rotor"});
    Building building;
    building.buildingName = reader.String(node, path, "buildingName");
    building.price = reader.Int(node, path, "price", 0);
    // OneOf gives the position of the matched name, and the cast takes it as the enum value, so
    // this list must keep the order of CurrencyType.
    building.currency =
        static_cast<Building::CurrencyType>(reader.OneOf(node, path, "currency", {"SoftCurrency", "HardCurrency"}));
    building.buildingSprite = reader.String(node, path, "buildingSprite");
    // The bubbles and the build popup have icons for these three kinds only.
    static constexpr RewardType kKinds[] = {RewardType::SoftCurrency, RewardType::HardCurrency, RewardType::Balls};
    // Here the position picks from kKinds instead, so the names and kKinds must stay in the same
    // order: "Balls" is position 2 and gives kKinds[2].
    building.rewardType = kKinds[reader.OneOf(node, path, "rewardType", {"SoftCurrency", "HardCurrency", "Balls"})];
    building.rewardValue = reader.Int(node, path, "rewardValue", 1);
    building.frequency = reader.Int(node, path, "frequency", 1);
    building.site = reader.Point(node, path, "site");
    building.size = reader.Size(node, path, "size");
    building.art = reader.String(node, path, "art");
    if (content::ContentReader::Has(node, "rotor")) {
        building.rotor = ReadRotor(reader, reader.Object(node, path, "rotor"), content::FieldPath(path, "rotor"));
    }
    return building;
}

engine::Result<BuildingsContent> ReadBuildingsContent(content::ContentReader& reader, const Json& root) {
    reader.RefuseUnknownKeys(root, "", {"softCurrencySprite", "hardCurrencySprite", "ballSprite", "buildings"});
    BuildingsContent content;
    content.softCurrencySprite = reader.String(root, "", "softCurrencySprite");
    content.hardCurrencySprite = reader.String(root, "", "hardCurrencySprite");
    content.ballSprite = reader.String(root, "", "ballSprite");
    const Json& list = reader.Array(root, "", "buildings", kBuildings);
    // Tested only while no error is recorded, so a missing or malformed list is not reported as a
    // wrong count as well.
    if (reader.ok() && list.size() != kBuildings) {
        reader.Fail("buildings", "a list of exactly " + std::to_string(kBuildings) + " buildings");
    }
    // Reading stops after the first building with an error.
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        content.buildings.push_back(ReadBuilding(reader, list[i], content::ItemPath("buildings", i)));
    }
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return content;
}

} // namespace

engine::Result<BuildingsContent> LoadBuildingsContent(const std::filesystem::path& contentDir) {
    return content::LoadContentFile<BuildingsContent>(contentDir, "buildings.json", ReadBuildingsContent);
}

engine::Result<BuildingsContent> ParseBuildingsContent(std::string_view text) {
    return content::ParseContentText<BuildingsContent>(text, "buildings.json", ReadBuildingsContent);
}

} // namespace game::island
