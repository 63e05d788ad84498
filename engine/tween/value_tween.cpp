/*
 * Animates one value from a start to an end through a getter and a setter. From may fix the start
 * early; otherwise Startup reads it, then turns start and end into change_. Apply writes start_
 * plus change_ times the eased progress. Both check for a vanished target before calling the
 * getter or setter. Additive tweens differ: they run from zero and write only differences.
 */
#include "engine/tween/value_tween.h"

#include <cmath>
#include <type_traits>

#include "engine/core/log.h"

namespace engine::tween {
namespace {

float Add(float a, float b) {
    return a + b;
}
Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

float Subtract(float a, float b) {
    return a - b;
}
Vec3 Subtract(Vec3 a, Vec3 b) {
    return a - b;
}
Color Subtract(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

float Times(float a, float k) {
    return a * k;
}
Vec3 Times(Vec3 a, float k) {
    return a * k;
}
Color Times(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

// Scaling by 0 gives zero in every component, whatever a default-constructed T holds.
template <typename T> T Zero() {
    return Times(T{}, 0.0f);
}

/// An angle as the engine reports it, in [0, 360).
float NormalizedAngle(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270, while 725 becomes 5.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

/// The turn from `start` to `end` that goes the shortest way round.
float ShortestTurn(float start, float end) {
    float turn = std::fmod(end, 360.0f) - start;
    if (std::abs(turn) > 180.0f) {
        // From 350 to 10 the plain difference is -340; adding a full turn gives +20.
        turn -= std::copysign(360.0f, turn);
    }
    return turn;
}

} // namespace

// bound_ tests the member because the parameter has been moved from by then.
template <typename T>
ValueTween<T>::ValueTween(TweenManager& manager, ObjectHandle owner, Getter<T> get, Setter<T> set, T end,
                          float duration, Kind kind)
    : Tween(manager, duration, Ease::OutQuad), owner_(std::move(owner)), bound_(!(owner_ == ObjectHandle())),
      get_(std::move(get)), set_(std::move(set)), end_(end), kind_(kind) {}

template <typename T> T ValueTween<T>::Read() const {
    T value = get_();
    if constexpr (std::is_same_v<T, float>) {
        if (kind_ == Kind::Angle) {
            value = NormalizedAngle(value);
        }
    }
    return value;
}

template <typename T> bool ValueTween<T>::CanTakeFrom() const {
    if (locked() || from_ || kind_ == Kind::Additive) {
        Log::Warning("a from value is only taken once, before the tween plays, and not by additive tweens");
        return false;
    }
    return !TargetGone();
}

// Swaps direction: the current value becomes the end. With the target at 10 and an end of 3, it
// runs from 3 to 10, or from 13 to 10 if relative.
template <typename T> ValueTween<T>& ValueTween<T>::From(bool applyNow, bool relative) {
    if (!CanTakeFrom()) {
        return *this;
    }
    const T current = Read();
    start_ = relative ? Add(current, end_) : end_;
    end_ = current;
    from_ = true;
    if (applyNow) {
        set_(start_);
    }
    return *this;
}

template <typename T> ValueTween<T>& ValueTween<T>::From(T start, bool applyNow, bool relative) {
    if (!CanTakeFrom()) {
        return *this;
    }
    // Both ends are offsets from the current value: at 10, a start of -5 and an end of 5 run from
    // 5 to 15.
    if (relative) {
        const T current = Read();
        end_ = Add(end_, current);
        start = Add(start, current);
    }
    start_ = start;
    from_ = true;
    if (applyNow) {
        set_(start_);
    }
    return *this;
}

template <typename T> bool ValueTween<T>::Startup() {
    if (TargetGone()) {
        return false;
    }
    if (kind_ == Kind::Additive) {
        // Animates a private value from 0 to the offset; the target is never read here.
        start_ = Zero<T>();
        change_ = end_;
        added_ = Zero<T>();
        return true;
    }
    if (!from_) {
        start_ = Read();
        if (relative_) {
            end_ = Add(start_, end_);
        }
    }
    change_ = Subtract(end_, start_);
    if constexpr (std::is_same_v<T, float>) {
        // A relative angle keeps its full turn, so an offset of 720 spins twice.
        if (kind_ == Kind::Angle && !relative_) {
            change_ = ShortestTurn(start_, end_);
        }
    }
    return true;
}

// Returns true to report that the target is gone.
template <typename T> bool ValueTween<T>::Apply(float, int, Move) {
    if (TargetGone()) {
        return true;
    }
    float progress = EasedProgress();
    if (loopType_ == LoopType::Incremental) {
        // On completion the last loop is already counted: after 3 loops, progress 1 plus 2 gives
        // 3, so a change of 10 ends at 30 past the start.
        progress += static_cast<float>(complete_ ? completedLoops_ - 1 : completedLoops_);
    }
    const T value = Add(start_, Times(change_, progress));
    if (kind_ == Kind::Additive) {
        // Only the change since the last pass, so other writes in between are kept.
        set_(Add(get_(), Subtract(value, added_)));
        // Values of 2 and then 5 add 2 and then 3; going back to 0 adds -5.
        added_ = value;
    } else {
        set_(value);
    }
    return false;
}

// The members are defined here rather than in the header, so another value type needs its own line
// to link.
template class ValueTween<float>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

} // namespace engine::tween
