#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/board/board_context.h"
#include "game/board/cone_trigger.h"
#include "game/board/cones.h"
#include "game/fitting/screen_manager.h"
#include "game/hud/main.h"
#include "support/parts_fixture.h"

namespace game::board::testing {

using game::testing::ShippedBoard;
/// One row of four slots (two soft-currency cones, a block, an empty cone) and two buckets: every draw has one place
/// to go.
BoardContent SmallBoard();

/// The board screen as the game builds it (Main, the services, the camera, the counters and the bar, the fitted board
/// root, the board), on a fake clock with a fixed seed, the player state in memory.
class BoardFixture : public game::testing::PartsFixture {
protected:
    explicit BoardFixture(BoardContent board = SmallBoard());

    /// Loads the screen and runs its first frame, so every controller has started.
    void StartBoard();
    engine::Screen& screen() { return *engine.screen(); }

    Cones& cones() { return *parts.cones; }
    /// The live cone standing on a slot (not spent, not going), of that name if one is given, or nullptr.
    engine::DisplayObject* ConeOn(int slot, std::string_view name = {});
    /// Turns a soft-currency cone into a grown hard-currency one; returns its slot.
    int MakeHardCone();
    ConeTrigger& TriggerOn(int slot);
    /// The first slot of that kind in the model, or -1.
    int SlotOf(ConeType type);
    /// Every live cone standing on a slot.
    int LiveConesOn(int slot);
    /// A stand-in for a ball, with the live ball's name, for calling the trigger reactions directly.
    engine::DisplayObject& FakeBall(const std::string& name = "Ball(Clone)");
    /// Drives the reaction of a cone to a ball coming in or going out.
    void Enter(int slot, engine::DisplayObject& ball) { TriggerOn(slot).OnTriggerEnter(ball); }

    int popups() { return static_cast<int>(screen().FindAll("RewardPopup(Clone)").size()); }

    BoardContent& content = boardContent;
    BoardParts parts;
    Main* main = nullptr;
    ScreenManager* screenManager = nullptr;
    engine::DisplayObject* boardRoot = nullptr;
    engine::ui::Camera* camera = nullptr;
};

} // namespace game::board::testing
