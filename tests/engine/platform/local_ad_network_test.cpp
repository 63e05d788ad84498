/*
 * Drives LocalAdNetwork frame by frame and compares the notices it sends with the expected order,
 * along with its ready state, its overlay and its stored consent. Requests such as a load, a show
 * or a forced notice take effect in a later Update, so the tests ask first, run frames, and then
 * take the notices from the log. A network needs its SDK key, then Initialise, then one Update
 * before loads can progress, and Started does these steps. Consent is tested through the file
 * alone, by building one network after another on the same folder.
 */
#include "engine/platform/local_ad_network.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/kill_mid_write.h"

#include "engine/core/log.h"

namespace {

using engine::platform::AdInfo;
using engine::platform::AdNotice;
using engine::platform::LocalAdNetwork;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

constexpr const char* kUnit = "83e9f0596a957bf1";

/// Writes down every notice as "<name>" in the order received.
class NoticeLog final : public engine::platform::RewardedAdListener {
public:
    std::vector<std::string> notices;
    std::function<void(const std::string&)> onNotice;

    void AdLoaded(const AdInfo& info) override { Note("AdLoaded", info); }
    void AdFailedToLoad(const AdInfo& info) override { Note("AdFailedToLoad", info); }
    void AdDisplayed(const AdInfo& info) override { Note("AdDisplayed", info); }
    void AdFailedToDisplay(const AdInfo& info) override { Note("AdFailedToDisplay", info); }
    void AdClicked(const AdInfo& info) override { Note("AdClicked", info); }
    void AdHidden(const AdInfo& info) override { Note("AdHidden", info); }
    void RewardReceived(const AdInfo& info) override { Note("RewardReceived", info); }

    // Returns the notices so far and leaves the list empty, so successive calls check successive
    // stretches of time.
    std::vector<std::string> Take() { return std::exchange(notices, {}); }

private:
    void Note(const std::string& name, const AdInfo& info) {
        EXPECT_EQ(info.adUnitId, kUnit);
        // Recorded before the hook runs, so a hook that looks at the list finds the current notice
        // in it.
        notices.push_back(name);
        if (onNotice) {
            onNotice(name);
        }
    }
};

class LocalAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        // The folder is removed here but not created: tests that plant files make it themselves,
        // and storing a consent has to work without it.
        folder_ = fs::temp_directory_path() / ("tumblo-ads-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The defaults give a load that is filled after 2 s and a video of 15 s that closes itself.
    // The tests choose their running times around these two limits.
    LocalAdNetwork::Options Options(double fillRate = 1, bool closesItself = true) const {
        LocalAdNetwork::Options options;
        options.fillRate = fillRate;
        options.loadSeconds = 2;
        options.videoSeconds = 15;
        options.adUnitId = kUnit;
        options.consentFile = folder_ / "ad-consent.json";
        options.seed = 7;
        options.closesItself = closesItself;
        return options;
    }

    /// A started network with the log subscribed.
    std::unique_ptr<LocalAdNetwork> Started(LocalAdNetwork::Options options) {
        auto ads = std::make_unique<LocalAdNetwork>(std::move(options));
        ads->SetSdkKey("key");
        ads->Initialise();
        ads->Subscribe(log_);
        // Initialisation completes on a frame, so a frame of zero length finishes it without using
        // up any load time.
        ads->Update(0);
        return ads;
    }

    static void Run(LocalAdNetwork& ads, double seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.9 s gives 114.5, cut to 114 frames. Without
        // it, a product just under a whole number would lose a frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            ads.Update(1.0 / 60);
        }
    }

    fs::path folder_;
    NoticeLog log_;
};

TEST_F(LocalAdNetworkTest, full_show_sends_the_notices_in_the_real_order) {
    auto ads = Started(Options());
    ads->LoadRewardedAd(kUnit);
    // 114 frames end just before the 2 s load does, and the 12 frames run below bring the total to
    // 2.1 s, just past it.
    Run(*ads, 1.9);
    EXPECT_THAT(log_.Take(), IsEmpty()); // a load takes its time
    EXPECT_FALSE(ads->IsRewardedAdReady(kUnit));
    Run(*ads, 0.2);
    EXPECT_THAT(log_.Take(), ElementsAre("AdLoaded"));
    EXPECT_TRUE(ads->IsRewardedAdReady(kUnit));

    ads->ShowRewardedAd(kUnit);
    EXPECT_THAT(log_.Take(), IsEmpty()); // notices come from the frames, never inside the call
    EXPECT_FALSE(ads->IsRewardedAdReady(kUnit));
    ads->Update(1.0 / 60);
    EXPECT_THAT(log_.Take(), ElementsAre("AdDisplayed"));
    ASSERT_TRUE(ads->overlay());
    EXPECT_FALSE(ads->overlay()->rewardEarned);
    // With the frame that displayed the ad this makes 895 frames, about 14.92 s, still short of
    // the 15 s video. The next 12 frames cross its end.
    Run(*ads, 14.9);
    EXPECT_THAT(log_.Take(), IsEmpty());
    EXPECT_GT(ads->overlay()->secondsLeft, 0);
    Run(*ads, 0.2);
    EXPECT_THAT(log_.Take(), ElementsAre("RewardReceived", "AdHidden"));
    EXPECT_FALSE(ads->overlay());
}

