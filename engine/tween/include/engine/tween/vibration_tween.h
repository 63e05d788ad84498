#pragma once

#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine {
class Random;
}

namespace engine::tween {

/// A punch or a shake: the value leaves its start along a path of offsets and comes back to it exactly. The start is
/// read when the tween first advances and every pass writes start + offset. The ease of each segment is fixed
/// (out-quad for a punch, linear for a shake): SetEase has no effect, nor does SetRelative.
class VibrationTween final : public Tween {
public:
    /// One leg of the path: reaches `offset` (from the start value) `duration` seconds after the previous leg.
    struct Segment {
        float duration;
        Vec3 offset;
    };

    /// The legs of a punch along `direction`: max(2, vibrato × duration) (at most 1000) legs growing in length, out
    /// along the direction, back past the start shrinking (scaled by elasticity in [0, 1]), and home.
    static std::vector<Segment> PunchPath(Vec3 direction, float duration, int vibrato, float elasticity);

    /// How a shake's offsets spread.
    enum class Axes {
        Flat,     ///< In the x-y plane.
        AllThree, ///< Each offset also turned about y by a random angle within the randomness.
        ZOnly,    ///< One dimension, on z (a rotation about z).
    };
    struct ShakeSettings {
        float strength = 1;
        int vibrato = 10;
        /// Degrees by which each leg may stray from heading back opposite the previous one.
        float randomness = 90;
        /// Legs grow longer and offsets shrink towards the end.
        bool fadeOut = true;
        Axes axes = Axes::AllThree;
    };
    /// The legs of a shake: max(2, vibrato × duration) (at most 1000) random offsets around the start, then home.
    static std::vector<Segment> ShakePath(float duration, const ShakeSettings& settings, Random& random);

private:
    friend class TweenManager;

    VibrationTween(TweenManager& manager, ObjectHandle owner, Getter<Vec3> get, Setter<Vec3> set,
                   std::vector<Segment> path, Ease segmentEase, bool snapping);

    bool Startup() override;
    bool Apply(float previousPosition, int previousLoops, Move move) override;
    bool AcceptsRelative() const override { return false; }
    Vec3 OffsetAt(float seconds) const;

    ObjectHandle owner_;
    Getter<Vec3> get_;
    Setter<Vec3> set_;
    std::vector<Segment> path_;
    Ease segmentEase_;
    /// Rounds every written component to a whole number, halves to even.
    bool snapping_;
    Vec3 start_{};
};

} // namespace engine::tween
