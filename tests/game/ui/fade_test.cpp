/*
 * Runs Fade on an opacity group and on an image under one canvas, then reads the alpha after a
 * counted number of frames.
 */
#include "game/ui/fade.h"

#include "engine/tween/tween_manager.h"
#include "engine/ui/build.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using game::ui::Fade;

namespace {

class FadeTest : public UiTest {
protected:
    void SetUp() override {
        Show([this](Screen& screen) {
            DisplayObject& canvas = CreateCanvas(screen, "Canvas").object();
            image = &CreateImage(canvas, "Icon", "icon", {100, 100});
            group = &image->object().AddComponent<OpacityGroup>();
        });
    }
    Image* image = nullptr;
    OpacityGroup* group = nullptr;
};

TEST_F(FadeTest, group_alpha_follows_the_default_ease) {
    Fade(*group, 0, 1);
    engine.RunFrames(30);
    // Out-quad at half time: 1 − 0.75.
    EXPECT_NEAR(group->alpha, 0.25f, 1e-3f);
    // With the 30 before, 61 frames: one past the 60 a fade of 1 lasts, so the end value has been
    // written.
    engine.RunFrames(31);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(FadeTest, graphic_fade_writes_only_the_alpha) {
    image->color = Color::Hex(0x336699, 1);
    Fade(*image, 0, 1);
    engine.RunFrames(30);
    // A fade that wrote back a whole stored colour would bring 0x336699 back here.
    image->color = Color::Hex(0xff0000, image->color.a); // a change made elsewhere during the fade
    engine.RunFrames(31);
    EXPECT_EQ(image->color, Color::Hex(0xff0000, 0));
}

TEST_F(FadeTest, fade_of_a_removed_object_stops_without_touching_it) {
    // A fade of 2 lasts 120 frames and 12 are run, so the count can't reach zero by its natural
    // end.
    Fade(*image, 0, 2);
    engine.RunFrames(10);
    image->object().Destroy();
    engine.RunFrames(2); // ASan would catch a write to the gone component
    EXPECT_EQ(engine.tweens().count(), 0) << "the fade stops with its object, long before its end";
}

} // namespace