TEST_F(LocalAdNetworkTest, window_video_waits_for_its_close_control) {
    auto ads = Started(Options(1, false));
    ads->LoadRewardedAd(kUnit);
    Run(*ads, 2.1);
    ads->ShowRewardedAd(kUnit);
    // 20 s is well past the end of the video, so the reward has come, but with closesItself false
    // the overlay stays until Close is called.
    Run(*ads, 20);
    EXPECT_THAT(log_.Take(), ElementsAre("AdLoaded", "AdDisplayed", "RewardReceived"));
    ASSERT_TRUE(ads->overlay());
    EXPECT_TRUE(ads->overlay()->rewardEarned);
    ads->Click();
    ads->Close();
    // No time passes in this frame. It delivers what Click and Close asked for, in the order of
    // the calls.
    ads->Update(0);
    EXPECT_THAT(log_.Take(), ElementsAre("AdClicked", "AdHidden"));
}

TEST_F(LocalAdNetworkTest, closing_before_the_end_earns_nothing) {
    auto ads = Started(Options(1, false));
    ads->LoadRewardedAd(kUnit);
    Run(*ads, 2.1);
    ads->ShowRewardedAd(kUnit);
    Run(*ads, 5);
    ads->Close();
    // Long enough for the whole video had it gone on, so a reward still pending after the close
    // would show up here.
    Run(*ads, 20);
    EXPECT_THAT(log_.Take(), ElementsAre("AdLoaded", "AdDisplayed", "AdHidden"));
}

TEST_F(LocalAdNetworkTest, unfilled_loads_fail_and_showing_then_fails_to_display) {
    auto ads = Started(Options(0));
    ads->LoadRewardedAd(kUnit);
    Run(*ads, 2.1);
    EXPECT_THAT(log_.Take(), ElementsAre("AdFailedToLoad"));
    // No ad is ready after the failed load. The show is answered by a notice at the next frame and
    // opens no overlay.
    ads->ShowRewardedAd(kUnit);
    ads->Update(0);
    EXPECT_THAT(log_.Take(), ElementsAre("AdFailedToDisplay"));
    EXPECT_FALSE(ads->overlay());
}

TEST_F(LocalAdNetworkTest, fill_rate_is_the_share_of_filled_loads_and_repeats_with_the_seed) {
    auto count = [this](uint64_t seed) {
        auto options = Options(0.3);
        options.seed = seed;
        // With no load time a single Update(0) settles each load, so 1000 loads need no simulated
        // seconds.
        options.loadSeconds = 0;
        LocalAdNetwork ads(options);
        ads.SetSdkKey("key");
        ads.Initialise();
        std::string outcomes;
        for (int load = 0; load < 1000; ++load) {
            ads.LoadRewardedAd(kUnit);
            ads.Update(0);
            outcomes += ads.IsRewardedAdReady(kUnit) ? 'F' : '-';
            ads.Force(AdNotice::AdFailedToLoad); // empties the slot for the next load
            ads.Update(0);
        }
        return outcomes;
    };
    const std::string first = count(11);
    // Compares the outcomes load by load, not just their number: the same seed must give the same
    // sequence.
    EXPECT_EQ(first, count(11));
    const auto filled = std::count(first.begin(), first.end(), 'F');
    // A rate of 0.3 over 1000 loads gives 300 on average with a standard deviation of about 14.5,
    // so the limits lie more than three deviations away. The seed is fixed, so the count does not
    // vary between runs.
    EXPECT_GT(filled, 250);
    EXPECT_LT(filled, 350);
}

