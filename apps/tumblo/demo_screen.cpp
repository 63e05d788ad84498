/*
 * Builds a peg board out of engine parts and keeps balls flowing through it. BuildDemo sets up
 * gravity, camera, board, counter, goal and button in one pass; after that, play is carried by two
 * components. BallDropper spawns balls for taps, for its own timer and for the button's listener,
 * and BallCounter removes them as they enter the goal's trigger. The two share no state and meet
 * only through the name "Ball(Clone)", which the dropper counts and the goal tests. The "Ball"
 * template has to be registered before the first drop, since balls are spawned by that name.
 */
#include "demo_screen.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/build.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/particle_effect.h"
#include "game/ui/fade.h"

namespace demo {
namespace {

using namespace engine;
namespace physics = engine::physics;
namespace ui = engine::ui;

// The board, in world units: the camera sees 16 units of height, so a portrait screen shows about 7.4 of width.
constexpr float kCameraSize = 8;
// The walls' inner faces, on either side of x = 0: each wall is 0.3 wide and centred 0.15 further
// out, so it covers 3.45 to 3.75.
constexpr float kWallX = 3.45f;
constexpr float kDropHeight = 7.2f;
constexpr float kBallRadius = 0.2f;
constexpr float kPegRadius = 0.17f;
constexpr float kGoalY = -5.4f;
// Limits only the automatic drops; taps and the button can still add balls beyond it.
constexpr int kMaxBalls = 40;
constexpr float kAutoDropSeconds = 0.45f;
constexpr int kBurstBalls = 6;
constexpr float kBurstLockSeconds = 2;

const Color kBallColors[] = {Color::Hex(0xff5fa2), Color::Hex(0xffd84d), Color::Hex(0x5fc8ff), Color::Hex(0xa77bff),
                             Color::Hex(0xff8a3d)};

std::string CountText(int count) {
    return "Balls caught: <color=#FFD84D>" + std::to_string(count) + "</color>";
}

/// Drops balls: one wherever the board is tapped, and one every little while on its own.
class BallDropper : public Behaviour {
public:
    // Keeps the ball's centre 0.4 inside the wall faces: a tap at x = 5 drops at 3.05, where a
    // ball of radius 0.2 starts 0.2 clear of the wall.
    void Drop(float x) {
        const float clamped = std::clamp(x, -kWallX + 0.4f, kWallX - 0.4f);
        screen().Spawn("Ball", nullptr, {clamped, kDropHeight, 0});
    }

    void Update() override {
        Input& input = engine().input();
        // A press on a control is left to that control, so pushing the button does not also drop a
        // ball under the finger.
        if (input.GetMouseButtonDown() && !input.pointerOverControl()) {
            if (const ui::Camera* camera = ui::Camera::Main(screen())) {
                Drop(camera->ScreenToWorldPoint(input.mousePosition()).x);
            }
        }
        untilNext_ -= engine().time().deltaTime;
        // The balls are counted only once the timer has run out. On a full board the timer stays
        // below zero, so the next ball drops in the first update that finds fewer than 40.
        if (untilNext_ <= 0 && screen().FindAll("Ball(Clone)").size() < kMaxBalls) {
            untilNext_ = kAutoDropSeconds;
            Drop(engine().random().Range(-2.8f, 2.8f));
        }
    }

private:
    float untilNext_ = 0;
};

/// The goal area at the bottom: counts the balls that fall in, with a star burst and a punch of the counter.
class BallCounter : public Behaviour {
public:
    explicit BallCounter(Ref<ui::Label> counter) : counter_(counter) {}

