/*
 * Holds the game's tuning values, fills them from JSON and writes the current state back out as
 * JSON. A file or a text is parsed by a reader and handed to `Apply`, which walks the tuning
 * fields and lets each field's type choose the matching read. The tuning is replaced only when the
 * whole input is good. Run-time state such as the rewarded action sits beside the tuning and is
 * set by its own calls.
 */
#include "game/data/game_data.h"

#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"
#include "game/text/number_format.h"

namespace Data {
namespace {

using game::content::ContentReader;

// The name shown in fault lines; the file opened is built from the folder passed to `LoadTuning`.
constexpr const char* kTuningFile = "content/gamedata.json";

// Every tuning value is >= 0; the analytics floors also ascend.
void ReadTuningValue(ContentReader& reader, const nlohmann::json& root, const char* key, float& value) {
    value = reader.FloatAtLeast(root, "", key, 0.0f);
}

void ReadTuningValue(ContentReader& reader, const nlohmann::json& root, const char* key, int32_t& value) {
    value = reader.Int(root, "", key, 0);
}

void ReadTuningValue(ContentReader& reader, const nlohmann::json& root, const char* key, std::vector<int32_t>& value) {
    const nlohmann::json& list = reader.Array(root, "", key);
    std::vector<int32_t> floors;
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        // Each entry's minimum is the one before it, so equal neighbours pass and a drop fails: in
        // [0, 50, 40] the item at index 2 is reported as expected >= 50.
        floors.push_back(reader.IntItem(list, key, i, floors.empty() ? 0 : floors.back()));
    }
    value = std::move(floors);
}

} // namespace

engine::Result<> GameData::LoadTuning(const std::filesystem::path& contentDir) {
    ContentReader reader(kTuningFile);
    const auto root = reader.ParseFile(contentDir / "gamedata.json");
    return Apply(reader, root);
}

engine::Result<> GameData::ParseTuning(std::string_view text) {
    ContentReader reader(kTuningFile);
    const auto root = reader.Parse(text);
    return Apply(reader, root);
}

engine::Result<> GameData::Apply(ContentReader& reader, const nlohmann::json& root) {
    // The run-time flags (x2, adReady, the rewarded action) are not tuning values: the asset cannot set them.
    std::vector<std::string_view> keys;
    // The accepted keys come from the same walk that reads the values, so the two cannot drift
    // apart.
    tuning_.ForEach([&](const char* key, const auto&) { keys.push_back(key); });
    reader.RefuseUnknownKeys(root, "", keys);
    // Works on a copy, so a fault leaves the current tuning untouched.
    Tuning read = tuning_;
    read.ForEach([&](const char* key, auto& value) {
        // A key that is absent keeps its current value, so a file may name only some of the
        // values.
        if (ContentReader::Has(root, key)) {
            ReadTuningValue(reader, root, key, value);
        }
    });
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    tuning_ = std::move(read);
    return {};
}

// Overwrites whatever speed was loaded: true gives 2 and false gives 1.
void GameData::BingoTubeNormalSpeed(bool _normalSpeed) {
    tuning_.bingoTubeSpeed = _normalSpeed ? 2.0f : 1.0f;
}

void GameData::SetRewaredAction(std::function<void()> _method, std::optional<std::string> _type) {
    rewardedAction = std::move(_method);
    rewardedType = std::move(_type);
}

// A function cannot be written as JSON, so the rewarded action appears only as whether one is set,
// and a type that is not set appears as null.
nlohmann::json GameData::ToJson() const {
    return {
        {"bingoTubeSpeed", game::text::ShortestDecimal(tuning_.bingoTubeSpeed)},
        {"x2", x2},
        {"powerUpRunningDuration", tuning_.powerUpRunningDuration},
        {"powerUpBetweenDuration", tuning_.powerUpBetweenDuration},
        {"powerUpButtonDuration", tuning_.powerUpButtonDuration},
        {"ballsCoolDown", tuning_.ballsCoolDown},
        {"ballsRefill", tuning_.ballsRefill},
        {"numberReward", tuning_.numberReward},
        {"bingoReward", tuning_.bingoReward},
        {"superBingoReward", tuning_.superBingoReward},
        {"gridRewardsInnactiveTimer", game::text::ShortestDecimal(tuning_.gridRewardsInnactiveTimer)},
        {"gridRewardsActiveTimer", game::text::ShortestDecimal(tuning_.gridRewardsActiveTimer)},
        {"chestRequiredSoft", tuning_.chestRequiredSoft},
        {"chestRequiredKeys", tuning_.chestRequiredKeys},
        {"chestHardReward", tuning_.chestHardReward},
        {"firstBuildingPrice", tuning_.firstBuildingPrice},
        {"rewardedAction", static_cast<bool>(rewardedAction)},
        {"rewardedType", rewardedType ? nlohmann::json(*rewardedType) : nlohmann::json(nullptr)},
        {"adReady", adReady},
        {"softCurrencyFloors", tuning_.softCurrencyFloors},
        {"hardCurrencyFloors", tuning_.hardCurrencyFloors},
        {"ballsFloors", tuning_.ballsFloors},
        {"tutoTotalSteps", tuning_.tutoTotalSteps},
    };
}

} // namespace Data
