/*
 * Tests how a button sways, breathes, fades when disabled and answers hover and press, and at the
 * end how ButtonOnOff switches its picture. Show registers a builder that creates the button with
 * its animation, loads the screen and runs one frame; the tests then step time, flip interactable
 * or invoke the pointer events directly, and read rotation, scale and alpha. Breath, hover and
 * press all act on the same scale, so a check of one has to allow for the others.
 */
#include "game/ui/button_do_animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/build.h"

namespace game::ui {
namespace {

using engine::ui::Button;

// One button on a canvas, with the animation its layout would give it.
class ButtonDoAnimationTest : public ::testing::Test {
protected:
    ButtonDoAnimationTest() : engine(std::make_unique<engine::FakeClock>()) { engine.SetScreenSize({1242, 2688}); }

    // Passes idle to both of the animation's flags, so idle motion is all on or all off.
    // interactable is set before the component is added, so the animation starts with the state
    // under test. Until the builder has run, button and animation are null.
    void Show(bool interactable, bool idle = true) {
        engine.RegisterScreen("Test", [this, interactable, idle](engine::Screen& screen) {
            engine::DisplayObject& canvas = engine::ui::CreateCanvas(screen, "Canvas").object();
            button = &engine::ui::CreateButton(canvas, "Play", "hud/button_pill", {300, 150});
            button->interactable = interactable;
            animation = &button->object().AddComponent<ButtonDoAnimation>(idle, idle);
        });
        engine.LoadScreen("Test");
        engine.RunFrames(1);
    }
    engine::DisplayObject& Visual() { return button->object(); }
    float Alpha() { return animation->canvasGroup->alpha; }

