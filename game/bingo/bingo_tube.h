#pragma once

#include "engine/core/display_object.h"

namespace game {
class ScreenManager;
}

namespace game::bingo {

/// The glass tube that sweeps the board at the tuning speed, turning back once past the fitted half-width.
class BingoTube : public engine::Behaviour {
public:
    engine::Ref<ScreenManager> screenManager;
    bool dirRight = true;

    void Update() override;
};

} // namespace game::bingo
