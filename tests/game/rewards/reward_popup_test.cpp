/*
 * Runs the reward popup on a bare engine with a fake clock, away from the game's screens. Each
 * test spawns a copy from a template, starts its animation and steps frames, then reads scale,
 * opacity, rotation, text or picture off the copy's named children. A popup can remove itself or
 * go with its parent, so the fixture holds it through a handle that can be asked whether it is
 * still alive. The moments checked rest on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"
#include "game/data/reward_kinds.h"
#include "game/rewards/reward_popup.h"

namespace game::rewards {
namespace {

using RewardType = Data::RewardType;

class RewardPopups : public ::testing::Test {
protected:
    // The template is registered while the screen is being built, so `LoadScreen` has to run
    // before the first `Spawn`.
    RewardPopups() : engine(std::make_unique<engine::FakeClock>()) {
        engine.RegisterScreen("Test", [](engine::Screen& screen) {
            screen.RegisterTemplate("RewardPopup", [](engine::DisplayObject& copy) {
                BuildWorldRewardPopup(copy, RewardPopupLook{"popup/flare", 1.0f, 0.6f, 0.3f, 30});
            });
        });
        engine.LoadScreen("Test");
    }

    // Overwrites `handle`, so `Part`, `Label` and `Alpha` speak of the copy spawned last. They
    // look through the handle at each call and may only be used while that copy lives.
    RewardPopup& Spawn(engine::DisplayObject* parent = nullptr) {
        engine::DisplayObject& copy = engine.screen()->Spawn("RewardPopup", parent, {1, 2, 0});
        handle = copy.handle();
        return *copy.GetComponent<RewardPopup>();
    }
    engine::DisplayObject& Part(const char* name) { return *handle->FindChild(name); }
    engine::ui::Label& Label() {
        return *Part("RewardValue").FindChild("RewardValueText")->GetComponent<engine::ui::Label>();
    }
    float Alpha(const char* name) { return Part(name).GetComponent<engine::ui::OpacityGroup>()->alpha; }

    engine::Engine engine;
    engine::ObjectHandle handle;
};

// `what` becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
struct LabelCase {
    const char* what;
    float amount;
    RewardType type;
    const char* text;
    engine::Color color;
};

class RewardPopupLabels : public RewardPopups, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(RewardPopupLabels, write_plus_the_amount_in_the_general_format_in_the_kind_colour) {
    RewardPopup& popup = Spawn();
    popup.Animation(true, GetParam().amount, GetParam().type, false, 1.0f, 0.3f, false, {});
    EXPECT_EQ(Label().text, GetParam().text);
    EXPECT_EQ(Label().color, GetParam().color);
    // The shadow copy says the same.
    EXPECT_EQ(Label().object().children().front()->GetComponent<engine::ui::Label>()->text, GetParam().text);
}

// The general format keeps seven significant digits: 1500 and 0.25 are written as they are, while
// 12345678 has eight digits and turns into 1.234568E+07, its last digit rounded up from 67 to 8.
// Kinds without a colour of their own are expected in the template's white.
INSTANTIATE_TEST_SUITE_P(
    RewardPopups, RewardPopupLabels,
    ::testing::Values(LabelCase{"soft", 1500, RewardType::SoftCurrency, "+1500", {1.0f, 0.7882354f, 0.01960784f, 1.0f}},
                      LabelCase{"hard", 0.25f, RewardType::HardCurrency, "+0.25", {0.0f, 0.8862746f, 0.1058824f, 1.0f}},
                      LabelCase{"balls", 5, RewardType::Balls, "+5", {0.8784314f, 0.0f, 0.6509804f, 1.0f}},
                      LabelCase{"fruit", 1, RewardType::Fruit, "+1", {0.8862745f, 0.0f, 0.2113373f, 1.0f}},
                      LabelCase{"keys_keep_the_template_colour", 0.5f, RewardType::Keys, "+0.5",
                                engine::Color::White()},
                      LabelCase{"soft_to_hard_keeps_it_too", 3, RewardType::SoftToHard, "+3", engine::Color::White()},
                      LabelCase{"large_amounts_go_scientific",
                                12345678,
                                RewardType::SoftCurrency,
                                "+1.234568E+07",
                                {1.0f, 0.7882354f, 0.01960784f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.what); });

// The times add up from the start: 30 frames to the flare's full size, 49 to just before the
// label's peak, 62 (about 1.03 s) with the flare gone, 98 (about 1.63 s) with the label still
// showing, and 104 (about 1.73 s) with the popup removed. A change to one step shifts all the
// later ones.
TEST_F(RewardPopups, label_and_flare_follow_their_timelines_and_the_popup_removes_itself) {
    RewardPopup& popup = Spawn();
    popup.Animation(true, 10, RewardType::Balls, true, 70.0f, 0.5f, false, {});
    EXPECT_EQ(Part("SmallLight").localScale().x, 0.0f);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(Part("SmallLight").localScale().x, 70.0f, 1e-3);
    EXPECT_NEAR(Alpha("SmallLight"), 1.0f, 1e-5);
    EXPECT_NEAR(Part("SmallLight").rotation(), 50.0f, 1e-3);
    engine.RunFrames(19); // 0.817 s, just before the label's peak at 0.83 s
    EXPECT_NEAR(Part("RewardValue").localScale().x, 49.0f, 0.05);
    engine.RunFrames(13);
    EXPECT_EQ(Part("SmallLight").localScale().x, 0.0f);
    // The flare shrinks away without turning further: its angle is still the 50 degrees it had at
    // full size.
    EXPECT_NEAR(Part("SmallLight").rotation(), 50.0f, 1e-3);
    engine.RunSeconds(0.6);
    EXPECT_TRUE(handle.alive());
    EXPECT_GT(Part("RewardValue").localScale().x, 0.0f);
    engine.RunSeconds(0.1);
    EXPECT_FALSE(handle.alive());
}

TEST_F(RewardPopups, nothing_shows_without_value_light_or_icon_and_the_copy_stays) {
    RewardPopup& popup = Spawn();
    popup.Animation(false, 0, RewardType::Balls, false, 12.0f, 0.3f, false, {});
    EXPECT_FALSE(Label().object().activeSelf());
    engine.RunSeconds(3.0);
    // Without an amount to show the copy does not remove itself, even after three seconds. This
    // has to stop the test on failure, as the lines below look inside the copy.
    ASSERT_TRUE(handle.alive());
    EXPECT_EQ(Part("SmallLight").localScale().x, 0.0f);
    EXPECT_EQ(Part("Icon").localScale().x, 0.0f);
    EXPECT_EQ(Alpha("Icon"), 0.0f);
}

TEST_F(RewardPopups, icon_plays_its_picture_and_can_play_again_on_the_same_copy) {
    RewardPopup& popup = Spawn();
    popup.Animation(false, 0, RewardType::SoftCurrency, true, 3.5f, 0.3f, true, "icons/fruit_kiwi");
    EXPECT_EQ(Part("Icon").GetComponent<engine::ui::Sprite>()->sprite, "icons/fruit_kiwi");
    // 29 frames are about 0.483 s, and the 31 after them complete one second, by which time the
    // icon is back to nothing.
    engine.RunFrames(29); // just before the peak at 0.498 s
    EXPECT_NEAR(Part("Icon").localScale().x, 3.5f, 0.01);
    EXPECT_NEAR(Alpha("Icon"), 1.0f, 0.01);
    engine.RunFrames(31);
    EXPECT_EQ(Part("Icon").localScale().x, 0.0f);
    // The second run must start from the beginning: after the same 29 frames the icon has the same
    // size again, now with the other picture.
    popup.Animation(false, 0, RewardType::SoftCurrency, true, 3.5f, 0.3f, true, "icons/fruit_plum");
    engine.RunFrames(29);
    EXPECT_EQ(Part("Icon").GetComponent<engine::ui::Sprite>()->sprite, "icons/fruit_plum");
    EXPECT_NEAR(Part("Icon").localScale().x, 3.5f, 0.01);
    EXPECT_TRUE(handle.alive());
}

TEST_F(RewardPopups, a_popup_removed_with_its_parent_mid_way_is_skipped_quietly) {
    engine::DisplayObject& parent = engine.screen()->CreateObject("Panel");
    Spawn(&parent).Animation(true, 3, RewardType::Keys, true, 2.0f, 0.3f, true, "icons/key");
    engine.RunSeconds(0.2);
    // Captured only from here, so the log holds what the removal and the following two seconds
    // cause. The popup is 0.2 s into its animation, with label, flare and icon all under way.
    engine::LogCapture log;
    parent.Destroy();
    engine.RunSeconds(2.0);
    EXPECT_FALSE(handle.alive());
    EXPECT_EQ(engine.tweens().count(), 0) << "its timelines end without it";
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace game::rewards
