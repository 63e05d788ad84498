/*
 * Builds the local versions of the outside services from the settings and keeps them running.
 * DriveWith adds a frame listener to the engine, which calls Update with the unscaled frame time,
 * and services() hands out the members, which stay owned here.
 */
#include "engine/platform/local_services.h"

#include "engine/core/engine.h"

namespace engine::platform {
namespace {

LocalAdNetwork::Options AdOptions(const Settings& settings, const DataFolder& dataFolder, bool headless,
                                  uint64_t seed) {
    LocalAdNetwork::Options options;
    options.fillRate = settings.ads.fillRate;
    options.loadSeconds = settings.ads.loadSeconds;
    options.videoSeconds = settings.ads.videoSeconds;
    options.adUnitId = settings.ads.rewardedAdUnitId;
    options.consentFile = dataFolder.File("ad-consent.json");
    options.seed = seed;
    // Without a screen a video closes itself once its reward is earned, so a run does not wait for
    // a Close.
    options.closesItself = headless;
    return options;
}

std::unique_ptr<UrlOpener> MakeUrlOpener(bool headless) {
    if (headless) {
        return std::make_unique<RecordingUrlOpener>();
    }
    return std::make_unique<SystemUrlOpener>();
}

} // namespace

// settings_ takes over the parameter and the other members read from settings_, so it has to be
// declared ahead of them.
LocalServices::LocalServices(Settings settings, const DataFolder& dataFolder, bool headless, uint64_t seed)
    : settings_(std::move(settings)), ads_(AdOptions(settings_, dataFolder, headless, seed)),
      analytics_(dataFolder.File("analytics.jsonl"), settings_.analytics, headless),
      socialNetwork_(settings_.socialNetwork), urlOpener_(MakeUrlOpener(headless)) {}

void LocalServices::DriveWith(Engine& engine) {
    // The engine may keep this listener longer than the services live. It holds a weak pointer to
    // the token, so after their destruction it does nothing.
    engine.AddFrameListener([token = std::weak_ptr<LocalServices*>(driveToken_), &engine] {
        if (const auto alive = token.lock()) {
            (*alive)->Update(engine.time().unscaledDeltaTime);
        }
    });
}

void LocalServices::Update(double seconds) {
    socialNetwork_.Update();
    ads_.Update(seconds);
    analytics_.Update(seconds);
    urlOpener_->Update();
}

Services LocalServices::services() {
    return {ads_, analytics_, secondAnalytics_, attribution_, socialNetwork_, *urlOpener_, settings_};
}

} // namespace engine::platform
