#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"

namespace game {
class ScreenMain;
}

namespace game::board {

struct Bucket;
class Buckets;
class Cones;

/// A bucket's catching area: a ball that falls in pays the bucket's reward and goes; a flash runs up the bucket and
/// it draws a new reward. While it is changing it swallows balls without paying.
class BucketTrigger : public engine::Behaviour {
public:
    /// Where the lightning rests, hidden, and where it peaks (the bucket's local units).
    static constexpr engine::Vec3 kLightningRest{0.0f, -4.0f, 0.0f};
    static constexpr engine::Vec3 kLightningPeak{0.0f, -2.2f, 0.0f};
    static constexpr float kLightningScale = 0.96f;
    static constexpr float kLightningHalfSeconds = 0.3f;
    static constexpr float kLightningHoldSeconds = 0.1f;

    engine::Ref<Buckets> buckets;
    engine::Ref<Cones> cones;
    engine::Ref<ScreenMain> main;
    /// The reward popup template.
    std::string rewardPopup;
    /// A ball was caught and the bucket is changing: balls are swallowed without pay.
    bool hasEntered = false;
    Bucket* bucket = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::DisplayObject& other) override;

private:
    void PayAndShow();
    void PlayLightning();
    void Bounce();

    /// The cup's spring back, which gives way to the next catch's.
    engine::tween::TweenHandle bounce_;
};

} // namespace game::board
