#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "game/data/reward_kinds.h"
#include "game/data/singleton_data_object.h"

namespace game::content {
class ContentReader;
}

namespace Data {

struct PlayerDataToSave;
class SaveThread;

/// A list of the player state that a save may lack altogether (not merely empty): nothing then. The start-up repair
/// recreates the absent building and shop lists.
template <typename T> using OptionalList = std::optional<std::vector<T>>;

/// One collectable fruit kind with how many the player holds. Only the count is saved, matched by position.
struct Fruit {
    FruitType fruitType = FruitType::None;
    std::string sprite; ///< its picture in the content art
    int32_t number = 0;

    bool operator==(const Fruit&) const = default;
};

/// The whole persistent state of the player. Read it through the properties; change it only through the operations
/// below, each of which (unless its comment says otherwise) rewrites the whole save file before it returns.
class PlayerData : public SingletonDataObject<PlayerData> {
public:
    using RewardType = Data::RewardType;
    using FruitType = Data::FruitType;

    /// The values of a freshly created instance; a new player's come from `LoadNewPlayer`.
    PlayerData() = default;

    /// The folder that holds "player.sav". Empty (the default) keeps the state in memory only: nothing is written and
    /// `Load` finds nothing.
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    /// Takes a new player's values from newplayer.json of the content folder (JSON keyed by the field names, each
    /// key optional, each number >= 0; `fruits` as objects with `fruitType`, `sprite` and `number`). A bad file
    /// gives its one line and changes nothing. Does not save.
    engine::Result<> LoadNewPlayer(const std::filesystem::path& contentDir);
    /// The same for the file's text.
    engine::Result<> ParseNewPlayer(std::string_view text);

    double SoftCurrencyNumber() const { return softCurrencyNumber; }
    float HardCurrencyNumber() const { return hardCurrencyNumber; }
    int32_t BallsNumber() const { return ballsNumber; }
    const std::vector<Fruit>& Fruits() const { return fruits; }
    int32_t FruitsTypesNumber() const { return fruitsTypesNumber; }
    int32_t KeysNumber() const { return keysNumber; }
    int32_t SoftCurrencyFloor() const { return softCurrencyFloor; }
    int32_t HardCurrencyFloor() const { return hardCurrencyFloor; }
    int32_t BallsFloor() const { return ballsFloor; }
    int64_t OutOfBallsAt() const { return outOfBallsAt; }
    bool OutOfBalls() const { return outOfBalls; }
    float OutOfBallsTimer() const { return outOfBallsTimer; }
    int32_t DrawIndex() const { return drawIndex; }
    const OptionalList<int32_t>& DrawNumbers() const { return drawNumbers; }
    const OptionalList<int32_t>& GridNumbersSave() const { return gridNumbersSave; }
    bool IsTuto() const { return isTuto; }
    int32_t PowerUpIndex() const { return powerUpIndex; }
    int32_t PowerUpTutoCounter() const { return powerUpTutoCounter; }
    const OptionalList<bool>& ShopItemOwned() const { return shopItemOwned; }
    int32_t ShopItemUsed() const { return shopItemUsed; }
    const OptionalList<bool>& BuildingOwned() const { return buildingOwned; }
    const OptionalList<bool>& RewardReady() const { return rewardReady; }
    const OptionalList<int64_t>& RewardCollectedAt() const { return rewardCollectedAt; }
    const OptionalList<float>& RewardTimer() const { return rewardTimer; }
    int32_t TutoStep() const { return tutoStep; }
    bool Rating() const { return rating; }
    bool Gdpr() const { return gdpr; }
    int32_t AbTest() const { return abTest; }
    int32_t Chest() const { return chest; }
    int32_t UserID() const { return userID; }
    bool BallsReadyNotificationsActivated() const { return ballsReadyNotificationsActivated; }

