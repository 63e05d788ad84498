/*
 * Builds the legs of a punch or a shake and plays them back as offsets from a vector value. The
 * path functions run first and return a list of legs; the constructor adds up their durations to
 * get the tween's length. Startup then stores the start value, and each Apply turns the current
 * position into an offset and writes start plus offset. No pass builds on the value written by the
 * one before, so skipped or uneven frames add no drift.
 */
#include "engine/tween/vibration_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine::tween {
namespace {

// Far more legs than frames could show; the bound keeps the leg count and the sums of lengths in range.
constexpr float kMostSegments = 1000;

int SegmentCount(int vibrato, float duration) {
    const float wanted = static_cast<float>(vibrato) * duration;
    // Capped while still a float, because casting a float too large for int is undefined. Vibrato
    // 10 over 0.55 seconds wants 5.5 and gives 5 legs; over 0.1 seconds it wants 1 and gives 2.
    return static_cast<int>(wanted >= 2 ? std::min(wanted, kMostSegments) : 2); // NaN gives 2 as well
}

/// Lengths growing with the index and summing to the duration: quick at first, slow at the end.
float GrowingLength(int index, int count, float duration) {
    // Four legs over 1 second divide by 20 and last 0.1, 0.2, 0.3 and 0.4 seconds.
    return 2 * duration * static_cast<float>(index + 1) / static_cast<float>(count * (count + 1));
}

} // namespace

std::vector<VibrationTween::Segment> VibrationTween::PunchPath(Vec3 direction, float duration, int vibrato,
                                                               float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int count = SegmentCount(vibrato, duration);
    const float strength = direction.Length();
    // A zero direction cannot be normalised; the zero vector avoids the division and keeps every
    // leg at the start.
    const Vec3 unit = strength > 0 ? direction * (1 / strength) : Vec3{};
    std::vector<Segment> path;
    path.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float shrunk = strength - static_cast<float>(i) * strength / static_cast<float>(count);
        Vec3 offset{};
        if (i == 0) {
            offset = direction;
        } else if (i < count - 1) {
            // Odd legs swing back past the start, even ones forward. Strength 10, five legs and
            // elasticity 0.5 give 10, -4, 6, -2 and, as the last leg skips both branches, 0.
            offset = i % 2 == 1 ? unit * -std::min(strength, elasticity * shrunk) : unit * shrunk;
        }
        path.push_back({GrowingLength(i, count, duration), offset});
    }
    return path;
}

std::vector<VibrationTween::Segment> VibrationTween::ShakePath(float duration, const ShakeSettings& settings,
                                                               Random& random) {
    const int count = SegmentCount(settings.vibrato, duration);
    const float strength = settings.strength;
    const float spread = settings.randomness;
    std::vector<Segment> path;
    path.reserve(static_cast<size_t>(count));
    float angle = 0;
    for (int i = 0; i < count; ++i) {
        const float length =
            settings.fadeOut ? GrowingLength(i, count, duration) : duration / static_cast<float>(count);
        // The last leg goes home whatever the settings, and leaves before drawing any random
        // number.
        if (i == count - 1) {
            path.push_back({length, {}});
            break;
        }
        // Each leg heads roughly back the way the previous one came.
        angle = i == 0 ? random.Range(0, 360) : angle - 180 + random.Range(-spread, spread);
        const float magnitude =
            settings.fadeOut ? strength - static_cast<float>(i) * strength / static_cast<float>(count) : strength;
        const float x = magnitude * std::cos(angle * kDegToRad);
        const float y = magnitude * std::sin(angle * kDegToRad);
        Vec3 offset{x, y, 0};
        if (settings.axes == Axes::AllThree) {
            const float turn = random.Range(-spread, spread) * kDegToRad;
            // Turning splits x between x and z, so the offset keeps its length.
            offset = {x * std::cos(turn), y, -x * std::sin(turn)};
        } else if (settings.axes == Axes::ZOnly) {
            offset = {0, 0, x};
        }
        path.push_back({length, offset});
    }
    return path;
}

VibrationTween::VibrationTween(TweenManager& manager, ObjectHandle owner, Getter<Vec3> get, Setter<Vec3> set,
                               std::vector<Segment> path, Ease segmentEase, bool snapping)
    : Tween(manager, 0, segmentEase), owner_(std::move(owner)), get_(std::move(get)), set_(std::move(set)),
      path_(std::move(path)), segmentEase_(segmentEase), snapping_(snapping) {
    // The base was given a duration of 0; the real one is known only from the legs, read from
    // path_ since the parameter has been moved from.
    float total = 0;
    for (const Segment& segment : path_) {
        total += segment.duration;
    }
    duration_ = total;
}

bool VibrationTween::Startup() {
    if (!owner_.alive()) {
        return false;
    }
    start_ = get_();
    return true;
}

// Needs a path with at least one leg, which Apply checks before calling.
Vec3 VibrationTween::OffsetAt(float seconds) const {
    if (seconds >= duration_) {
        return path_.back().offset;
    }
    size_t leg = 0;
    // Takes off whole legs until the rest falls inside one. With legs of 0.1 and 0.2 seconds, 0.25
    // leaves 0.15 in the second, so u is 0.75.
    while (leg + 1 < path_.size() && seconds > path_[leg].duration) {
        seconds -= path_[leg].duration;
        ++leg;
    }
    const Vec3 from = leg == 0 ? Vec3{} : path_[leg - 1].offset;
    const Vec3 to = path_[leg].offset;
    const float length = path_[leg].duration;
    // A leg of no length counts as finished, which avoids dividing by zero; the cap absorbs
    // rounding left by the subtractions.
    const float u = length > 0 ? std::min(seconds / length, 1.0f) : 1.0f;
    return from + (to - from) * Evaluate(segmentEase_, u);
}

// Returns true only when the owner is gone, and then calls no setter.
bool VibrationTween::Apply(float, int, Move) {
    if (!owner_.alive()) {
        return true;
    }
    if (path_.empty()) {
        return false;
    }
    // Backward play reads the path from its far end: position 0.1 of a 1 second path takes the
    // offset at 0.9.
    Vec3 value = start_ + OffsetAt(PlaysBackward() ? duration_ - position_ : position_);
    if (snapping_) {
        value = {std::nearbyint(value.x), std::nearbyint(value.y), std::nearbyint(value.z)};
    }
    set_(value);
    return false;
}

} // namespace engine::tween
