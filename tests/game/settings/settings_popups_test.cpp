/*
 * Tests the consent, settings and rules popups, and the links they open, on the complete board
 * screen. A test chooses the player state, calls Open() to build the screen, presses controls by
 * name, runs the engine's time forward and then reads scale, position, alpha or player data. The
 * popups meet in one shared state, the main object's gameInnactive: while it is set, throws spend
 * no ball and the board's controls are off. Popup motions take engine time, so a wait follows a
 * press before the finished state is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/click.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/app/screens.h"
#include "game/board/game.h"
#include "game/data/reward_kinds.h"
#include "game/hud/main.h"
#include "game/settings/gdpr_popup.h"
#include "game/settings/links.h"
#include "game/settings/rules_popup.h"
#include "game/settings/settings_popup.h"
#include "game/tutorial/tuto_tumblo.h"
#include "support/parts_fixture.h"

namespace game::settings {
namespace {

using engine::ui::Click;
using engine::ui::ClickResult;
using RewardType = Data::RewardType;

constexpr const char* kPrivacyPage = "https://www.tumblobingo-games.com/privacy-policy/";
constexpr const char* kTermsPage = "https://www.tumblobingo-games.com/terms-conditions/";

// The test only builds addresses and opens none, so the first constructor argument can be null.
TEST(Links, the_contact_mail_carries_the_id_right_after_tq_and_the_pages_their_paths) {
    engine::platform::LinkSettings settings;
    settings.pagesAddress = "https://example.com";
    settings.contactEmail = "help@example.com";
    const Links links(nullptr, settings);
    // In the encoded body %0A is a line break, %20 a space and %3A a colon, so the mail ends in
    // "ID: TQ123456" with nothing between the letters and the number.
    EXPECT_EQ(links.ContactMailUrl(123456),
              "mailto:help@example.com?subject=Tumblo%20Bingo%20Contact&body=%0A%0APlease%20keep%20this%20ID%20so%20"
              "we%20can%20assist%20you%20more%20efficiently.%20ID%3A%20TQ123456");
    EXPECT_EQ(links.PrivacyPageUrl(), "https://example.com/privacy-policy/");
    EXPECT_EQ(links.TermsPageUrl(), "https://example.com/terms-conditions/");
}

/// The board screen as the game builds it, with the shipped content and settings.
class BoardPopups : public game::testing::PartsFixture {
protected:
    // The screen is not opened here: each test calls Open() itself, after it has set up the player
    // it needs.
    BoardPopups() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        powerUpsContent = game::testing::ShippedPowerUps();
        UseParts(BoardScreenParts());
    }

    Main& main() { return *built.main; }
    // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper: the
    // test that called it goes on.
    void Press(const std::string& control) { ASSERT_EQ(Click(screen(), control), ClickResult::Clicked) << control; }
    // The name must belong to an object with a button, as neither lookup is checked.
    bool Interactable(const std::string& name) {
        return screen().Find(name)->GetComponent<engine::ui::Button>()->IsInteractable();
    }
    std::string Text(const std::string& label) { return screen().Find(label)->GetComponent<engine::ui::Label>()->text; }
    // Use this and ConsentAlpha() only after Open(), which gives the test its popup.
    engine::DisplayObject& ConsentPanel() { return *built.gdprPopup->gdprPopup.get(); }
    float ConsentAlpha() { return built.gdprPopup->gdprPopupCanvasGroup->alpha; }
    std::vector<std::string> Opened() { return urls.opened(); }
};

TEST_F(BoardPopups, a_new_player_meets_the_consent_popup_which_holds_the_screen) {
    Open();
    engine.RunSeconds(2);
    EXPECT_TRUE(ConsentPanel().activeInHierarchy());
    EXPECT_FLOAT_EQ(ConsentAlpha(), 1);
    EXPECT_TRUE(main().gameInnactive);
    for (const char* control : {"ShopPopupOpen", "LoadingActivate Island", "SettingsPopupOpen", "RulesPopupOpenGrid"}) {
        EXPECT_FALSE(Interactable(control)) << control;
    }
    // A throw made in code, not by a tap, is refused as well: the 50 balls of a new player stay
    // 50.
    built.game->ThrowBall();
    EXPECT_EQ(playerData.BallsNumber(), 50);
    EXPECT_FALSE(built.tutoTumblo->started());
    EXPECT_FLOAT_EQ(built.tutoTumblo->fingerCanvasGroup->alpha, 0);
}

TEST_F(BoardPopups, accepting_fades_the_popup_out_records_the_consent_in_both_places_and_starts_the_tutorial) {
    Open();
    Press("GdprClose");
    // The three waits close in on the end of the fade: at 0.35 s the alpha is between 0.2 and 0.8,
    // at 0.65 s the panel is still active, and at 0.75 s it is gone and the consent is recorded.
    engine.RunSeconds(0.35);
    EXPECT_GT(ConsentAlpha(), 0.2f);
    EXPECT_LT(ConsentAlpha(), 0.8f);
    EXPECT_FALSE(playerData.Gdpr()) << "recorded once the fade is over";
    engine.RunSeconds(0.3);
    EXPECT_TRUE(ConsentPanel().activeInHierarchy());
    engine.RunSeconds(0.1);
    EXPECT_FALSE(ConsentPanel().activeInHierarchy());
    EXPECT_TRUE(playerData.Gdpr());
    EXPECT_TRUE(ads.consent);
    // Step 0 of the tutorial: throws allowed, the other controls off.
    EXPECT_TRUE(built.tutoTumblo->started());
    EXPECT_EQ(playerData.TutoStep(), 0);
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_FALSE(Interactable("ShopPopupOpen"));
    // The screen is free again, so this throw does spend a ball: 50 becomes 49.
    built.game->ThrowBall();
    EXPECT_EQ(playerData.BallsNumber(), 49);
}

// Taps during the fade reach nothing; even a second accept would start the tutorial only once.
TEST_F(BoardPopups, a_second_accept_during_the_fade_changes_nothing) {
    Open();
    Press("GdprClose");
    engine.RunSeconds(0.2);
    EXPECT_EQ(Click(screen(), "GdprClose"), ClickResult::NotInteractable);
    // The button refuses the second tap, so the handler is called directly to show that it can
    // bear a repeated call by itself.
    built.gdprPopup->GdprClose();
    engine.RunSeconds(2.5);
    EXPECT_EQ(FingerPulses(), 1) << "one finger, one pulse";
}

TEST_F(BoardPopups, accepting_starts_no_tutorial_for_a_player_who_finished_it) {
    SeedReturningPlayer();
    // This has to follow the seeding, which records the consent. The tutorial stays finished, so
    // the popup appears but no finger does afterwards.
    playerData.ChangeGdpr(false); // the ad network had lost the consent at the last start
    Open();
    EXPECT_TRUE(main().gameInnactive);
    Press("GdprClose");
    engine.RunSeconds(2);
    EXPECT_TRUE(playerData.Gdpr());
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_TRUE(Interactable("ShopPopupOpen"));
    EXPECT_FALSE(built.tutoTumblo->finger->activeSelf());
}

TEST_F(BoardPopups, a_player_who_accepted_before_plays_at_once) {
    SeedReturningPlayer();
    Open();
    engine.RunSeconds(1);
    EXPECT_FALSE(ConsentPanel().activeInHierarchy());
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_TRUE(Interactable("SettingsPopupOpen"));
}

TEST_F(BoardPopups, the_pages_open_from_the_consent_popup_and_from_the_settings_and_the_mail_carries_the_id) {
    Open();
    Press("Privacy");
    Press("Terms");
    EXPECT_EQ(Opened(), (std::vector<std::string>{kPrivacyPage, kTermsPage}));
    EXPECT_TRUE(ConsentPanel().activeInHierarchy()) << "reading the pages accepts nothing";
    EXPECT_FALSE(playerData.Gdpr());

    // The second half uses a new screen with a returning player, while the list of opened
    // addresses carries on: two from the consent popup and three from the settings make five.
    SeedReturningPlayer();
    playerData.SetUserId(123456);
    Open();
    Press("SettingsPopupOpen");
    // Lets the popup finish growing before its own controls are pressed.
    engine.RunSeconds(0.6);
    Press("Privacy");
    Press("Terms");
    Press("Contact");
    ASSERT_EQ(Opened().size(), 5u);
    EXPECT_EQ(Opened()[2], kPrivacyPage);
    EXPECT_EQ(Opened()[3], kTermsPage);
    EXPECT_EQ(Opened()[4],
              "mailto:" + links.contactEmail +
                  "?subject=Tumblo%20Bingo%20Contact&body=%0A%0APlease%20keep%20this%20ID%20so%20we%20can%20"
                  "assist%20you%20more%20efficiently.%20ID%3A%20TQ123456");
}

TEST_F(BoardPopups, the_settings_grow_from_the_gear_and_hold_the_screen_while_open) {
    SeedReturningPlayer();
    Open();
    SettingsPopup& popup = *built.settingsPopup;
    EXPECT_FLOAT_EQ(popup.object().localScale().x, 0);
    Press("SettingsPopupOpen");
    // No frame has run since the press, so the popup still stands at its starting place; 0.6 s
    // later it has full size at the final one. Closing takes it all the way back.
    EXPECT_EQ(popup.object().position(), popup.motion.openPosition->position());
    EXPECT_TRUE(main().gameInnactive);
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(popup.object().localScale().x, 1);
    EXPECT_EQ(popup.object().position(), popup.motion.finalPosition->position());
    Press("SettingsPopupClose");
    engine.RunSeconds(0.6);
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_FLOAT_EQ(popup.object().localScale().x, 0);
    EXPECT_EQ(popup.object().position(), popup.motion.openPosition->position());
}

// The reset asks for a second tap; then it clears the player state, and the ad network's consent with it, and the
// game starts afresh from the start-up screen: nothing of the old progress stays on the screen to mix with the new.
TEST_F(BoardPopups, reset_clears_the_player_on_a_second_tap_and_starts_the_game_afresh) {
    // The reset leads to a screen named "Init", so one with a single plain object is registered
    // for it to load.
    engine.RegisterScreen("Init", [](engine::Screen& screen) { screen.CreateObject("StartUp"); });
    SeedReturningPlayer();
    playerData.SetUserId(77);
    ads.consent = true;
    Open();
    // Gives the player progress that can be lost: the balance is 2500 until the second tap.
    main().UpdateIndicators(RewardType::SoftCurrency, 2500);
    Press("SettingsPopupOpen");
    engine.RunSeconds(0.6);

    Press("Reset");
    EXPECT_EQ(Text("ResetText"), SettingsPopup::kResetConfirmCaption);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 2500) << "one tap clears nothing";
    // A screen change shows only once a frame has run, so this frame would reveal one that the
    // first tap had wrongly asked for.
    engine.RunFrames(1);
    EXPECT_EQ(screen().name(), "Tumblo");
    Press("Reset");
    // The player state and the screen are checked after the same frame. The values are those of a
    // new player: 50 balls, tutorial step 0, no id and no consent.
    engine.RunFrames(1);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 0);
    EXPECT_EQ(playerData.BallsNumber(), 50);
    EXPECT_FALSE(playerData.Gdpr());
    EXPECT_EQ(playerData.TutoStep(), 0);
    EXPECT_EQ(playerData.UserID(), 0);
    EXPECT_FALSE(ads.consent);
    EXPECT_EQ(screen().name(), "Init") << "the old board goes with the frame that clears the player";
}

TEST_F(BoardPopups, the_reset_forgets_its_first_tap_after_a_few_seconds_or_when_the_popup_closes) {
    SeedReturningPlayer();
    playerData.ChangeCurrencyValue(RewardType::SoftCurrency, 300);
    Open();
    Press("SettingsPopupOpen");
    engine.RunSeconds(0.6);
    Press("Reset");
    // Runs 0.1 s past the time allowed for the second tap, and the caption returns to its first
    // text.
    engine.RunSeconds(SettingsPopup::kResetConfirmSeconds + 0.1);
    EXPECT_EQ(Text("ResetText"), SettingsPopup::kResetCaption);
    // This counts as a first tap again, so it clears nothing but arms the reset once more, which
    // gives the closing below something to forget.
    Press("Reset");
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 300);

    Press("SettingsPopupClose");
    engine.RunSeconds(0.6);
    Press("SettingsPopupOpen");
    engine.RunSeconds(0.6);
    // Had the armed state outlived the closing, this tap would be the second and would clear the
    // 300. Instead it only arms the reset.
    Press("Reset");
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 300);
    EXPECT_TRUE(built.settingsPopup->ResetArmed());
}

// Each way in starts from its own place and glides to the middle; the close only shrinks and fades.
TEST_F(BoardPopups, the_rules_come_from_the_control_that_opened_them_and_close_where_they_stand) {
    SeedReturningPlayer();
    Open();
    RulesPopup& rules = *built.rulesPopup;
    // Each row pairs a control with a pointer to the RulesPopup member that holds its starting
    // place, so rules.*way.from reads that handle from the popup under test.
    const struct {
        const char* control;
        engine::ObjectHandle RulesPopup::*from;
    } ways[] = {
        {"RulesPopupOpenBingoBall", &RulesPopup::openPositionBingoBall},
        {"RulesPopupOpenGrid", &RulesPopup::openPositionGrid},
    };
    // The second round begins with the popup left at its final position by the first, so it also
    // shows that opening moves the popup to the new starting place.
    for (const auto& way : ways) {
        Press(way.control);
        EXPECT_EQ(rules.object().position(), (rules.*way.from)->position()) << way.control;
        EXPECT_TRUE(main().gameInnactive);
        engine.RunSeconds(0.6);
        EXPECT_EQ(rules.object().position(), rules.finalPosition->position()) << way.control;
        EXPECT_FLOAT_EQ(rules.rulesPopupCanvasGroup->alpha, 1);
        Press("RulesPopupClose");
        engine.RunSeconds(0.6);
        // The position is still the final one after closing, unlike the settings popup, which
        // returns to where it came from.
        EXPECT_EQ(rules.object().position(), rules.finalPosition->position()) << way.control;
        EXPECT_FLOAT_EQ(rules.object().localScale().x, 0);
        EXPECT_FLOAT_EQ(rules.rulesPopupCanvasGroup->alpha, 0);
        EXPECT_FALSE(main().gameInnactive);
    }
}

// Closing the rules opened from the settings goes back to the settings, which still hold the screen.
TEST_F(BoardPopups, the_rules_opened_from_the_settings_leave_the_screen_held_by_them) {
    SeedReturningPlayer();
    Open();
    Press("SettingsPopupOpen");
    engine.RunSeconds(0.6);
    // Now two popups hold the screen at once, and closing the upper one must not release it for
    // the other.
    Press("RulesPopupOpenSettings");
    EXPECT_EQ(built.rulesPopup->object().position(), built.rulesPopup->openPositionSettings->position());
    engine.RunSeconds(0.6);
    Press("RulesPopupClose");
    engine.RunSeconds(0.6);
    EXPECT_TRUE(main().gameInnactive);
    EXPECT_FALSE(Interactable("ShopPopupOpen"));
    // The throw is refused while the settings are open, so the count stays at 50.
    built.game->ThrowBall();
    EXPECT_EQ(playerData.BallsNumber(), 50);
    Press("SettingsPopupClose");
    engine.RunSeconds(0.6);
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_TRUE(Interactable("ShopPopupOpen"));
}

} // namespace
} // namespace game::settings