    /// Adds an amount to one counter: soft currency as is, hard currency rounded to cents (halves to even), balls,
    /// keys and fruits truncated toward zero. Balls of 1 or more end the out-of-balls state. Always saves, also when
    /// nothing changed (`SoftToHard`, a fruit of kind `None`). Neither refreshes the screen nor reports analytics.
    void ChangeCurrencyValue(RewardType _rewardType, float _currency, FruitType _fruitType = FruitType::None);
    /// Does not save (the next save carries it).
    void SetFruitTypesNumber(int32_t _fruitTypesNumber) { fruitsTypesNumber = _fruitTypesNumber; }
    /// Does not save.
    void ClearFruitsNumber();
    void IncrementSoftCurrencyFloor();
    void IncrementHardCurrencyFloor();
    void IncrementBallsFloor();
    void SetOutOfBallsAt(int64_t _outOfBallsAt);
    void SetOutOfBalls(bool _outOfBalls);
    void SetOutOfBallsTimer(float _outOfBallsTimer);
    /// The balls cooldown's per-frame countdown: the time left changes in memory and goes to the file with the next
    /// save. Saving it every frame would rewrite the file 3,600 times a minute, and the time left is reckoned again
    /// from `outOfBallsAt` at every start and every return of focus (`SetOutOfBallsTimer`), so a countdown lost with
    /// a killed game costs nothing.
    void CountDownOutOfBallsTimer(float _outOfBallsTimer) { outOfBallsTimer = _outOfBallsTimer; }
    void SetDrawIndex(int32_t _drawIndex);
    void ResetDrawIndex();
    void DrawNumbersClear();
    void SetDrawNumbers(std::vector<int32_t> _drawNumbers);
    /// Removes the first entry equal to `_number`, if any.
    void RemoveDrawNumber(int32_t _number);
    /// 0 <= `_index` <= count.
    void InsertDrawNumber(int32_t _index, int32_t _number);
    void SetGridNumberSave(int32_t _index, int32_t _value);
    /// 25 zeros: no card dealt yet.
    void InitGridNumbersSave();
    void ChangeIsTuto(bool _isTuto);
    void ChangePowerUpIndex(int32_t _value);
    void IncrementPowerUpTutoCounter();
    /// False when the list has no entry `_index`: nothing is owned then, and a purchase must take no price.
    bool OwnShopItem(int32_t _index);
    /// 9 skins, the default one owned (`NewShopItemOwned`).
    void InitShopItemOwned();
    void SetShopItemUsed(int32_t _index);
    /// False when the list has no entry `_index`: nothing is owned then, and a purchase must take no price.
    bool OwnBuilding(int32_t _index);
    /// 10 buildings, none built; the three reward lists have initialisers of their own, also of 10 entries.
    void InitBuildingOwned();
    void SetRewardReady(int32_t _index, bool _value);
    void InitRewardReady();
    void SetRewardCollectedAt(int32_t index, int64_t _rewardCollectedAt);
    void InitRewardCollectedAt();
    void SetRewardTimer(int32_t index, float _rewardTimer);
    /// The island's per-frame countdown: the time left changes in memory and goes to the file with the next save.
    /// Ten sites saving every frame would rewrite the file 600 times a second, and the time left is reckoned again
    /// from `rewardCollectedAt` at every start, so a countdown lost with a killed game costs nothing.
    void CountDownRewardTimer(int32_t index, float _rewardTimer);
    void InitRewardTimer();
    void TutoIncrement();
    void TutoReset();
    void ChangeRating(bool _rating);
    void ChangeGdpr(bool _gdpr);
    void SetABTest(int32_t _abTest);
    /// Never beyond chest 5; saves also when unchanged.
    void IncrementChest();
    void SetUserId(int32_t _id);
    void BallsReadyNotificationsActivatedUpdate(bool _status);
    /// Resets the player (the fruit kinds and pictures stay, their counts go to 0) and saves the whole reset.
    void ClearPlayerData();