    void OnTriggerEnter(DisplayObject& other) override {
        if (other.name() != "Ball(Clone)") {
            return;
        }
        other.SetName("CaughtBall"); // so that nothing counts it twice
        other.Destroy();
        ++count_;
        if (ui::Label* counter = counter_.get()) {
            counter->text = CountText(count_);
            DisplayObject& shown = counter->object();
            // Ending the running punch first lets the new one start from the label's resting
            // scale, so quick catches do not add up.
            punch_.Kill(true);
            punch_ = engine().tweens().PunchScale(shown, {0.35f, 0.35f, 0}, 0.4f).handle();
        }
        DisplayObject& burst = screen().CreateObject("Burst");
        burst.SetPosition({other.position().x, kGoalY + 0.3f, 0});
        burst.SetLocalScale({1.5f, 1.5f, 1});
        auto& effect = burst.AddComponent<ui::ParticleEffect>();
        // The preset replaces the whole settings, so the sprite and the burst size have to be set
        // after it.
        effect.settings = ui::ParticleSettings::Stars();
        effect.settings.sprite = "demo/star";
        effect.settings.burst = 12;
        effect.sortingOrder = 5;
        effect.destroyWhenDone = true;
        effect.Play();
    }

private:
    Ref<ui::Label> counter_;
    int count_ = 0;
    /// The counter's punch, finished at once by the next catch.
    tween::TweenHandle punch_;
};

// Picture and collider share one size, so balls bounce where the box is seen. It gets no rigidbody
// and stays put.
void AddStaticBox(Screen& screen, const char* name, const char* sprite, Vec2 center, Vec2 size) {
    ui::Sprite& picture = ui::CreateSprite(screen, name, sprite, size, center);
    picture.object().AddComponent<physics::BoxCollider>(size);
}

void BuildBoard(Screen& screen, const std::shared_ptr<physics::PhysicsMaterial>& ballMaterial) {
    // Two units more than the view's 16: the walls run from -9 to 9, their ends out of sight.
    const float wallHeight = 2 * kCameraSize + 2;
    AddStaticBox(screen, "WallLeft", "demo/wall", {-kWallX - 0.15f, 0}, {0.3f, wallHeight});
    AddStaticBox(screen, "WallRight", "demo/wall", {kWallX + 0.15f, 0}, {0.3f, wallHeight});
    screen.CreateObject("Floor").AddComponent<physics::EdgeCollider>(
        std::vector<Vec2>{{-kWallX, -6.6f}, {kWallX, -6.6f}});

    // Rows of 7 and 6 pegs in turn, far enough from the walls that no ball sticks in a gap.
    for (int row = 0; row < 8; ++row) {
        const float y = 4.6f - static_cast<float>(row) * 1.05f;
        const int pegs = row % 2 == 0 ? 7 : 6;
        for (int i = 0; i < pegs; ++i) {
            // Centres the row on x = 0: seven pegs run from -2.7 to 2.7, six from -2.25 to 2.25,
            // so neighbouring rows are half a step apart. Two pegs leave 0.9 - 0.34 = 0.56 between
            // them, enough for a ball 0.4 wide.
            const float x = (static_cast<float>(i) - static_cast<float>(pegs - 1) / 2) * 0.9f;
            ui::Sprite& peg = ui::CreateSprite(screen, "Peg", "demo/peg", {2 * kPegRadius, 2 * kPegRadius}, {x, y});
            peg.object().AddComponent<physics::CircleCollider>(kPegRadius);
        }
    }

    // Runs for each ball spawned, after BuildBoard has returned; the captured copy of the pointer
    // keeps the shared material alive.
    screen.RegisterTemplate("Ball", [ballMaterial](DisplayObject& ball) {
        Screen& at = ball.screen();
        ui::Sprite& picture = ball.AddComponent<ui::Sprite>();
        picture.sprite = "demo/ball";
        picture.size = {2 * kBallRadius, 2 * kBallRadius};
        picture.sortingOrder = 2;
        picture.color = kBallColors[at.engine().random().RangeInt(0, static_cast<int>(std::size(kBallColors)))];
        ball.AddComponent<physics::Rigidbody>();
        auto& collider = ball.AddComponent<physics::CircleCollider>(kBallRadius);
        collider.SetSharedMaterial(ballMaterial);
    });
}

/// The drop button: drops a handful, then stays disabled (faded) until they had time to fall.
void BuildBurstButton(DisplayObject& canvas, BallDropper& dropper) {
    ui::Button& button = ui::CreateButton(canvas, "DemoBurst", "demo/button", {620, 230}, {0, 220});
    ui::RectTransform& rect = *button.object().GetComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    // Set again because the anchors have just moved to the bottom centre, and the offset is
    // measured from them.
    rect.SetAnchoredPosition({0, 220});
    auto& group = button.object().AddComponent<ui::OpacityGroup>();
    ui::Label& caption = ui::CreateLabel(button.object(), "Caption", "Drop 6", 84, {600, 200}, {0, 8});

    Ref<ui::Button> self(&button);
    Ref<ui::OpacityGroup> look(&group);
    Ref<ui::Label> text(&caption);
    Ref<BallDropper> drop(&dropper);
    button.onClick.AddPersistentListener([self, look, text, drop] {
        for (int i = 0; i < kBurstBalls && drop; ++i) {
            // Spreads the six balls one unit apart, from -2.5 to 2.5, all within the range Drop
            // allows.
            drop->Drop(-2.5f + static_cast<float>(i));
        }
        self->interactable = false;
        text->text = "Wait…";
        game::ui::Fade(*look.get(), 0.45f, 0.25f);
        self->engine().tweens().DelayedCall(kBurstLockSeconds, [self, look, text] {
            // Two seconds have passed since the click, and the screen's objects may be gone by
            // now.
            if (!self || !look || !text) {
                return;
            }
            self->interactable = true;
            text->text = "Drop 6";
            game::ui::Fade(*look.get(), 1, 0.25f);
        });
    });
    // Touch feedback: the button swells under the finger.
    button.onPointerDown.AddPersistentListener([self] {
        // A locked button gives no feedback.
        if (self && self->IsInteractable()) {
            self->engine().tweens().PunchScale(self->object(), {-0.12f, -0.12f, 0}, 0.3f);
        }
    });
}

void BuildDemo(Screen& screen) {
    screen.System<physics::World>().SetGravity({0, -9.81f});
    ui::CreateCamera(screen, kCameraSize).background = Color::Hex(0x1b2a49);
    auto ballMaterial = std::make_shared<physics::PhysicsMaterial>(0.1f, 0.35f);
    BuildBoard(screen, ballMaterial);

    DisplayObject& canvas = ui::CreateCanvas(screen, "Canvas").object();
    ui::Image& panel = ui::CreateImage(canvas, "CounterPanel", "demo/panel", {1000, 330});
    ui::RectTransform& panelRect = *panel.object().GetComponent<ui::RectTransform>();
    panelRect.anchorMin = panelRect.anchorMax = {0.5f, 1};
    panelRect.SetAnchoredPosition({0, -230});
    ui::Label& title = ui::CreateLabel(panel.object(), "Title", "Tumblo engine demo", 64, {960, 110}, {0, 70});
    title.color = Color::Hex(0xb9fff3);
    ui::Label& counter = ui::CreateLabel(panel.object(), "Counter", CountText(0), 88, {960, 130}, {0, -50});
    screen.engine().tweens().Scale(title.object(), 1.06f, 0.8f).SetLoops(-1, tween::LoopType::Yoyo);

    DisplayObject& goal = screen.CreateObject("Goal");
    goal.SetPosition({0, kGoalY, 0});
    ui::Sprite& goalPicture = goal.AddComponent<ui::Sprite>();
    goalPicture.sprite = "demo/goal";
    goalPicture.size = {2 * kWallX, 1.1f};
    // As a trigger it lets balls in instead of stopping them. It reaches up to -5.0, so a ball is
    // caught when its centre is near -4.8, well above the floor at -6.6.
    goal.AddComponent<physics::BoxCollider>(Vec2{2 * kWallX, 0.8f}).SetTrigger(true);
    goal.AddComponent<BallCounter>(Ref<ui::Label>(&counter));

    auto& dropper = screen.CreateObject("Board").AddComponent<BallDropper>();
    BuildBurstButton(canvas, dropper);
}

} // namespace

void RegisterDemoScreen(engine::Engine& engine) {
    // Only ties the name to the builder; the screen is built when it is loaded by that name, so
    // this call has to come first.
    engine.RegisterScreen(kDemoScreen, BuildDemo);
}

} // namespace demo
