#pragma once

#include <functional>

#include "engine/core/display_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine::tween {

template <typename T> using Getter = std::function<T()>;
template <typename T> using Setter = std::function<void(T)>;

/// A tween of one value (float, Vec3 or Color) read and written through a getter and a setter, bound to the object
/// that owns the value: once that object is gone the tween stops without calling either.
///
/// value = start + (end - start) × ease(t / duration), the start read when the tween first advances.
template <typename T> class ValueTween final : public Tween {
public:
    /// Runs from the given end value to the current one: the current value becomes the end, and unless `applyNow` is
    /// false the target is set to the start at once. `relative`: the start is the current value plus the given one.
    /// Call before the settings of Tween (they return the plain Tween).
    ValueTween& From(bool applyNow = true, bool relative = false);
    /// Runs from `start` to the end value; `relative` adds the current value to both.
    ValueTween& From(T start, bool applyNow = true, bool relative = false);

private:
    friend class TweenManager;

    enum class Kind {
        Plain,
        Angle,    ///< Degrees, the shortest way round.
        Additive, ///< Adds its change since the last pass to the value, so several combine.
    };

    ValueTween(TweenManager& manager, ObjectHandle owner, Getter<T> get, Setter<T> set, T end, float duration,
               Kind kind);

    bool Startup() override;
    bool Apply(float previousPosition, int previousLoops, Move move) override;
    bool AcceptsRelative() const override { return !from_ && kind_ != Kind::Additive; }
    bool CanTakeFrom() const;
    bool TargetGone() const { return bound_ && !owner_.alive(); }
    T Read() const;

    ObjectHandle owner_;
    bool bound_;
    Getter<T> get_;
    Setter<T> set_;
    T start_{};
    T end_;
    T change_{};
    /// What an additive tween has added so far.
    T added_{};
    Kind kind_;
    bool from_ = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

} // namespace engine::tween
