/*
 * Holds a player's progress in memory and moves it to and from the save. Setters change a member
 * and end in Save(), which notes the request while saves are held, does nothing without a data
 * folder, leaves the write for later while saves are deferred, or writes at once. SaveDeferred()
 * carries out a waiting write, on the thread if there is one. Loading runs the other way: the file
 * becomes a PlayerDataToSave snapshot, which is repaired and then copied into the members by
 * LoadSnapshot(). New-player content ends in the same copy once its values have been checked.
 */
#include "game/data/player_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/content/content_reader.h"
#include "game/data/player_data_to_save.h"
#include "game/data/reward_kinds.h"
#include "game/data/save_data.h"
#include "game/data/save_thread.h"
#include "game/data/snapshot_repair.h"
#include "game/text/number_format.h"

namespace Data {
namespace {

// Amounts arrive as floats; a count takes the whole part. NaN and amounts beyond the 32-bit range saturate rather
// than wrap, so a bad amount can never turn a balance upside down.
int32_t WholePart(float amount) {
    // NaN compares false with everything, so it would slip past both range checks below and reach
    // the cast, which is undefined for it.
    if (std::isnan(amount)) {
        return 0;
    }
    // The bound is 2^31, which a float holds exactly; 2147483647 has no float of its own. So 3e9
    // gives 2147483647 instead of an undefined cast.
    if (amount >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (amount <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(amount);
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Added in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 becomes 2147483648
    // and is then clamped back to 2147483647.
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Hard currency is kept to cents; the half-way cents go to the even neighbour, all in 32-bit floats.
float RoundedToCents(float amount) {
    // nearbyint follows the current rounding mode, by default to even: 0.125 becomes 12.5, then
    // 12, so 0.12, while 0.375 becomes 37.5, then 38, so 0.38.
    return std::nearbyint(amount * 100.0f) / 100.0f;
}

// Overload resolution prefers this plain function to the template below for float lists, so their
// values pass through ShortestDecimal. An absent list gives null, an empty one gives [].
nlohmann::json ListJson(const OptionalList<float>& list) {
    if (!list) {
        return nullptr;
    }
    auto json = nlohmann::json::array();
    for (const float value : *list) {
        json.push_back(game::text::ShortestDecimal(value));
    }
    return json;
}

template <typename T> nlohmann::json ListJson(const OptionalList<T>& list) {
    return list ? nlohmann::json(*list) : nlohmann::json(nullptr);
}

using game::content::ContentReader;

// The name handed to the reader; the path that is opened is built separately in LoadNewPlayer.
constexpr const char* kNewPlayerFile = "content/newplayer.json";

// Stops at the first entry that leaves the reader not ok. That entry may still be appended with
// fallback values, so the result counts only if the caller finds reader.ok() afterwards.
std::vector<Fruit> ReadFruits(ContentReader& reader, const nlohmann::json& root) {
    const nlohmann::json& list = reader.Array(root, "", "fruits");
    std::vector<Fruit> fruits;
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        const std::string path = game::content::ItemPath("fruits", i);
        const nlohmann::json& entry = list[i];
        reader.RefuseUnknownKeys(entry, path, {"fruitType", "sprite", "number"});
        const auto type = FruitTypeFromName(reader.String(entry, path, "fruitType"));
        // "None" is a name FruitTypeFromName accepts, so it has to be refused here besides the
        // unknown names.
        if (reader.ok() && (!type || *type == FruitType::None)) {
            reader.Fail(path + ".fruitType", "a fruit kind, Apple to Watermelon");
        }
        // Tested before this entry is appended, so it cannot match itself. Kinds must be unique
        // because ChangeCurrencyValue adds to each fruit of the kind: one listed twice would be
        // paid twice. An empty `type` equals no fruit.
        const bool listedBefore =
            std::any_of(fruits.begin(), fruits.end(), [&](const Fruit& fruit) { return fruit.fruitType == type; });
        if (reader.ok() && listedBefore) {
            reader.Fail(path + ".fruitType", "a fruit kind not listed before");
        }
        Fruit fruit;
        // After a bad name `type` is empty and the loop body still runs to its end, so value_or is
        // used where a dereference would be undefined.
        fruit.fruitType = type.value_or(FruitType::None);
        fruit.sprite = reader.String(entry, path, "sprite");
        fruit.number = reader.Int(entry, path, "number", 0);
        fruits.push_back(std::move(fruit));
    }
    return fruits;
}

} // namespace

// The parse result is not checked here: the reader keeps any error, and ApplyNewPlayer looks at it
// before it changes the state.
engine::Result<> PlayerData::LoadNewPlayer(const std::filesystem::path& contentDir) {
    ContentReader reader(kNewPlayerFile);
    const auto root = reader.ParseFile(contentDir / "newplayer.json");
    return ApplyNewPlayer(reader, root);
}

engine::Result<> PlayerData::ParseNewPlayer(std::string_view text) {
    ContentReader reader(kNewPlayerFile);
    const auto root = reader.Parse(text);
    return ApplyNewPlayer(reader, root);
}

// Keys absent from the content keep the current values, because reading starts from a snapshot of
// this object and skips names it does not find. Nothing is saved here; the new values reach the
// disk with a later Save().
engine::Result<> PlayerData::ApplyNewPlayer(ContentReader& reader, const nlohmann::json& root) {
    // The file gives the fruits whole (kind, picture and count), where the save keeps bare counts.
    std::vector<std::string_view> keys = PlayerDataToSave::MemberNames();
    // With the name swapped, `fruitsNumber` counts as an unknown key in this content, and the
    // counts come only from the `fruits` entries.
    std::replace(keys.begin(), keys.end(), std::string_view("fruitsNumber"), std::string_view("fruits"));
    reader.RefuseUnknownKeys(root, "", keys);
    // Read over a snapshot of the state and taken whole once every value is good: a bad file changes nothing.
    PlayerDataToSave values(*this);
    // NewPlayer input sets 0 as the lowest number accepted, which the save tool's input does not.
    values.ReadMembers(reader, root, PlayerDataToSave::Input::NewPlayer);
    std::vector<Fruit> newFruits = ContentReader::Has(root, "fruits") ? ReadFruits(reader, root) : fruits;
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    // Must come before LoadSnapshot, which matches counts to fruits by position: against the old
    // list, counts could land on the wrong fruits or be dropped.
    fruits = std::move(newFruits);
    // The snapshot still holds the counts of the old fruits. They are rebuilt from the new list,
    // so LoadSnapshot writes back the same numbers and finds one count for each fruit.
    values.fruitsNumber = std::vector<int32_t>();
    for (const Fruit& fruit : fruits) {
        values.fruitsNumber->push_back(fruit.number);
    }
    LoadSnapshot(values);
    return {};
}

// A negative amount subtracts. Soft currency keeps its fraction, hard currency is rounded to
// cents, and balls, fruits and keys use the whole part. A save is asked for even when no balance
// changed.
void PlayerData::ChangeCurrencyValue(RewardType _rewardType, float _currency, FruitType _fruitType) {
    const int32_t whole = WholePart(_currency);
    switch (_rewardType) {
    case RewardType::SoftCurrency:
        softCurrencyNumber += static_cast<double>(_currency);
        break;
    case RewardType::HardCurrency:
        // The amount is rounded before it is added: 2.346 adds 2.35.
        hardCurrencyNumber += RoundedToCents(_currency);
        break;
    case RewardType::Balls:
        ballsNumber = SaturatingAdd(ballsNumber, whole);
        // The flag is only ever cleared here. A balance that drops to 0 does not set it; that
        // takes SetOutOfBalls.
        if (ballsNumber >= 1) {
            outOfBalls = false;
        }
        break;
    case RewardType::Fruit:
        for (auto& fruit : fruits) {
            // FruitType::None, or a kind the player's list lacks, leaves every count as it was.
            if (_fruitType != FruitType::None && fruit.fruitType == _fruitType) {
                fruit.number = SaturatingAdd(fruit.number, whole);
            }
        }
        break;
    case RewardType::Keys:
        keysNumber = SaturatingAdd(keysNumber, whole);
        break;
    // Names a conversion between two balances, so there is no single one to add to.
    case RewardType::SoftToHard:
        break;
    }
    Save();
}

// Sets the counts to 0 but keeps the kinds and sprites. Unlike most changes here it does not save;
// ClearPlayerData relies on its own save at the end.
void PlayerData::ClearFruitsNumber() {
    for (auto& fruit : fruits) {
        fruit.number = 0;
    }
}

void PlayerData::IncrementSoftCurrencyFloor() {
    ++softCurrencyFloor;
    Save();
}

void PlayerData::IncrementHardCurrencyFloor() {
    ++hardCurrencyFloor;
    Save();
}

void PlayerData::IncrementBallsFloor() {
    ++ballsFloor;
    Save();
}

void PlayerData::SetOutOfBallsAt(int64_t _outOfBallsAt) {
    outOfBallsAt = _outOfBallsAt;
    Save();
}

void PlayerData::SetOutOfBalls(bool _outOfBalls) {
    outOfBalls = _outOfBalls;
    Save();
}

void PlayerData::SetOutOfBallsTimer(float _outOfBallsTimer) {
    outOfBallsTimer = _outOfBallsTimer;
    Save();
}

void PlayerData::SetDrawIndex(int32_t _drawIndex) {
    drawIndex = _drawIndex;
    Save();
}

void PlayerData::ResetDrawIndex() {
    drawIndex = 0;
    Save();
}

void PlayerData::DrawNumbersClear() {
    // An absent list becomes an empty one, which is what clearing it means to every reader.
    if (drawNumbers) {
        drawNumbers->clear();
    } else {
        drawNumbers.emplace();
    }
    Save();
}

void PlayerData::SetDrawNumbers(std::vector<int32_t> _drawNumbers) {
    drawNumbers = std::move(_drawNumbers);
    Save();
}

// Removes the first match only: taking 4 from {4, 7, 4} leaves {7, 4}. An absent list or number
// changes nothing, though a save is still asked for.
void PlayerData::RemoveDrawNumber(int32_t _number) {
    if (drawNumbers) {
        const auto it = std::find(drawNumbers->begin(), drawNumbers->end(), _number);
        if (it != drawNumbers->end()) {
            drawNumbers->erase(it);
        }
    }
    Save();
}

void PlayerData::InsertDrawNumber(int32_t _index, int32_t _number) {
    const auto count = drawNumbers ? drawNumbers->size() : 0;
    // Unlike WithinList, this allows the position just past the end: with 3 entries, index 3
    // appends and 4 is refused. An absent list counts as empty, so index 0 is accepted and creates
    // it below.
    if (_index < 0 || static_cast<std::size_t>(_index) > count) {
        engine::Log::Warning("PlayerData.InsertDrawNumber: index " + std::to_string(_index) + " outside 0.." +
                             std::to_string(count) + "; ignored");
        return;
    }
    if (!drawNumbers) {
        drawNumbers.emplace();
    }
    drawNumbers->insert(drawNumbers->begin() + _index, _number);
    Save();
}

// The guard for the indexed setters. An absent list counts as length 0, so every index fails, and
// a true result therefore also tells the caller that the list may be dereferenced.
template <typename T>
bool PlayerData::WithinList(const OptionalList<T>& list, int32_t _index, const char* operation) const {
    const auto count = list ? list->size() : 0;
    if (_index >= 0 && static_cast<std::size_t>(_index) < count) {
        return true;
    }
    engine::Log::Warning(std::string("PlayerData.") + operation + ": index " + std::to_string(_index) +
                         " outside a list of " + std::to_string(count) + " entries; ignored");
    return false;
}

void PlayerData::SetGridNumberSave(int32_t _index, int32_t _value) {
    if (WithinList(gridNumbersSave, _index, "SetGridNumberSave")) {
        (*gridNumbersSave)[static_cast<std::size_t>(_index)] = _value;
        Save();
    }
}

void PlayerData::InitGridNumbersSave() {
    gridNumbersSave = std::vector<int32_t>(kGridCells, 0);
    Save();
}

void PlayerData::ChangeIsTuto(bool _isTuto) {
    isTuto = _isTuto;
    Save();
}

void PlayerData::ChangePowerUpIndex(int32_t _value) {
    powerUpIndex = _value;
    Save();
}

void PlayerData::IncrementPowerUpTutoCounter() {
    ++powerUpTutoCounter;
    Save();
}

// The result says whether the item exists, not whether it is new: an item already owned gives true
// again and saves again.
bool PlayerData::OwnShopItem(int32_t _index) {
    if (!WithinList(shopItemOwned, _index, "OwnShopItem")) {
        return false;
    }
    (*shopItemOwned)[static_cast<std::size_t>(_index)] = true;
    Save();
    return true;
}

// The list a fresh player starts with: nothing owned but the default skin. The write is unchecked,
// so kDefaultSkin must stay below kShopItems.
std::vector<bool> PlayerData::NewShopItemOwned() {
    std::vector<bool> owned(kShopItems, false);
    owned[kDefaultSkin] = true;
    return owned;
}

void PlayerData::InitShopItemOwned() {
    shopItemOwned = NewShopItemOwned();
    Save();
}

void PlayerData::SetShopItemUsed(int32_t _index) {
    shopItemUsed = _index;
    Save();
}

bool PlayerData::OwnBuilding(int32_t _index) {
    if (!WithinList(buildingOwned, _index, "OwnBuilding")) {
        return false;
    }
    (*buildingOwned)[static_cast<std::size_t>(_index)] = true;
    Save();
    return true;
}

// This list and the three reward lists are all created with kBuildings entries, so after the Init
// calls an index that fits one fits the others.
void PlayerData::InitBuildingOwned() {
    buildingOwned = std::vector<bool>(kBuildings, false);
    Save();
}

void PlayerData::SetRewardReady(int32_t _index, bool _value) {
    if (WithinList(rewardReady, _index, "SetRewardReady")) {
        (*rewardReady)[static_cast<std::size_t>(_index)] = _value;
        Save();
    }
}

void PlayerData::InitRewardReady() {
    rewardReady = std::vector<bool>(kBuildings, false);
    Save();
}

void PlayerData::SetRewardCollectedAt(int32_t index, int64_t _rewardCollectedAt) {
    if (WithinList(rewardCollectedAt, index, "SetRewardCollectedAt")) {
        (*rewardCollectedAt)[static_cast<std::size_t>(index)] = _rewardCollectedAt;
        Save();
    }
}

void PlayerData::InitRewardCollectedAt() {
    rewardCollectedAt = std::vector<int64_t>(kBuildings, 0);
    Save();
}

void PlayerData::SetRewardTimer(int32_t index, float _rewardTimer) {
    if (WithinList(rewardTimer, index, "SetRewardTimer")) {
        (*rewardTimer)[static_cast<std::size_t>(index)] = _rewardTimer;
        Save();
    }
}

// Same write as SetRewardTimer but without a save, so that a running countdown does not ask for
// one at each step. The value reaches the disk with the next save that something else causes.
void PlayerData::CountDownRewardTimer(int32_t index, float _rewardTimer) {
    if (WithinList(rewardTimer, index, "CountDownRewardTimer")) {
        (*rewardTimer)[static_cast<std::size_t>(index)] = _rewardTimer;
    }
}

void PlayerData::InitRewardTimer() {
    rewardTimer = std::vector<float>(kBuildings, 0.0f);
    Save();
}

void PlayerData::TutoIncrement() {
    ++tutoStep;
    Save();
}

void PlayerData::TutoReset() {
    tutoStep = 0;
    Save();
}

void PlayerData::ChangeRating(bool _rating) {
    rating = _rating;
    Save();
}

void PlayerData::ChangeGdpr(bool _gdpr) {
    gdpr = _gdpr;
    Save();
}

void PlayerData::SetABTest(int32_t _abTest) {
    abTest = _abTest;
    Save();
}

void PlayerData::IncrementChest() {
    // The counter stops at kLastChest and does not wrap; calls after that only save.
    if (chest < kLastChest) {
        ++chest;
    }
    Save();
}

void PlayerData::SetUserId(int32_t _id) {
    userID = _id;
    Save();
}

void PlayerData::BallsReadyNotificationsActivatedUpdate(bool _status) {
    ballsReadyNotificationsActivated = _status;
    Save();
}

void PlayerData::ClearPlayerData() {
    gridNumbersSave = std::vector<int32_t>(kGridCells, 0);
    drawNumbers = std::vector<int32_t>{};
    drawIndex = 0;
    outOfBalls = false;

    softCurrencyNumber = 0;
    hardCurrencyNumber = 0;
    // A fixed number, independent of the new-player content that LoadNewPlayer reads.
    ballsNumber = 50;
    keysNumber = 0;
    ClearFruitsNumber();

    ballsFloor = 0;
    fruitsTypesNumber = 0;
    rating = false;
    gdpr = false;
    isTuto = true;
    powerUpIndex = 0;
    powerUpTutoCounter = 0;
    softCurrencyFloor = 0;
    hardCurrencyFloor = 0;
    abTest = 0;

    InitShopItemOwned();
    shopItemUsed = 0;
    InitBuildingOwned();
    InitRewardReady();
    InitRewardCollectedAt();
    InitRewardTimer();

    tutoStep = 0;
    ballsReadyNotificationsActivated = false;
    chest = 0;
    userID = 0;
    // The Init calls above each ask for a save, but the values set after them, from tutoStep to
    // userID, are covered only by this one.
    Save();
}

// The order of the checks matters. A hold comes first, so the request is remembered even when
// there is no folder; the folder comes before deferral, so a state without one never marks a save
// as waiting.
void PlayerData::Save() {
    if (heldSaves_ > 0) {
        savePending_ = true;
        return;
    }
    if (dataFolder_.empty()) {
        return;
    }
    // The callback is optional, hence the test before the call. A true answer leaves the write to
    // SaveDeferred; several requests in between collapse into one write of the latest state.
    if (deferSaves_ && deferSaves_()) {
        saveWaiting_ = true;
        return;
    }
    saveWaiting_ = false;
    // A write still running on the thread holds an older state. Waiting for it keeps it from
    // finishing after this write and replacing the newer file.
    WaitForSave();
    Report(SaveData::SavePlayer(*this));
}

void PlayerData::Report(const engine::Result<>& saved) {
    // During the balls cooldown this runs every frame: a lasting failure is worth one line, not sixty a second.
    if (!saved && !lastSaveFailed_) {
        engine::Log::Error(saved.fault().line);
    }
    lastSaveFailed_ = !saved;
}

// Does nothing unless Save() left a write waiting.
void PlayerData::SaveDeferred() {
    if (!saveWaiting_) {
        return;
    }
    if (saveThread_ && !dataFolder_.empty() && !(deferSaves_ && deferSaves_())) {
        saveWaiting_ = false;
        // The bytes are made here, from the state as the frame left it; only the disk's part goes to the thread.
        saveThread_->Write(SaveData::SavePath(dataFolder_), SaveData::Encode(PlayerDataToSave(*this)));
        return;
    }
    // Reached without a thread, without a folder, or while saves are still deferred. Save() sorts
    // these out again: it writes directly, does nothing, or leaves the save waiting.
    Save();
}

// Until this is called, deferred saves are written on the calling thread. Further calls keep the
// thread already made.
void PlayerData::WriteDeferredSavesOnThread() {
    if (!saveThread_) {
        saveThread_ = std::make_shared<SaveThread>();
    }
}

void PlayerData::WaitForSave() {
    if (saveThread_) {
        // SaveDeferred does not look at the outcome of the write it hands over, so a failure on
        // the thread is reported here, at the next wait.
        Report(saveThread_->Wait());
    }
}

// With no save file, or one that cannot be read, the current values stay as they are.
void PlayerData::Load() {
    if (dataFolder_.empty()) {
        return;
    }
    // A save that waits for the frame's end is newer than the file: it is written first, or the load would bring
    // back the state from before it.
    WaitForSave();
    if (saveWaiting_) {
        saveWaiting_ = false;
        // Written directly instead of through Save(), which could defer it once more and let the
        // older file be loaded first.
        Report(SaveData::SavePlayer(*this));
    }
    if (auto snapshot = SaveData::LoadPlayer(dataFolder_)) {
        // The repair works on the snapshot before it is copied, so the live state does not take
        // the unrepaired values.
        for (const std::string& warning : RepairUnplayableValues(*snapshot)) {
            engine::Log::Warning(warning);
        }
        LoadSnapshot(*snapshot);
    }
}

// Copies by hand, member by member: a member added to the snapshot but not here would be saved and
// then lost on loading. Does not save.
void PlayerData::LoadSnapshot(const PlayerDataToSave& _snapshot) {
    softCurrencyNumber = _snapshot.softCurrencyNumber;
    hardCurrencyNumber = _snapshot.hardCurrencyNumber;
    ballsNumber = _snapshot.ballsNumber;
    softCurrencyFloor = _snapshot.softCurrencyFloor;
    hardCurrencyFloor = _snapshot.hardCurrencyFloor;
    ballsFloor = _snapshot.ballsFloor;
    fruitsTypesNumber = _snapshot.fruitsTypesNumber;
    keysNumber = _snapshot.keysNumber;
    outOfBallsAt = _snapshot.outOfBallsAt;
    outOfBalls = _snapshot.outOfBalls;
    outOfBallsTimer = _snapshot.outOfBallsTimer;
    drawIndex = _snapshot.drawIndex;
    drawNumbers = _snapshot.drawNumbers;
    gridNumbersSave = _snapshot.gridNumbersSave;
    isTuto = _snapshot.isTuto;
    rating = _snapshot.rating;
    gdpr = _snapshot.gdpr;
    powerUpTutoCounter = _snapshot.powerUpTutoCounter;
    powerUpIndex = _snapshot.powerUpIndex;
    abTest = _snapshot.abTest;
    shopItemOwned = _snapshot.shopItemOwned;
    shopItemUsed = _snapshot.shopItemUsed;
    buildingOwned = _snapshot.buildingOwned;
    rewardReady = _snapshot.rewardReady;
    rewardCollectedAt = _snapshot.rewardCollectedAt;
    rewardTimer = _snapshot.rewardTimer;
    tutoStep = _snapshot.tutoStep;
    chest = _snapshot.chest;
    userID = _snapshot.userID;
    ballsReadyNotificationsActivated = _snapshot.ballsReadyNotificationsActivated;

    // Counts match fruits by position. A save with fewer counts than fruit kinds (an older game, a damaged list)
    // still gives every other value; the fruits it does not cover keep their counts.
    const std::size_t counts = _snapshot.fruitsNumber ? _snapshot.fruitsNumber->size() : 0;
    // With three fruits, the counts {5, 6} set the first two and lead to the warning below; {5, 6,
    // 7, 8} set all three, and the surplus 8 is ignored without a warning.
    for (std::size_t i = 0; i < fruits.size() && i < counts; ++i) {
        fruits[i].number = (*_snapshot.fruitsNumber)[i];
    }
    if (counts < fruits.size()) {
        engine::Log::Warning("Save file holds " + std::to_string(counts) + " fruit counts for " +
                             std::to_string(fruits.size()) + " fruits; the others keep their counts");
    }
}

// Unlike the snapshot's JSON, this also lists the fruits whole, beside their bare counts.
// nlohmann::json sorts its keys, so the order of the entries below does not show in the result.
nlohmann::json PlayerData::ToJson() const {
    auto fruitList = nlohmann::json::array();
    auto fruitCounts = nlohmann::json::array();
    for (const auto& fruit : fruits) {
        fruitList.push_back(
            {{"fruitType", FruitTypeName(fruit.fruitType)}, {"sprite", fruit.sprite}, {"number", fruit.number}});
        fruitCounts.push_back(fruit.number);
    }
    return {
        {"softCurrencyNumber", softCurrencyNumber},
        {"hardCurrencyNumber", game::text::ShortestDecimal(hardCurrencyNumber)},
        {"ballsNumber", ballsNumber},
        {"fruits", fruitList},
        {"fruitsNumber", fruitCounts},
        {"fruitsTypesNumber", fruitsTypesNumber},
        {"keysNumber", keysNumber},
        {"softCurrencyFloor", softCurrencyFloor},
        {"hardCurrencyFloor", hardCurrencyFloor},
        {"ballsFloor", ballsFloor},
        {"outOfBallsAt", outOfBallsAt},
        {"outOfBalls", outOfBalls},
        {"outOfBallsTimer", game::text::ShortestDecimal(outOfBallsTimer)},
        {"drawIndex", drawIndex},
        {"drawNumbers", ListJson(drawNumbers)},
        {"gridNumbersSave", ListJson(gridNumbersSave)},
        {"isTuto", isTuto},
        {"powerUpIndex", powerUpIndex},
        {"powerUpTutoCounter", powerUpTutoCounter},
        {"shopItemOwned", ListJson(shopItemOwned)},
        {"shopItemUsed", shopItemUsed},
        {"buildingOwned", ListJson(buildingOwned)},
        {"rewardReady", ListJson(rewardReady)},
        {"rewardCollectedAt", ListJson(rewardCollectedAt)},
        {"rewardTimer", ListJson(rewardTimer)},
        {"tutoStep", tutoStep},
        {"rating", rating},
        {"gdpr", gdpr},
        {"abTest", abTest},
        {"chest", chest},
        {"userID", userID},
        {"ballsReadyNotificationsActivated", ballsReadyNotificationsActivated},
    };
}

} // namespace Data
