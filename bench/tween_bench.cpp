// One frame's tween pass with 1,775 running tweens in 350 sequences: the capacity the game reserves, all of it busy.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace {

using namespace engine;
using namespace engine::tween;

constexpr int kSequences = 350;
// Must match the tweens built per sequence below: move, fade, scale, rotation and added scale. 350
// times 5 is 1750, which leaves 25 loose ones.
constexpr int kTweensPerSequence = 5;
constexpr int kLooseTweens = 1775 - kSequences * kTweensPerSequence;
constexpr float kFrame = 1.0f / 60.0f;

/// A screen full of looping sequences of moves, fades, scales and rotations, as popups, buttons and rewards use them.
class BusyScreen {
public:
    BusyScreen() : engine_(std::make_unique<FakeClock>()) {
        engine_.RegisterScreen("Busy", [](Screen&) {});
        engine_.LoadScreen("Busy");
        TweenManager& tweens = engine_.tweens();
        tweens.SetCapacity(1775, 350);
        // Sized once, before any pointer is taken: the fades keep addresses of elements, and
        // growing the vector later would leave them dangling.
        colors_.resize(kSequences + kLooseTweens, Color::White());
        for (int i = 0; i < kSequences; ++i) {
            DisplayObject& object = engine_.screen()->CreateObject("Item" + std::to_string(i));
            object.SetLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
            Color* color = &colors_[static_cast<size_t>(i)];
            // One pass lasts 0.9 s: move and fade from 0 to 0.5, scale and rotation from 0.5 to
            // 0.9, and the added scale from 0.2 to 0.8 across both parts.
            Sequence& sequence = tweens.NewSequence();
            sequence.Append(tweens.MoveLocal(object, {0, 1, 0}, 0.5f).SetRelative());
            sequence.Join(tweens.FadeAlpha(
                object.handle(), [color] { return *color; }, [color](Color c) { *color = c; }, 0.2f, 0.5f));
            sequence.Append(tweens.Scale(object, 1.2f, 0.4f).SetEase(Ease::OutBack));
            sequence.Join(tweens.RotateLocal(object, 15, 0.4f).SetEase(Ease::InOutSine));
            sequence.Insert(0.2f, tweens.AddScale(object, {0.05f, 0.05f, 0.05f}, 0.6f).SetEase(Ease::InOutQuad));
            // Captures this object, so a BusyScreen must stay where it was built.
            sequence.AppendCallback([this] { ++callbacks_; });
            // Endless loops keep the load constant however many frames are timed, and alternating
            // the loop type covers both ways of starting over.
            sequence.SetLoops(-1, i % 2 == 0 ? LoopType::Yoyo : LoopType::Restart);
        }
        for (int i = 0; i < kLooseTweens; ++i) {
            DisplayObject& object = engine_.screen()->CreateObject("Pulse" + std::to_string(i));
            tweens.Scale(object, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId("loop");
        }
        // Past start-up: every nested tween has read its start.
        for (int i = 0; i < 90; ++i) {
            // 90 frames are 1.5 s, more than one 0.9 s pass.
            tweens.Update(kFrame, kFrame);
        }
    }

    // Updates the tweens alone, without the rest of an engine frame.
    void Frame() { engine_.tweens().Update(kFrame, kFrame); }
    int count() { return engine_.tweens().count(); }
    int callbacks() const { return callbacks_; }

private:
    Engine engine_;
    std::vector<Color> colors_;
    int callbacks_ = 0;
};

void BM_TweenPass1775In350Sequences(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        screen.Frame();
    }
    state.counters["top_level"] = screen.count();
    // Worked out from the constants, 1775, whereas top_level is read from the manager.
    state.counters["tweens"] = kSequences * kTweensPerSequence + kLooseTweens;
    benchmark::DoNotOptimize(screen.callbacks());
}
BENCHMARK(BM_TweenPass1775In350Sequences)->Unit(benchmark::kMicrosecond);

} // namespace
