#pragma once

#include "engine/core/display_object.h"

namespace game::board {

/// Live balls bear the template copy's name; the cones, buckets and the bingo trigger react to it only.
inline constexpr const char* kLiveBallName = "Ball(Clone)";
/// A retiring ball's name: nothing on the board reacts to it any more.
inline constexpr const char* kDeadBallName = "DeadBall";

/// A ball that may still pay: live, and not already taken away this frame (a bucket removes its ball at once, and
/// the removal only lands at the end of the frame, while later physics steps may still report the ball).
inline bool IsLiveBall(const engine::DisplayObject& object) {
    return object.name() == kLiveBallName && !object.destroyPending();
}

/// A ball in play. It retires when it lands on the floor or stands still, then shrinks and fades away.
class Ball : public engine::Behaviour {
public:
    static constexpr float kStandstillSeconds = 0.5f;
    /// Seconds a retiring ball goes on bouncing before it fades, and the length of the fade.
    static constexpr float kRetireWait = 1.0f;
    static constexpr float kFadeSeconds = 0.5f;
    /// Every ball in play bounces a little less once one lands (until the next throw sets the material again).
    static constexpr float kLandedBounciness = 0.5f;

    /// Standstill time left before the ball retires.
    float timer = kStandstillSeconds;
    /// The ball has started retiring; never cleared.
    bool sequenceRunning = false;
    /// Cones the ball has hit: each tick rings a step higher.
    int coneHits = 0;

    void Update() override;
    void OnCollisionEnter(engine::DisplayObject& other) override;

    /// Retires the ball: the name "DeadBall" at once, then after 1 s of real time a 0.5 s shrink and fade, and away.
    void BallDisapearAnimation();
};

} // namespace game::board
