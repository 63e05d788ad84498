#include "support/parts_fixture.h"

#include <filesystem>
#include <variant>

#include "game/content/loaded.h"
#include "game/services/services_part.h"

namespace game::testing {

PartsFixture::PartsFixture(engine::Ticks now)
    : shared{gameData,      playerData,    analytics,        ads,          layouts,        behaviours,
             &boardContent, &bingoContent, &powerUpsContent, &shopContent, &chestsContent, rewardedAdUnitId},
      engine(std::make_unique<engine::FakeClock>(now)) {
    EXPECT_EQ(content::FaultOf(playerData.LoadNewPlayer(TUMBLO_CONTENT_DIR)), std::nullopt);
    // Every playing screen dresses its balls from the shop.
    shopContent = ShippedShop();
    chestsContent = ShippedChests();
    services::RegisterAdBehaviours(behaviours, [this]() -> const parts::Shared& { return shared; });
    engine.RegisterScreen("Tumblo", [this](engine::Screen& screen) {
        parts::PartContext context{screen, shared, {}, {}};
        parts::BuildParts(parts_, context);
        built = std::move(context.built);
    });
}

void PartsFixture::UseParts(std::vector<parts::ScreenPart> parts, const std::filesystem::path& contentDir) {
    parts_ = std::move(parts);
    const layout::Contract contract = parts::ContractOf(parts_);
    EXPECT_EQ(layouts.Load(contentDir, contract, behaviours), std::nullopt);
    EXPECT_EQ(layout::CheckContract(contract, layouts), std::nullopt);
}

void PartsFixture::Open() {
    engine.LoadScreen("Tumblo");
    engine.RunFrames(1);
}

board::BoardContent ShippedBoard() {
    auto loaded = board::LoadBoardContent(TUMBLO_CONTENT_DIR);
    EXPECT_TRUE(std::holds_alternative<board::BoardContent>(loaded));
    return std::holds_alternative<board::BoardContent>(loaded) ? std::get<board::BoardContent>(loaded)
                                                               : board::BoardContent{};
}

bingo::BingoContent ShippedBingo() {
    auto loaded = bingo::LoadBingoContent(TUMBLO_CONTENT_DIR);
    EXPECT_TRUE(std::holds_alternative<bingo::BingoContent>(loaded)) << std::get<std::string>(loaded);
    return std::holds_alternative<bingo::BingoContent>(loaded) ? std::get<bingo::BingoContent>(std::move(loaded))
                                                               : bingo::BingoContent{};
}

powerups::PowerUpsContent ShippedPowerUps() {
    auto loaded = powerups::LoadPowerUpsContent(TUMBLO_CONTENT_DIR);
    EXPECT_TRUE(std::holds_alternative<powerups::PowerUpsContent>(loaded)) << std::get<std::string>(loaded);
    return std::holds_alternative<powerups::PowerUpsContent>(loaded)
               ? std::get<powerups::PowerUpsContent>(std::move(loaded))
               : powerups::PowerUpsContent{};
}

shop::ShopContent ShippedShop() {
    auto loaded = shop::LoadShopContent(TUMBLO_CONTENT_DIR);
    EXPECT_TRUE(std::holds_alternative<shop::ShopContent>(loaded)) << std::get<std::string>(loaded);
    return std::holds_alternative<shop::ShopContent>(loaded) ? std::get<shop::ShopContent>(std::move(loaded))
                                                             : shop::ShopContent{};
}

chests::ChestsContent ShippedChests() {
    auto loaded = chests::LoadChestsContent(TUMBLO_CONTENT_DIR);
    EXPECT_TRUE(std::holds_alternative<chests::ChestsContent>(loaded)) << std::get<std::string>(loaded);
    return std::holds_alternative<chests::ChestsContent>(loaded) ? std::get<chests::ChestsContent>(std::move(loaded))
                                                                 : chests::ChestsContent{};
}

} // namespace game::testing
