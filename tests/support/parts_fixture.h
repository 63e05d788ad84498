#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/settings.h"
#include "engine/platform/url_opener.h"
#include "game/bingo/bingo_content.h"
#include "game/board/board_content.h"
#include "game/chests/chests_content.h"
#include "game/data/player_data.h"
#include "game/island/buildings_content.h"
#include "game/layout/behaviour_catalogue.h"
#include "game/layout/contract.h"
#include "game/parts/screen_part.h"
#include "game/powerups/powerups_content.h"
#include "game/shop/shop_content.h"
#include "support/fake_ads.h"
#include "support/fake_analytics.h"

namespace Data {
class GameData;
}

namespace game::testing {

/// The pages' address, the contact address and the store id of the shipped settings.
engine::platform::LinkSettings ShippedLinks();

/// A playing screen "Tumblo" built from parts of the game's own lists, in the game's order, with the shipped
/// layouts, on a fake clock with a fixed seed and the player state in memory. `Open` (re)loads the screen and runs
/// its first frame, as a start of the game does; `built` then holds what the parts built.
class PartsFixture : public ::testing::Test {
    // Kept apart, so that a test naming no tuning value compiles without the tuning data's header.
    std::unique_ptr<Data::GameData> tuning_;

protected:
    /// `picturesFolder`, when given, is where a game started with --debug saves its screenshots: the screen gets the
    /// developer's panel.
    explicit PartsFixture(engine::Ticks now = engine::TicksFromCivil(2027, 1, 1, 9, 0, 0),
                          std::optional<std::filesystem::path> picturesFolder = std::nullopt);
    ~PartsFixture() override;

    /// The parts the screen is built from, with the layouts of `contentDir`/ui; the board, bingo and power-up parts
    /// find their content in the fields below.
    void UseParts(std::vector<parts::ScreenPart> parts, const std::filesystem::path& contentDir = TUMBLO_CONTENT_DIR);
    void Open();
    /// The board screen of the game's own list, on the shipped board, bingo and power-ups content.
    void UseBoardScreen();
    engine::Screen& screen() { return *engine.screen(); }
    /// A player who has accepted the privacy terms and finished the tutorial: the board opens straight into play,
    /// with no consent popup and no locked control.
    void SeedReturningPlayer();
    /// How many pulses move the board tutorial's finger, and stops them: the tutorial's own, and any it lost hold of,
    /// which would still move the finger a frame later.
    int FingerPulses();

    FakeAnalytics analytics;
    FakeAds ads;
    /// The addresses the screen asked to open, in order.
    engine::platform::RecordingUrlOpener urls;
    /// The shipped pages' address, contact address and store id.
    const engine::platform::LinkSettings links = ShippedLinks();
    /// The ad unit the screen's rewarded-ad requests name.
    const std::string rewardedAdUnitId = "0123456789abcdef";
    Data::GameData& gameData;
    Data::PlayerData playerData;
    board::BoardContent boardContent;
    bingo::BingoContent bingoContent;
    powerups::PowerUpsContent powerUpsContent;
    shop::ShopContent shopContent;
    chests::ChestsContent chestsContent;
    island::BuildingsContent buildingsContent;
    /// The game's behaviours for layouts; a test may register more before `UseParts`.
    layout::BehaviourCatalogue behaviours;
    layout::LayoutLibrary layouts;
    /// The content fields above, lent to the parts.
    parts::ContentShelf contents;
    const parts::Shared shared;
    engine::Engine engine;
    /// What the parts built, and whether they built the screen whole.
    parts::Built built;
    engine::Result<> screenBuilt;

private:
    std::vector<parts::ScreenPart> parts_;
};

/// The shipped board, bingo and power-ups content.
board::BoardContent ShippedBoard();
bingo::BingoContent ShippedBingo();
powerups::PowerUpsContent ShippedPowerUps();
shop::ShopContent ShippedShop();
chests::ChestsContent ShippedChests();
island::BuildingsContent ShippedBuildings();

} // namespace game::testing
