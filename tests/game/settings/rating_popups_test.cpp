/*
 * Plays the invitation to rate the game through on a returning player's board. A bingo animation
 * starts it, the yes button leads to a second popup for the store, and that popup's button opens
 * the store page. The tests move the engine's time past each delay and read a popup's scale: 0 is
 * closed, 1 is fully open.
 */
#include "game/settings/rating_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/click.h"
#include "engine/ui/opacity_group.h"
#include "game/app/screens.h"
#include "game/bingo/bingo_popup.h"
#include "game/hud/main.h"
#include "support/parts_fixture.h"

namespace game::settings {
namespace {

using engine::ui::Click;
using engine::ui::ClickResult;

// The celebration's invitation comes this long after it starts.
constexpr float kInvitationDelay = 8.6f;

/// The board of a returning player who has never been asked to rate the game.
class RatingPopups : public game::testing::PartsFixture {
protected:
    // The player is seeded before Open(), so the board starts without the consent popup that a new
    // player gets.
    RatingPopups() {
        SeedReturningPlayer();
        UseBoardScreen();
        Open();
        engine.RunSeconds(0.5);
    }
    void Bingo() { built.bingoPopup->BingoAnimation(); }
    float Scale(const std::string& popup) { return screen().Find(popup)->localScale().x; }
    void Press(const std::string& control) { ASSERT_EQ(Click(screen(), control), ClickResult::Clicked) << control; }
};

TEST_F(RatingPopups, the_first_bingo_invites_once_and_yes_leads_to_the_store_page) {
    ASSERT_FALSE(playerData.Rating());
    Bingo();
    // Stops at 8.5 s, just short of the invitation; the next 0.7 s reach 9.2 s, which leaves the
    // popup 0.6 s to grow.
    engine.RunSeconds(kInvitationDelay - 0.1f);
    EXPECT_FLOAT_EQ(Scale("RatingPopup"), 0);
    engine.RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(Scale("RatingPopup"), 1);
    EXPECT_TRUE(built.main->IsGameInnactive());
    // The flag is already set here, before any answer is given.
    EXPECT_TRUE(playerData.Rating());

    Press("YesButton");
    engine.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(Scale("RatingAndroidPopup"), 0) << "the store's popup comes 0.3 s after the yes";
    engine.RunSeconds(0.35f);
    EXPECT_GT(Scale("RatingAndroidPopup"), 0);
    engine.RunSeconds(0.5f);
    Press("AndroidStore");
    EXPECT_EQ(urls.opened(), std::vector<std::string>{"market://details?id=" + links.storePackageId});
    engine.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Scale("RatingAndroidPopup"), 0) << "rating closes the store's popup";
    EXPECT_FALSE(built.main->IsGameInnactive());

    // The next bingo asks nothing.
    Bingo();
    // Waits 9.6 s, a full second past the delay, so a late invitation would be caught too.
    engine.RunSeconds(kInvitationDelay + 1);
    EXPECT_FLOAT_EQ(Scale("RatingPopup"), 0);
}

TEST_F(RatingPopups, closed_without_an_answer_the_invitation_never_comes_back) {
    Bingo();
    engine.RunSeconds(kInvitationDelay + 0.6f);
    Press("RatingPopupClose");
    engine.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Scale("RatingPopup"), 0);
    EXPECT_FALSE(built.main->IsGameInnactive());
    Bingo();
    engine.RunSeconds(kInvitationDelay + 1);
    EXPECT_FLOAT_EQ(Scale("RatingPopup"), 0);
    EXPECT_TRUE(urls.opened().empty());
}

TEST_F(RatingPopups, the_store_popup_closed_without_rating_opens_nothing) {
    Bingo();
    engine.RunSeconds(kInvitationDelay + 0.6f);
    Press("YesButton");
    // Covers both the 0.3 s before the store's popup comes and its growth.
    engine.RunSeconds(0.9f);
    ASSERT_FLOAT_EQ(Scale("RatingAndroidPopup"), 1);
    Press("RatingAndroidPopupClose");
    engine.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Scale("RatingAndroidPopup"), 0);
    EXPECT_FALSE(built.main->IsGameInnactive());
    EXPECT_TRUE(urls.opened().empty());
}

} // namespace
} // namespace game::settings
