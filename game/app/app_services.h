#pragma once

#include <memory>

#include "engine/platform/ad_mediation.h"
#include "engine/platform/attribution.h"
#include "engine/platform/local_ad_network.h"
#include "engine/platform/local_analytics.h"
#include "engine/platform/second_analytics.h"
#include "engine/platform/settings.h"
#include "engine/platform/social_network.h"
#include "engine/platform/url_opener.h"

namespace game {

/// The outside services, process-wide: they outlive every screen. Each sits behind its interface; on this machine
/// the local implementations stand in for the real SDKs.
struct AppServices {
    engine::platform::Settings settings;
    std::unique_ptr<engine::platform::LocalAdNetwork> ads;
    std::unique_ptr<engine::platform::LocalAnalytics> analytics;
    std::unique_ptr<engine::platform::LocalSocialNetwork> socialNetwork;
    std::unique_ptr<engine::platform::Attribution> attribution;
    std::unique_ptr<engine::platform::SecondAnalytics> secondAnalytics;
    std::unique_ptr<engine::platform::UrlOpener> urlOpener;

    /// Moves the local services on by one frame (frame thread).
    void Update(double realSeconds);
};

} // namespace game