    engine::Engine engine;
    Button* button = nullptr;
    ButtonDoAnimation* animation = nullptr;
};

TEST_F(ButtonDoAnimationTest, a_button_created_enabled_sways_and_breathes_from_its_first_frame) {
    Show(true);
    // The sway takes 1 s from -2.5 to +2.5 degrees and so crosses 0 at 0.5 s, while one breath
    // rises to 1.05 and falls back to 1 within the same second.
    engine.RunSeconds(0.5);
    EXPECT_NEAR(Visual().localRotation(), 0, 0.5) << "half way from -2.5 to +2.5 degrees";
    EXPECT_NEAR(Visual().localScale().x, 1.05, 0.01) << "breathed in";
    engine.RunSeconds(0.5);
    EXPECT_NEAR(Visual().localRotation(), 2.5, 0.05);
    EXPECT_NEAR(Visual().localScale().x, 1, 0.01) << "breathed out";
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(ButtonDoAnimationTest, a_button_created_disabled_fades_to_half_and_keeps_still) {
    Show(false);
    engine.RunSeconds(0.3);
    EXPECT_NEAR(Alpha(), ButtonDoAnimation::kDisabledAlpha, 1e-4);
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(Visual().localRotation(), 0);
    EXPECT_FLOAT_EQ(Visual().localScale().x, 1);
}

// Switches the button off as it starts, after the button's own animation started: a screen locked at once by a
// popup or a tutorial, in its first frame.
class LockAtStart final : public engine::Behaviour {
public:
    explicit LockAtStart(Button& button) : button_(button) {}
    void Start() override { button_.interactable = false; }

private:
    Button& button_;
};

TEST_F(ButtonDoAnimationTest, a_button_locked_in_the_first_frame_after_its_animation_started_looks_locked) {
    // Built here instead of through Show because a second object is needed, and it is created
    // after the button so that its Start follows the animation's. The other way round, the
    // animation would find a button already disabled, as in the test before.
    engine.RegisterScreen("Test", [this](engine::Screen& screen) {
        engine::DisplayObject& canvas = engine::ui::CreateCanvas(screen, "Canvas").object();
        button = &engine::ui::CreateButton(canvas, "Play", "hud/button_pill", {300, 150});
        animation = &button->object().AddComponent<ButtonDoAnimation>();
        screen.CreateObject("Tutorial").AddComponent<LockAtStart>(*button);
    });
    engine.LoadScreen("Test");
    // Late enough for the 0.3 s fade, and 0.3 s into a second sway, where a loop left running
    // would show in both angle and scale.
    engine.RunSeconds(1.3);
    EXPECT_NEAR(Alpha(), ButtonDoAnimation::kDisabledAlpha, 1e-4);
    EXPECT_FLOAT_EQ(Visual().localRotation(), 0) << "no sway";
    EXPECT_FLOAT_EQ(Visual().localScale().x, 1) << "no breath";
    button->interactable = true;
    engine.RunSeconds(0.5);
    EXPECT_NEAR(Alpha(), 1, 1e-4) << "freed, it lights up again";
    EXPECT_NE(Visual().localRotation(), 0) << "and sways";
}

TEST_F(ButtonDoAnimationTest, disabled_under_the_pointer_it_shrinks_back_fades_and_stops_then_swells_again) {
    Show(true);
    engine.RunSeconds(1); // a whole sway: back at the loop's turning point, breath out
    button->onPointerEnter.Invoke();
    engine.RunSeconds(0.3);
    EXPECT_GT(Visual().localScale().x, 1.2) << "swollen by the hover";

    button->interactable = false;
    engine.RunSeconds(0.3);
    EXPECT_NEAR(Alpha(), ButtonDoAnimation::kDisabledAlpha, 1e-4);
    EXPECT_NEAR(Visual().localScale().x, 1, 1e-3) << "the hover's swell is taken back";
    EXPECT_FLOAT_EQ(Visual().localRotation(), 0);
    engine.RunSeconds(0.7);
    EXPECT_FLOAT_EQ(Visual().localRotation(), 0) << "no sway while disabled";
    button->onPointerDown.Invoke();
    engine.RunSeconds(0.1);
    EXPECT_NEAR(Visual().localScale().x, 1, 1e-3) << "a disabled button plays no press";

    // onPointerEnter is not invoked again: the swell below has to come from the animation knowing,
    // through the disabled time, that the pointer is still over the button.
    button->interactable = true; // still under the pointer
    engine.RunSeconds(0.3);
    EXPECT_NEAR(Alpha(), 1, 1e-4);
    EXPECT_GT(Visual().localScale().x, 1.2);
}

TEST_F(ButtonDoAnimationTest, without_idle_motion_enabling_and_disabling_only_fade) {
    Show(true, false);
    EXPECT_FALSE(animation->loopSequence.alive());
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(Visual().localRotation(), 0);
    EXPECT_FLOAT_EQ(Visual().localScale().x, 1);
    button->interactable = false;
    engine.RunSeconds(0.3);
    EXPECT_NEAR(Alpha(), ButtonDoAnimation::kDisabledAlpha, 1e-4);
    EXPECT_FLOAT_EQ(Visual().localScale().x, 1);
}

TEST_F(ButtonDoAnimationTest, a_press_squeezes_by_three_quarters_and_bounces_back_within_half_a_second) {
    Show(true, false);
    // With the idle loop off the press alone moves the scale: 1 - 0.75 = 0.25 at its deepest after
    // 0.25 s, then back to 1 by 0.51 s, just past the half second.
    button->onPointerDown.Invoke();
    engine.RunSeconds(0.25);
    EXPECT_NEAR(Visual().localScale().x, 0.25, 1e-3);
    engine.RunSeconds(0.26);
    EXPECT_NEAR(Visual().localScale().x, 1, 1e-3);
}

TEST(ButtonOnOff, switching_twice_shows_the_first_picture_again) {
    engine::Engine engine(std::make_unique<engine::FakeClock>());
    engine.RegisterScreen("Test", [](engine::Screen& screen) {
        engine::DisplayObject& canvas = engine::ui::CreateCanvas(screen, "Canvas").object();
        engine::ui::Image& image = engine::ui::CreateImage(canvas, "Sound", "icons/sound_on", {100, 100});
        auto& toggle = image.object().AddComponent<ButtonOnOff>();
        // The toggle is given the image on its own object, which already shows spriteOn, in step
        // with a state that begins as on.
        toggle.image = &image;
        toggle.spriteOn = "icons/sound_on";
        toggle.spriteOff = "icons/sound_off";
    });
    engine.LoadScreen("Test");
    engine.RunFrames(1);
    auto* toggle = engine.screen()->Find("Sound")->GetComponent<ButtonOnOff>();
    toggle->SwitchState();
    EXPECT_EQ(toggle->image->sprite, "icons/sound_off");
    toggle->SwitchState();
    EXPECT_EQ(toggle->image->sprite, "icons/sound_on");
    EXPECT_TRUE(toggle->state);
}

} // namespace
} // namespace game::ui
