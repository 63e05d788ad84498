#pragma once

// The save states that the save-format checks share with the independent check against the runtime's own
// serialiser (tests/saveformat/SaveFormatCheck.cs builds the very same values) and with the save benchmark.

#include "game/data/player_data_to_save.h"

namespace Data::Testing {

/// A player well into the game: 9 skins, 10 buildings, 75 draw numbers, 15 fruit counts, a negative soft currency,
/// 0.12 hard currency, no reward timers at all, and reward time stamps stored with room for 16 (10 used).
inline PlayerDataToSave TypicalState() {
    PlayerDataToSave s;
    s.softCurrencyNumber = -1234.5678;
    s.hardCurrencyNumber = 0.12f;
    s.ballsNumber = 37;
    s.softCurrencyFloor = 3;
    s.hardCurrencyFloor = 1;
    s.ballsFloor = 2;
    s.fruitsNumber = std::vector<int32_t>{3, 0, 7, 1, 0, 2, 9, 0, 4, 5, 0, 1, 12, 0, 6};
    s.fruitsTypesNumber = 10;
    s.keysNumber = 4;
    s.outOfBallsAt = 638712345678901234;
    s.outOfBalls = true;
    s.outOfBallsTimer = 42.5f;
    s.drawIndex = 17;
    std::vector<int32_t> draw;
    for (int i = 0; i < 75; ++i) {
        draw.push_back(i * 31 % 75 + 1);
    }
    s.drawNumbers = std::vector<int32_t>(draw.begin(), draw.end());
    std::vector<int32_t> grid;
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 5; ++row) {
            grid.push_back(column * 15 + row * 7 % 15 + 1);
        }
    }
    s.gridNumbersSave = std::vector<int32_t>(grid.begin(), grid.end());
    s.isTuto = false;
    s.rating = true;
    s.gdpr = true;
    s.powerUpTutoCounter = 2;
    s.powerUpIndex = 3;
    s.abTest = 2;
    s.shopItemOwned = std::vector<bool>{true, false, true, false, false, true, false, false, true};
    s.shopItemUsed = 2;
    s.buildingOwned = std::vector<bool>{true, true, true, false, true, false, false, false, false, false};
    s.rewardReady = std::vector<bool>{false, true, false, false, true, false, false, false, false, false};
    std::vector<int64_t> collected;
    collected.reserve(16);
    for (int64_t i = 0; i < 10; ++i) {
        collected.push_back(i < 6 ? 638712000000000000 + i * 36000000000 : 0);
    }
    s.rewardCollectedAt = std::move(collected);
    s.rewardTimer = std::nullopt;
    s.tutoStep = 6;
    s.chest = 3;
    s.userID = 123456789;
    s.ballsReadyNotificationsActivated = false;
    return s;
}

/// A new player after the first start: every list present, the never-filled ones without storage of their own.
inline PlayerDataToSave FreshState() {
    PlayerDataToSave s;
    s.ballsNumber = 50;
    s.isTuto = true;
    s.fruitsNumber = std::vector<int32_t>{};
    s.drawNumbers = std::vector<int32_t>{};
    s.gridNumbersSave = std::vector<int32_t>(25, 0);
    s.shopItemOwned = std::vector<bool>{true, false, false, false, false, false, false, false, false};
    s.buildingOwned = std::vector<bool>{};
    s.rewardReady = std::vector<bool>{};
    s.rewardCollectedAt = std::vector<int64_t>{};
    s.rewardTimer = std::vector<float>{};
    return s;
}

} // namespace Data::Testing
