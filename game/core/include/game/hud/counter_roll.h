#pragma once

#include <functional>
#include <string>

#include "engine/core/display_object.h"
#include "engine/ui/label.h"

namespace game {

/// A counter's number rolls to its new value instead of jumping there. Only what is drawn rolls: the label's text
/// holds the new value at once, as the game's state does.
class CounterRoll : public engine::Behaviour {
public:
    using Format = std::function<std::string(double)>;
    static constexpr float kSeconds = 0.4f;

    explicit CounterRoll(Format format) : format_(std::move(format)) {}

    /// From the value drawn now (the last one asked for, at first) to `value`.
    void Awake() override { label_ = object().GetComponent<engine::ui::Label>(); }
    void RollTo(double value);
    /// Stops where it is; the label then shows its own text.
    void Stop() { elapsed_ = kSeconds; }
    void Update() override;

private:
    Format format_;
    engine::Ref<engine::ui::Label> label_;
    double from_ = 0;
    double to_ = 0;
    float elapsed_ = kSeconds;
    bool started_ = false;
};

} // namespace game