    /// Writes the whole state to "player.sav" in the data folder, replacing the old file only once the new one is
    /// whole; inside a `SaveTogether` scope, at the scope's end. A failed write is logged once (until a write succeeds
    /// again); the state in memory stays as changed. While `DeferSavesWhile`'s test holds, the write waits for
    /// `SaveDeferred`.
    void Save();
    /// Saves asked for while `deferred` answers true (a frame of the game runs) wait, and are made as one write by
    /// `SaveDeferred` (at the frame's end): the changes of one frame reach the file together. Without a test (the
    /// default), every save writes at once.
    void DeferSavesWhile(std::function<bool()> deferred) { deferSaves_ = std::move(deferred); }
    /// Writes the state if a save has waited since the last write.
    void SaveDeferred();
    /// From now on `SaveDeferred` hands the state's bytes to a thread of its own and returns at once; `WaitForSave`
    /// waits until they are in the file. A save outside a deferral waits for it first, so writes stay in order.
    void WriteDeferredSavesOnThread();
    /// Returns once every save made is in the file (at once when nothing is being written).
    void WaitForSave();
    /// Replaces the state with the save file's content when there is a readable one; otherwise keeps it. Lists of
    /// another length than the content and values that would lock the player out are repaired first, with one
    /// warning line for each kind of repair (`RepairUnplayableValues`).
    void Load();
    /// Replaces the state with a snapshot, as `Load` does with the file's.
    void LoadSnapshot(const PlayerDataToSave& _snapshot);

    /// Every field by name, plus `fruitsNumber` (the saved counts). Lists absent from the state are null.
    nlohmann::json ToJson() const;

    static constexpr int kShopItems = 9;
    /// The skin that every player owns and a new player has in use.
    static constexpr int kDefaultSkin = 0;
    /// The skins a new player owns: the default one alone.
    static std::vector<bool> NewShopItemOwned();
    static constexpr int kBuildings = 10;
    static constexpr int kGridCells = 25;
    static constexpr int kLastChest = 5;

private:
    friend struct PlayerDataToSave;
    friend class SaveTogether;

    engine::Result<> ApplyNewPlayer(game::content::ContentReader& reader, const nlohmann::json& root);

    /// False (with one log line) when `_index` lies outside the list: the change is then dropped.
    template <typename T> bool WithinList(const OptionalList<T>& list, int32_t _index, const char* operation) const;
    /// A failed write is logged once, until a write succeeds again.
    void Report(const engine::Result<>& saved);

    double softCurrencyNumber = 0;
    float hardCurrencyNumber = 0;
    int32_t ballsNumber = 50;
    std::vector<Fruit> fruits;
    int32_t fruitsTypesNumber = 0;
    int32_t keysNumber = 0;
    int32_t softCurrencyFloor = 0;
    int32_t hardCurrencyFloor = 0;
    int32_t ballsFloor = 0;
    int64_t outOfBallsAt = 0;
    bool outOfBalls = false;
    float outOfBallsTimer = 0;
    int32_t drawIndex = 0;
    OptionalList<int32_t> drawNumbers = std::vector<int32_t>{};
    OptionalList<int32_t> gridNumbersSave = std::vector<int32_t>{};
    bool isTuto = true;
    int32_t powerUpIndex = 0;
    int32_t powerUpTutoCounter = 0;
    OptionalList<bool> shopItemOwned = std::vector<bool>{};
    int32_t shopItemUsed = 0;
    OptionalList<bool> buildingOwned = std::vector<bool>{};
    OptionalList<bool> rewardReady = std::vector<bool>{};
    OptionalList<int64_t> rewardCollectedAt = std::vector<int64_t>{};
    OptionalList<float> rewardTimer = std::vector<float>{};
    int32_t tutoStep = 0;
    bool rating = false;
    bool gdpr = false;
    int32_t abTest = 0;
    int32_t chest = 0;
    int32_t userID = 0;
    bool ballsReadyNotificationsActivated = false;

    std::filesystem::path dataFolder_;
    std::function<bool()> deferSaves_;
    std::shared_ptr<SaveThread> saveThread_;
    bool saveWaiting_ = false;
    bool lastSaveFailed_ = false;
    /// Open `SaveTogether` scopes, and whether a change asked for a save while one was open.
    int heldSaves_ = 0;
    bool savePending_ = false;
};

} // namespace Data
