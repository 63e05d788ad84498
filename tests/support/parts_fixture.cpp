#include "support/parts_fixture.h"

#include <filesystem>
#include <variant>

namespace game::testing {

PartsFixture::PartsFixture(engine::Ticks now) : engine(std::make_unique<engine::FakeClock>(now)) {
    EXPECT_EQ(playerData.LoadNewPlayer(std::filesystem::path(TUMBLO_CONTENT_DIR) / "newplayer.json"), std::nullopt);
    engine.RegisterScreen("Tumblo", [this](engine::Screen& screen) {
        const parts::Shared shared{gameData,   playerData,    analytics,     *adNetwork,       layouts,
                                   behaviours, &boardContent, &bingoContent, &powerUpsContent, rewardedAdUnitId};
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
    auto loaded = board::LoadBoardContent(board::DefaultBoardFile());
    EXPECT_TRUE(std::holds_alternative<board::BoardContent>(loaded));
    return std::holds_alternative<board::BoardContent>(loaded) ? std::get<board::BoardContent>(loaded)
                                                               : board::BoardContent{};
}

bingo::BingoContent ShippedBingo() {
    auto loaded = bingo::LoadBingoContent(bingo::DefaultBingoFile());
    EXPECT_TRUE(std::holds_alternative<bingo::BingoContent>(loaded)) << std::get<std::string>(loaded);
    return std::holds_alternative<bingo::BingoContent>(loaded) ? std::get<bingo::BingoContent>(std::move(loaded))
                                                               : bingo::BingoContent{};
}

powerups::PowerUpsContent ShippedPowerUps() {
    auto loaded = powerups::LoadPowerUpsContent(powerups::DefaultPowerUpsFile());
    EXPECT_TRUE(std::holds_alternative<powerups::PowerUpsContent>(loaded)) << std::get<std::string>(loaded);
    return std::holds_alternative<powerups::PowerUpsContent>(loaded)
               ? std::get<powerups::PowerUpsContent>(std::move(loaded))
               : powerups::PowerUpsContent{};
}

} // namespace game::testing