TEST_F(LocalAdNetworkTest, loads_wait_for_the_initialisation_and_one_load_runs_at_a_time) {
    LocalAdNetwork ads(Options());
    ads.Subscribe(log_);
    int initialised = 0;
    ads.AddInitialisedHandler([&] { ++initialised; });
    // Asked before Initialise. The 5 s that follow exceed the 2 s load time, so silence shows that
    // the load has not run.
    ads.LoadRewardedAd(kUnit);
    Run(ads, 5);
    EXPECT_THAT(log_.Take(), IsEmpty());
    EXPECT_FALSE(ads.IsInitialised());

    ads.SetSdkKey("key");
    ads.Initialise();
    EXPECT_EQ(initialised, 0); // completes later, on a frame
    ads.Update(1.0 / 60);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads.IsInitialised());
    // The request made before initialisation is still in progress, so this one must not start a
    // second load. One AdLoaded in the 7.1 s that follow proves it.
    ads.LoadRewardedAd(kUnit); // already loading
    Run(ads, 2.1);
    EXPECT_THAT(log_.Take(), ElementsAre("AdLoaded"));
    Run(ads, 5);
    EXPECT_EQ(initialised, 1);
}

TEST_F(LocalAdNetworkTest, without_an_sdk_key_it_never_initialises) {
    LocalAdNetwork ads(Options());
    // Must exist before Initialise is called to catch the warning about the key.
    engine::LogCapture capture;
    ads.Initialise();
    ads.Update(1);
    EXPECT_FALSE(ads.IsInitialised());
    EXPECT_TRUE(capture.Contains("no SDK key"));
}

TEST_F(LocalAdNetworkTest, consent_is_kept_from_one_start_to_the_next) {
    // Each network here lives for one statement, so a value can pass to the next one just through
    // the consent file. This first read finds no file, which counts as no consent.
    EXPECT_FALSE(LocalAdNetwork(Options()).HasUserConsent());
    LocalAdNetwork(Options()).SetHasUserConsent(true);
    EXPECT_TRUE(LocalAdNetwork(Options()).HasUserConsent());
    LocalAdNetwork(Options()).SetHasUserConsent(false);
    EXPECT_FALSE(LocalAdNetwork(Options()).HasUserConsent());
}

// A damaged file, and a named pipe that would hold the start for ever: no consent, one warning, and the next consent
// given is stored in a file of its own.
TEST_F(LocalAdNetworkTest, a_damaged_consent_file_reads_as_no_consent) {
    const auto consent = Options().consentFile;
    for (const bool pipe : {false, true}) {
        fs::create_directories(folder_);
        if (pipe) {
            ASSERT_EQ(::mkfifo(consent.c_str(), 0600), 0);
        } else {
            std::ofstream(consent) << "{\"hasUserConsent\": tru";
        }
        {
            // The inner block ends the capture before the next consent is stored, so the single
            // line counted belongs to reading the bad file.
            engine::LogCapture capture;
            EXPECT_FALSE(LocalAdNetwork(Options()).HasUserConsent()) << pipe;
            ASSERT_EQ(capture.lines().size(), 1u) << pipe;
            EXPECT_TRUE(capture.Contains("unreadable stored consent")) << capture.lines()[0];
        }
        LocalAdNetwork(Options()).SetHasUserConsent(true);
        EXPECT_TRUE(fs::is_regular_file(consent)) << pipe;
        EXPECT_TRUE(LocalAdNetwork(Options()).HasUserConsent()) << pipe;
        // The next round needs the name free again, as mkfifo fails on one that exists.
        fs::remove_all(folder_);
    }
}

// A process killed at any instant while storing the consent leaves it stored: the file is replaced whole.
TEST_F(LocalAdNetworkTest, a_process_killed_while_storing_the_consent_never_loses_it) {
    LocalAdNetwork(Options()).SetHasUserConsent(true);
    std::mt19937 random(20270101);
    for (int round = 0; round < 200; ++round) {
        // Starts empty because the network is built in the first callable given to KillMidWrite,
        // apart from the storing in the second.
        std::optional<LocalAdNetwork> ads;
        game::testing::KillMidWrite([&] { ads.emplace(Options()); }, [&] { ads->SetHasUserConsent(true); }, random);

        engine::LogCapture capture;
        ASSERT_TRUE(LocalAdNetwork(Options()).HasUserConsent()) << "round " << round;
        // A damaged consent file is read as no consent with a warning, so an empty log confirms
        // that the file was whole. The first line is read for the message just when the check
        // fails, when there is one.
        ASSERT_TRUE(capture.lines().empty()) << capture.lines()[0];
    }
}

