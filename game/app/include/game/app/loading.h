#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"
#include "game/services/rewarded_ad_init.h"

namespace game {

/// The loading overlay of a playing screen: every change of screen goes through it.
class Loading : public engine::Behaviour {
public:
    engine::Ref<RewardedAdInit> rewardedAdInit;
    engine::ObjectHandle loading;
    engine::Ref<engine::ui::OpacityGroup> loadingCanvasGroup;

    /// Hides the overlay while the screen plays.
    void Start() override;
    /// Stops every tween, fades the overlay in over 0.5 s, detaches the screen's ad controller and, 0.5 s later in
    /// real time, loads the named screen. A second call within the 0.5 s wins: it stops the first one's load.
    void LoadingActivate(const std::string& _scene);

    static constexpr float kFadeSeconds = 0.5f;
};

} // namespace game
