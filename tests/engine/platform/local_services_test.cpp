/*
 * Runs LocalServices as a whole with an engine on a fake clock, to check how the services are
 * driven, where their files go and what happens when they are destroyed before the engine.
 * DriveWith ties the services to the engine's frames; without it they move on just through their
 * own Update. The fixture keeps the settings and the engine, and each test builds its services
 * locally, so they are gone before the engine is.
 */
#include "engine/platform/local_services.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using engine::platform::DataFolder;
using engine::platform::LocalServices;
using engine::platform::Settings;
namespace fs = std::filesystem;

class LocalServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tumblo-services-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        settings_.ads.rewardedAdUnitId = "83e9f0596a957bf1";
        settings_.ads.loadSeconds = 1;
        settings_.ads.videoSeconds = 5;
        settings_.analytics.checkSeconds = 0.5;
        // Frames are run on a loaded screen, so an empty one is registered first and then loaded
        // by its name.
        engine_.RegisterScreen("Empty", [](engine::Screen&) {});
        engine_.LoadScreen("Empty");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    Settings settings_;
    engine::Engine engine_{std::make_unique<engine::FakeClock>()};
};

TEST_F(LocalServicesTest, frames_move_the_services_on_in_real_time) {
    LocalServices services(settings_, DataFolder(folder_), true, 1);
    services.DriveWith(engine_);
    auto& ads = services.services().ads;
    ads.SetSdkKey("key");
    ads.Initialise();
    ads.LoadRewardedAd(settings_.ads.rewardedAdUnitId);
    // Set before any frame runs. If the services counted scaled time, the 1 s load would never end
    // during the 1.1 s below.
    engine_.time().timeScale = 0; // the social network covers the game: real time goes on
    engine_.RunFrames(1);
    EXPECT_TRUE(ads.IsInitialised());
    engine_.RunSeconds(1.1);
    EXPECT_TRUE(ads.IsRewardedAdReady(settings_.ads.rewardedAdUnitId));
}

TEST_F(LocalServicesTest, headless_urls_are_recorded_and_files_go_to_the_data_folder) {
    LocalServices services(settings_, DataFolder(folder_), true, 1);
    services.services().urlOpener.Open("https://example.com/terms-conditions/");
    // Stops the test on null, because the next line uses the pointer.
    ASSERT_NE(services.recordedUrls(), nullptr);
    EXPECT_EQ(services.recordedUrls()->opened().size(), 1u);
    services.services().analytics.LogEvent("Bingo", {});
    services.services().ads.SetHasUserConsent(true);
    EXPECT_TRUE(fs::exists(folder_ / "analytics.jsonl"));
    EXPECT_TRUE(fs::exists(folder_ / "ad-consent.json"));
}

TEST_F(LocalServicesTest, services_that_go_before_the_engine_are_no_longer_driven) {
    // An optional keeps its object in its own storage, so emplace after reset builds the new
    // services at the address of the old ones. A stale listener holding that address would then
    // reach them.
    std::optional<LocalServices> services;
    services.emplace(settings_, DataFolder(folder_), true, 1);
    services->DriveWith(engine_);
    services.reset();
    // New services in the very same place, never given to the engine: the old frame listener must not reach them.
    services.emplace(settings_, DataFolder(folder_), true, 1);
    auto& ads = services->services().ads;
    ads.SetSdkKey("key");
    ads.Initialise();
    engine_.RunSeconds(1);
    EXPECT_FALSE(ads.IsInitialised());
    // Shows that the key and the Initialise call were in order: one frame given by hand completes
    // what a second of engine frames did not.
    services->Update(1.0 / 60);
    EXPECT_TRUE(ads.IsInitialised());
}

TEST_F(LocalServicesTest, social_network_completes_at_the_next_frame_and_can_fail) {
    // Has to be set before the services are built from these settings.
    settings_.socialNetwork.initFails = true;
    LocalServices services(settings_, DataFolder(folder_), true, 1);
    services.DriveWith(engine_);
    int completions = 0;
    std::vector<bool> shown;
    services.services().socialNetwork.Init([&] { ++completions; },
                                           [&](bool isGameShown) { shown.push_back(isGameShown); });
    EXPECT_EQ(completions, 0);
    // The second frame checks that the completion is not called again. It is called even though
    // the initialisation failed, so IsInitialised tells the outcome.
    engine_.RunFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(services.services().socialNetwork.IsInitialised());
    services.socialNetwork().CoverGame(true);
    services.socialNetwork().CoverGame(false);
    // The callback gets the opposite of what CoverGame is given: covering the game reports false
    // for shown. Both calls arrive without a frame in between. The outer parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

} // namespace
