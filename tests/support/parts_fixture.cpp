/*
 * Sets up a playing screen on fakes and loads the shipped content for it. The constructor gathers
 * the fakes, player state and content shelf into `shared` and registers a builder that runs when
 * the screen is loaded. A test may then change the content fields, chooses its parts with
 * `UseParts` or `UseBoardScreen`, and calls `Open`, which builds the screen from what is set by
 * then.
 */
#include "support/parts_fixture.h"

#include <filesystem>

#include "game/app/behaviours.h"
#include "game/app/screens.h"
#include "game/content/settings_content.h"
#include "game/data/game_data.h"
#include "game/tutorial/tuto_tumblo.h"
#include "support/result.h"

namespace game::testing {

// Members are initialised in the header's order, whatever the order here: `tuning_` comes before
// the `gameData` reference bound to it, and what `shared` names comes before `shared`. Moving a
// declaration can break this.
PartsFixture::PartsFixture(engine::Ticks now, std::optional<std::filesystem::path> picturesFolder)
    : tuning_(std::make_unique<Data::GameData>()),
      gameData(*tuning_), shared{.gameData = gameData,
                                 .playerData = playerData,
                                 .analytics = analytics,
                                 .ads = ads,
                                 .layouts = layouts,
                                 .behaviours = behaviours,
                                 .contents = contents,
                                 .rewardedAdUnitId = rewardedAdUnitId,
                                 .urlOpener = &urls,
                                 .links = links,
                                 .debug = picturesFolder.has_value(),
                                 .picturesFolder = picturesFolder.value_or(std::filesystem::path{})},
      engine(std::make_unique<engine::FakeClock>(now)) {
    // Unseeded, the engine's numbers come from the steady clock: every run would play a different board.
    engine.random().Seed(20270101);
    // A constructor can't use ASSERT, so a failed load marks the test as failed and the set-up
    // goes on.
    EXPECT_TRUE(Succeeded(playerData.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
    // Every playing screen dresses its balls from the shop.
    shopContent = ShippedShop();
    chestsContent = ShippedChests();
    buildingsContent = ShippedBuildings();
    RegisterBehaviours(behaviours, [this]() -> const parts::Shared& { return shared; });
    // The parts read the content fields as they are when the screen is built, so a test may change them first.
    contents.Lend(board::kBoardContent, boardContent);
    // The board, bingo and power-ups fields are still default-made here; `UseBoardScreen` later
    // assigns to these same fields.
    contents.Lend(bingo::kBingoContent, bingoContent);
    contents.Lend(powerups::kPowerUpsContent, powerUpsContent);
    contents.Lend(shop::kShopContent, shopContent);
    contents.Lend(chests::kChestsContent, chestsContent);
    contents.Lend(island::kBuildingsContent, buildingsContent);
    // Reads `parts_` at load time, so `UseParts` may come after the constructor. The callback
    // returns nothing, so the outcome is kept for `Open` to check.
    engine.RegisterScreen("Tumblo", [this](engine::Screen& screen) {
        parts::PartContext context(screen, shared);
        screenBuilt = parts::BuildParts(parts_, context);
        built = context.built;
    });
}

// Defined here because the header merely declares GameData, and the unique_ptr needs the whole
// type to delete it.
PartsFixture::~PartsFixture() = default;

// Doesn't build the screen: a later `Open` does. The contract comes from the parts, and the
// layouts are loaded against it before being checked.
void PartsFixture::UseParts(std::vector<parts::ScreenPart> parts, const std::filesystem::path& contentDir) {
    parts_ = std::move(parts);
    const layout::Contract contract = parts::ContractOf(parts_);
    EXPECT_TRUE(Succeeded(layouts.Load(contentDir, contract, behaviours)));
    EXPECT_TRUE(Succeeded(layout::CheckContract(contract, layouts)));
}

// Needs a built board tutorial. Gives 0 to 2: one for the tutorial's own pulse, one if the finger
// still changes scale a frame later, so an own pulse and two lost ones give 2.
int PartsFixture::FingerPulses() {
    tutorial::TutoTumblo& tutorial = *built.tutoTumblo;
    // Killed before the scale is read, or the tutorial's own pulse would move the finger and be
    // counted twice.
    const int own = tutorial.pulse().Kill() ? 1 : 0;
    const engine::Vec3 scale = tutorial.finger->localScale();
    engine.RunFrames(1);
    return own + (tutorial.finger->localScale() == scale ? 0 : 1);
}

void PartsFixture::SeedReturningPlayer() {
    playerData.ChangeGdpr(true);
    // Ends because each increment raises the step; a player already at the total gets none.
    while (playerData.TutoStep() < gameData.TutoTotalSteps()) {
        playerData.TutoIncrement();
    }
}

void PartsFixture::UseBoardScreen() {
    boardContent = ShippedBoard();
    bingoContent = ShippedBingo();
    powerUpsContent = ShippedPowerUps();
    UseParts(BoardScreenParts());
}

void PartsFixture::Open() {
    engine.LoadScreen("Tumblo");
    // Relies on the builder having run by the time `LoadScreen` returns.
    EXPECT_TRUE(Succeeded(screenBuilt));
    engine.RunFrames(1);
}

namespace {

// The shipped file's content; a fault fails the test that reads it.
template <typename T> T Shipped(engine::Result<T> loaded) {
    if (!loaded) {
        ADD_FAILURE() << loaded.fault().line;
        // A default value lets the caller carry on after the recorded failure, so T must be
        // default-constructible.
        return T{};
    }
    return *std::move(loaded);
}

} // namespace

engine::platform::LinkSettings ShippedLinks() {
    return Shipped(content::LoadSettings(std::filesystem::path(TUMBLO_CONTENT_DIR) / "settings.json",
                                         "content/settings.json"))
        .links;
}

board::BoardContent ShippedBoard() {
    return Shipped(board::LoadBoardContent(TUMBLO_CONTENT_DIR));
}
bingo::BingoContent ShippedBingo() {
    return Shipped(bingo::LoadBingoContent(TUMBLO_CONTENT_DIR));
}
powerups::PowerUpsContent ShippedPowerUps() {
    return Shipped(powerups::LoadPowerUpsContent(TUMBLO_CONTENT_DIR));
}
shop::ShopContent ShippedShop() {
    return Shipped(shop::LoadShopContent(TUMBLO_CONTENT_DIR));
}
chests::ChestsContent ShippedChests() {
    return Shipped(chests::LoadChestsContent(TUMBLO_CONTENT_DIR));
}
island::BuildingsContent ShippedBuildings() {
    return Shipped(island::LoadBuildingsContent(TUMBLO_CONTENT_DIR));
}

} // namespace game::testing