// Neither a link at the consent file nor one at its temporary name makes the network write another file.
TEST_F(LocalAdNetworkTest, storing_the_consent_never_writes_through_a_planted_link) {
    const auto consent = Options().consentFile;
    for (const auto& planted : {consent, fs::path(consent.string() + ".tmp")}) {
        fs::create_directories(folder_);
        const auto victim = folder_ / "precious";
        std::ofstream(victim) << "not ours";
        fs::create_symlink(victim, planted);
        LocalAdNetwork(Options()).SetHasUserConsent(true);
        std::ifstream kept(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not ours") << planted;
        // Matters for both names: a link at the temporary name, if renamed into place, would end
        // up as the consent file.
        EXPECT_FALSE(fs::is_symlink(consent)) << planted;
        EXPECT_TRUE(LocalAdNetwork(Options()).HasUserConsent()) << planted;
        fs::remove_all(folder_);
    }
}

// One forced sequence: the name turns into the test's name, and expected holds the complete list
// of notices, including those the network adds itself, such as AdDisplayed after a show.
struct Forced {
    const char* name;
    std::vector<AdNotice> forced;
    std::vector<std::string> expected;
};

class LocalAdNetworkForced : public LocalAdNetworkTest, public ::testing::WithParamInterface<Forced> {};

// Each case starts with a load asked and one frame run: the load would need 2 s more.
TEST_P(LocalAdNetworkForced, forced_notice_comes_at_the_next_frame_and_the_state_follows) {
    // At a fill rate of 0 the network's own load could never succeed, so an AdLoaded in the log
    // must be the forced one.
    auto ads = Started(Options(0));
    ads->LoadRewardedAd(kUnit);
    ads->Update(1.0 / 60);
    for (AdNotice notice : GetParam().forced) {
        ads->Force(notice);
        // A forced load needs a frame of its own before the ad can be shown. In the "reward" case
        // frame one gives AdLoaded, the show gives AdDisplayed in frame two, and the forced reward
        // gives RewardReceived and AdHidden in frame three.
        if (notice == AdNotice::AdLoaded) {
            ads->Update(1.0 / 60);
            ads->ShowRewardedAd(kUnit);
        }
        ads->Update(1.0 / 60);
    }
    Run(*ads, 1); // no further notice of its own: the forced ones ended the load and the show
    EXPECT_EQ(log_.Take(), GetParam().expected);
}

// In the last case the second reward comes after the show has ended: it is still delivered, but
// with no second AdHidden, as nothing is open to hide.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalAdNetworkForced,
    ::testing::Values(
        Forced{"failed", {AdNotice::AdFailedToLoad}, {"AdFailedToLoad"}},
        Forced{"reward",
               {AdNotice::AdLoaded, AdNotice::RewardReceived},
               {"AdLoaded", "AdDisplayed", "RewardReceived", "AdHidden"}},
        Forced{"skip", {AdNotice::AdLoaded, AdNotice::AdHidden}, {"AdLoaded", "AdDisplayed", "AdHidden"}},
        Forced{"click",
               {AdNotice::AdLoaded, AdNotice::AdClicked, AdNotice::RewardReceived},
               {"AdLoaded", "AdDisplayed", "AdClicked", "RewardReceived", "AdHidden"}},
        Forced{"display failure", {AdNotice::AdFailedToDisplay}, {"AdFailedToDisplay"}},
        Forced{"displayed without a load", {AdNotice::AdDisplayed, AdNotice::AdHidden}, {"AdDisplayed", "AdHidden"}},
        Forced{"second reward right after",
               {AdNotice::AdLoaded, AdNotice::RewardReceived, AdNotice::RewardReceived},
               {"AdLoaded", "AdDisplayed", "RewardReceived", "AdHidden", "RewardReceived"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest rejects spaces in parameter names, so "display failure" becomes
        // "display_failure".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LocalAdNetworkTest, a_forced_load_ends_the_one_in_flight) {
    auto ads = Started(Options());
    ads->LoadRewardedAd(kUnit);
    ads->Update(1);
    ads->Force(AdNotice::AdFailedToLoad);
    // The load was 1 s into its 2 s and would have been filled, so an AdLoaded would appear in
    // these 5 s if it were still running.
    Run(*ads, 5);
    EXPECT_THAT(log_.Take(), ElementsAre("AdFailedToLoad"));
    EXPECT_FALSE(ads->IsRewardedAdReady(kUnit));
}

TEST_F(LocalAdNetworkTest, a_listener_unsubscribed_during_a_notice_hears_nothing_more) {
    auto ads = Started(Options());
    NoticeLog second;
    // log_ was subscribed first, in Started, so it hears the notice first and removes the second
    // listener while that same notice is still being delivered.
    log_.onNotice = [&](const std::string&) { ads->Unsubscribe(second); };
    ads->Subscribe(second);
    ads->Force(AdNotice::AdLoaded);
    ads->Update(0);
    EXPECT_THAT(log_.Take(), ElementsAre("AdLoaded"));
    EXPECT_THAT(second.notices, IsEmpty());
}

} // namespace
