/*
 * Sets up a playable board for tests and finds cones on it by slot or type. The constructor takes
 * the board content, seeds the random numbers and registers the screen's parts; StartBoard then
 * opens the screen and copies the built pointers into the fixture. The lookups search the live
 * screen or the cone order, so they need StartBoard first.
 */
#include "board_fixture.h"

#include "game/app/app_parts.h"
#include "game/board/board_part.h"
#include "game/chests/chests_part.h"
#include "game/fitting/fitting_parts.h"
#include "game/hud/hud_parts.h"
#include "game/services/services_part.h"
#include "game/shop/shop_part.h"

namespace game::board::testing {

// Returns the lowest slot with a hard-currency cone, which is the new one only if the board had
// none before, as on SmallBoard.
int BoardFixture::MakeHardCone() {
    cones().SwipeConesForHard(1);
    engine.RunSeconds(0.6);
    return SlotOf(ConeType::HardCurrency);
}

BoardContent SmallBoard() {
    BoardContent board = ShippedBoard();
    board.cones.rows = {{0.0f, -1.5f, 1.0f, 4}};
    // Hard-currency cones come from the soft-to-hard reward, as on the shipped board.
    const int quotas[kConeTypeCount] = {2, 0, 1, 1};
    for (int kind = 0; kind < kConeTypeCount; ++kind) {
        board.cones.kinds[static_cast<size_t>(kind)].cone.probability = quotas[kind];
    }
    board.buckets.xs = {-1.0f, 1.0f};
    board.buckets.dividers.clear();
    return board;
}

BoardFixture::BoardFixture(BoardContent board) {
    boardContent = std::move(board);
    // A fixed seed makes each run deal the same board.
    engine.random().Seed(20270101);
    UseParts({hud::MainPart(), services::ServicesPart(), WorldPart("board_world"), hud::CountersPart(),
              InterfacePart("board_interface"), fitting::BoardFittingPart(), BoardPart(), shop::ShopPart(),
              chests::ChestsPart(), LoadingPart()});
}

void BoardFixture::StartBoard() {
    Open();
    // These copies are refreshed only here, so a test that reopens the screen should do it through
    // StartBoard.
    parts = {built.game, built.cones, built.buckets, built.spawnPosition};
    main = built.main;
    screenManager = built.screenManager;
    boardRoot = built.boardRoot;
    camera = built.camera;
}

// Skips cones that are dying or about to be destroyed, so a slot whose cone is on its way out
// gives nullptr. An empty name accepts whichever cone is there.
engine::DisplayObject* BoardFixture::ConeOn(int slot, std::string_view name) {
    for (engine::DisplayObject* object : screen().FindWithTag(kConeTag)) {
        const auto* trigger = object->GetComponent<ConeTrigger>();
        if (trigger->id == slot && !trigger->dying && !object->destroyPending() &&
            (name.empty() || object->name() == name)) {
            return object;
        }
    }
    return nullptr;
}

// The slot must hold a live cone: EXPECT_NE reports a missing one but doesn't stop the function.
ConeTrigger& BoardFixture::TriggerOn(int slot) {
    engine::DisplayObject* cone = ConeOn(slot);
    EXPECT_NE(cone, nullptr) << "no cone on slot " << slot;
    return *cone->GetComponent<ConeTrigger>();
}

int BoardFixture::SlotOf(ConeType type) {
    for (size_t slot = 0; slot < cones().conesOrder.size(); ++slot) {
        if (cones().conesOrder[slot]->coneType == type) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// Unlike ConeOn, this also counts a dying cone until its destruction is pending, so the two can
// disagree about a slot.
int BoardFixture::LiveConesOn(int slot) {
    int count = 0;
    for (engine::DisplayObject* object : screen().FindWithTag(kConeTag)) {
        count += object->GetComponent<ConeTrigger>()->id == slot && !object->destroyPending() ? 1 : 0;
    }
    return count;
}

engine::DisplayObject& BoardFixture::FakeBall(const std::string& name) {
    return screen().CreateObject(name);
}

} // namespace game::board::testing
