#pragma once

#include "engine/core/display_object.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenManager;
}

namespace game::bingo {

/// The glass tube that sweeps the board at the tuning speed, turning back once past the fitted half-width.
class BingoTube : public engine::Behaviour {
public:
    explicit BingoTube(Data::GameData& gameData) : gameData(gameData) {}

    Data::GameData& gameData;
    engine::Ref<ScreenManager> screenManager;
    bool dirRight = true;

    void Update() override;
};

} // namespace game::bingo
