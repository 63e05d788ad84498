#pragma once

// Every outside service of the game, in its local form, built from the settings and driven by the frames.

#include <cstdint>
#include <memory>

#include "engine/platform/ad_mediation.h"
#include "engine/platform/analytics.h"
#include "engine/platform/attribution.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/local_ad_network.h"
#include "engine/platform/local_analytics.h"
#include "engine/platform/second_analytics.h"
#include "engine/platform/settings.h"
#include "engine/platform/social_network.h"
#include "engine/platform/url_opener.h"

namespace engine {
class Engine;
}

namespace engine::platform {

/// The services as game code reaches them: interfaces, so a real SDK can take the place of each.
struct Services {
    AdMediation& ads;
    Analytics& analytics;
    SecondAnalytics& secondAnalytics;
    Attribution& attribution;
    SocialNetwork& socialNetwork;
    UrlOpener& urlOpener;
    const Settings& settings;
};

class LocalServices {
public:
    /// Headless: shown videos close themselves, a frame that ends the analytics check waits for its continuation,
    /// and addresses are recorded instead of opened. `seed` draws the ad fills.
    LocalServices(Settings settings, const DataFolder& dataFolder, bool headless, uint64_t seed);
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// From now on each frame of `engine` moves the services on by its real duration, after the frame's end.
    /// Safe if these services go before the engine.
    void DriveWith(Engine& engine);
    /// Moves the services on by real seconds and delivers their due notices (frame thread).
    void Update(double seconds);

    Services services();
    const Settings& settings() const { return settings_; }
    LocalAdNetwork& ads() { return ads_; }
    LocalAnalytics& analytics() { return analytics_; }
    LocalSocialNetwork& socialNetwork() { return socialNetwork_; }
    /// The addresses asked to open in a headless run; nullptr in the window build, which opens them.
    RecordingUrlOpener* recordedUrls() { return dynamic_cast<RecordingUrlOpener*>(urlOpener_.get()); }

private:
    Settings settings_;
    LocalAdNetwork ads_;
    LocalAnalytics analytics_;
    LocalSecondAnalytics secondAnalytics_;
    LocalAttribution attribution_;
    LocalSocialNetwork socialNetwork_;
    std::unique_ptr<UrlOpener> urlOpener_;
    /// The frame listener checks this is still alive before it touches the services.
    std::shared_ptr<LocalServices*> driveToken_ = std::make_shared<LocalServices*>(this);
};

} // namespace engine::platform
