#pragma once

#include <cstdint>

namespace game::board {

/// What the launcher needs of the out-of-balls popup: a way to open it when a tap finds no balls left.
class OutOfBallsPopupOpener {
public:
    virtual ~OutOfBallsPopupOpener() = default;
    virtual void OutOfBallsPopupOpen() = 0;
};

/// What the launcher needs of the power-up controller: the pinball throws left, which each throw spends. The
/// power-up controller derives from it, so `pinballs` is its own field.
struct PinballCounter {
    virtual ~PinballCounter() = default;
    int32_t pinballs = 0;
};

} // namespace game::board
