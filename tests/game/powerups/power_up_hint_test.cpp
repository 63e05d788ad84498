#include "game/powerups/power_up_hint.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data_to_save.h"
#include "game/hints/hints_file.h"
#include "game/powerups/powerups_fixture.h"
#include "tests/game/data/temp_folder.h"

namespace game::powerups {
namespace {

/// The board with its hint remembered in a file of a fresh data folder.
class PowerUpHintTest : public testing::PowerUpsFixture {
protected:
    void OpenWithHints() {
        Open();
        Hint().hintsFile = file;
    }
    PowerUpHint& Hint() { return *screen().Find("PowerUpHintShower")->GetComponent<PowerUpHint>(); }
    float HintAlpha() {
        engine::DisplayObject* hint = screen().Find("PowerUpHint");
        return hint->activeInHierarchy() ? hint->GetComponent<engine::ui::OpacityGroup>()->alpha : 0;
    }

    Data::Testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / hints::kHintsFile;
};

TEST_F(PowerUpHintTest, the_first_offer_says_what_the_button_is_once_for_good) {
    OpenWithHints();
    EXPECT_FLOAT_EQ(HintAlpha(), 0);
    WaitForOffer();
    EXPECT_FLOAT_EQ(HintAlpha(), 1);
    EXPECT_EQ(Text("PowerUpHintText"), "Power-up! Tap to see");
    EXPECT_TRUE(hints::ReadHintsSeen(file).powerUp) << "remembered as it shows";
    // It goes by itself after a while, before the offer does.
    engine.RunSeconds(PowerUpHint::kShownSeconds + PowerUpHint::kFadeSeconds);
    EXPECT_FLOAT_EQ(HintAlpha(), 0);
    EXPECT_TRUE(Offered());

    // The next board screen, and its offers, show it no more; the save has not changed for it.
    const Data::PlayerDataToSave save(playerData);
    OpenWithHints();
    WaitForOffer();
    EXPECT_FLOAT_EQ(HintAlpha(), 0);
    EXPECT_EQ(Data::PlayerDataToSave(playerData), save);
}

TEST_F(PowerUpHintTest, a_tap_on_the_button_takes_the_hint_away) {
    OpenWithHints();
    WaitForOffer();
    ASSERT_FLOAT_EQ(HintAlpha(), 1);
    OpenPopup();
    EXPECT_FLOAT_EQ(HintAlpha(), 0);
}

TEST_F(PowerUpHintTest, a_damaged_hints_file_shows_the_hint_again_and_is_written_anew) {
    std::ofstream(file) << "{\"powerUp\": tru";
    OpenWithHints();
    engine::LogCapture log;
    WaitForOffer();
    EXPECT_FLOAT_EQ(HintAlpha(), 1);
    EXPECT_TRUE(log.Contains("hints.json"));
    EXPECT_TRUE(hints::ReadHintsSeen(file).powerUp);
}

} // namespace
} // namespace game::powerups
