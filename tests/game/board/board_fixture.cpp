#include "board_fixture.h"

#include <filesystem>

namespace game::board::testing {

BoardContent ShippedBoard() {
    auto loaded = LoadBoardContent(TUMBLO_CONTENT_DIR);
    EXPECT_TRUE(std::holds_alternative<BoardContent>(loaded));
    return std::holds_alternative<BoardContent>(loaded) ? std::get<BoardContent>(loaded) : BoardContent{};
}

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

BoardFixture::BoardFixture(BoardContent board)
    : content(std::move(board)), engine(std::make_unique<engine::FakeClock>()) {
    EXPECT_EQ(content::FaultOf(playerData.LoadNewPlayer(TUMBLO_CONTENT_DIR)), std::nullopt);
    engine.random().Seed(20270101);
    engine.RegisterScreen("Tumblo", [this](engine::Screen& screen) {
        screen.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
        camera = &engine::ui::CreateCamera(screen, 6.0f);
        boardRoot = &screen.CreateObject("Board");
        screenManager = &boardRoot->AddComponent<ScreenManager>();
        screenManager->maxBeforeStripesWidth = 1242;
        screenManager->maxBeforeStripesHeight = 2208;
        main = &screen.CreateObject("Main").AddComponent<Main>(gameData, playerData);
        BoardContext context;
        context.main = main;
        context.screenManager = screenManager;
        context.boardRoot = boardRoot;
        context.camera = camera;
        context.content = &content;
        parts = BuildBoard(screen, context);
    });
}

void BoardFixture::StartBoard() {
    engine.LoadScreen("Tumblo");
    engine.RunFrames(1);
}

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
