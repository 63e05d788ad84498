/*
 * Checks the two jobs of LocalAnalytics: a dependency check that takes a set time in frames and
 * answers through a continuation, and the recording of events. An event goes to a file as one JSON
 * line and also into a session record that TakeSentEvents hands over and empties. The
 * constructor's last argument picks headless mode, where Update waits for the continuation, or
 * window mode, where it runs on its own. The fixture supplies the file path and reads the lines
 * back, so the tests can compare both places an event ends up.
 */
#include "engine/platform/local_analytics.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::platform::AnalyticsParameter;
using engine::platform::AnalyticsSettings;
using engine::platform::DependencyStatus;
using engine::platform::LocalAnalytics;
using engine::platform::SentEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

class LocalAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tumblo-analytics-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Two folder levels that SetUp does not create, so logging an event has to create them.
    fs::path EventsFile() const { return folder_ / "tumblo" / "analytics.jsonl"; }

    std::vector<std::string> Lines() const {
        std::ifstream in(EventsFile());
        std::vector<std::string> lines;
        // A file that does not exist ends the loop at once and gives an empty list.
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    fs::path folder_;
};

/// What a continuation saw: its status and its thread.
struct Outcome {
    // Empty until the continuation has run, which lets a test tell "not called yet" from any
    // status.
    std::optional<DependencyStatus> status;
    std::thread::id thread;
};

TEST_F(LocalAnalyticsTest, check_ends_after_its_seconds_of_frames_on_another_thread) {
    LocalAnalytics analytics(EventsFile(), AnalyticsSettings{false, 0.5}, true);
    Outcome outcome;
    analytics.CheckAndFixDependencies([&](DependencyStatus status) {
        // Written on another thread without a lock. That works because the headless Update returns
        // after the continuation, so the test reads these fields later than they are written.
        outcome.status = status;
        outcome.thread = std::this_thread::get_id();
    });
    // 29 frames make about 0.483 s, short of the 0.5 s set, and the 30th reaches it.
    for (int frame = 0; frame < 29; ++frame) {
        analytics.Update(1.0 / 60);
    }
    EXPECT_FALSE(outcome.status); // 29 frames are not half a second yet
    analytics.Update(1.0 / 60);
    // Headless: the frame that ends the check returns after its continuation.
    EXPECT_EQ(outcome.status, DependencyStatus::Available);
    EXPECT_NE(outcome.thread, std::this_thread::get_id());
}

TEST_F(LocalAnalyticsTest, check_set_to_fail_reports_a_failure) {
    // The settings give a check that fails and takes 0 s. Even then the answer waits for the next
    // Update.
    LocalAnalytics analytics(EventsFile(), AnalyticsSettings{true, 0}, true);
    std::optional<DependencyStatus> status;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status); // never inside the call
    analytics.Update(1.0 / 60);
    EXPECT_EQ(status, DependencyStatus::UnavailableOther);
}

TEST_F(LocalAnalyticsTest, window_mode_continuation_runs_on_its_own) {
    LocalAnalytics analytics(EventsFile(), AnalyticsSettings{false, 0}, false);
    std::promise<void> ran;
    analytics.CheckAndFixDependencies([&](DependencyStatus) { ran.set_value(); });
    analytics.Update(1.0 / 60);
    // Update does not wait for the continuation here, so the test has to. The 30 s are an upper
    // limit for a slow machine, not a delay: the wait ends as soon as the promise is set.
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST_F(LocalAnalyticsTest, a_check_still_pending_at_the_end_is_dropped) {
    bool ran = false;
    {
        LocalAnalytics analytics(EventsFile(), AnalyticsSettings{false, 10}, true);
        analytics.CheckAndFixDependencies([&](DependencyStatus) { ran = true; });
        analytics.Update(1);
    }
    EXPECT_FALSE(ran);
}

TEST_F(LocalAnalyticsTest, sent_events_are_json_lines_and_the_record_gives_each_once) {
    LocalAnalytics analytics(EventsFile(), AnalyticsSettings{}, true);
    const std::vector<AnalyticsParameter> chest{{"How", std::string("Key")}, {"Chest", int64_t{2}}};
    analytics.LogEvent("Bingo", {});
    analytics.LogEvent("Chest_open", chest);
    EXPECT_THAT(analytics.TakeSentEvents(), ElementsAre(SentEvent{"Bingo", {}}, SentEvent{"Chest_open", chest}));
    EXPECT_THAT(analytics.TakeSentEvents(), IsEmpty());
    // Sent after the record was emptied, so it must come back alone, while the file keeps all
    // three events.
    analytics.LogEvent("Buy_skin", std::vector<AnalyticsParameter>{{"Type", int64_t{-3}}});
    EXPECT_THAT(analytics.TakeSentEvents(), ElementsAre(SentEvent{"Buy_skin", {{"Type", int64_t{-3}}}}));

    // Parameters keep the order they were sent in (not sorted by name).
    EXPECT_THAT(Lines(), ElementsAre(R"({"name":"Bingo","params":{}})",
                                     R"({"name":"Chest_open","params":{"How":"Key","Chest":2}})",
                                     R"({"name":"Buy_skin","params":{"Type":-3}})"));
}

TEST_F(LocalAnalyticsTest, events_append_to_an_earlier_file) {
    // A separate object writes each event, so the second one meets a file that already has a line
    // and must add to it.
    LocalAnalytics(EventsFile(), AnalyticsSettings{}, true).LogEvent("Bingo", {});
    LocalAnalytics(EventsFile(), AnalyticsSettings{}, true).LogEvent("Fruit", {});
    EXPECT_THAT(Lines(), ElementsAre(R"({"name":"Bingo","params":{}})", R"({"name":"Fruit","params":{}})"));
}

// A link planted at the file's name would send the events outside the data folder, and a named pipe would hold the
// game at its first event: both are refused with one warning, and the events are still kept for the session.
TEST_F(LocalAnalyticsTest, events_never_go_through_a_link_or_into_a_pipe) {
    // Lies outside folder_, so it survives the remove_all in the loop, which deletes the link and
    // not its target. It therefore has to be removed at the end.
    const fs::path elsewhere = fs::temp_directory_path() / ("tumblo-elsewhere-" + std::to_string(::getpid()));
    struct Case {
        const char* planted;
        const char* reason;
    } cases[] = {{"link", "(a link)"}, {"pipe", "(not a regular file)"}};
    for (const Case& c : cases) {
        fs::create_directories(EventsFile().parent_path());
        if (std::string(c.planted) == "link") {
            std::ofstream(elsewhere) << "kept\n";
            fs::create_symlink(elsewhere, EventsFile());
        } else {
            ASSERT_EQ(::mkfifo(EventsFile().c_str(), 0600), 0);
        }
        // A new capture for each case. Two events with one line logged show that the warning is
        // not repeated for each event.
        engine::LogCapture log;
        LocalAnalytics analytics(EventsFile(), AnalyticsSettings{}, true);
        analytics.LogEvent("Bingo", {});
        analytics.LogEvent("Fruit", {});
        EXPECT_EQ(analytics.TakeSentEvents().size(), 2u) << c.planted;
        ASSERT_EQ(log.lines().size(), 1u) << c.planted;
        EXPECT_THAT(log.lines()[0], ::testing::HasSubstr(c.reason));
        fs::remove_all(folder_);
    }
    // Read after both cases: the content is as it was written, so no event went through the link.
    std::ifstream kept(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept\n");
    fs::remove(elsewhere);
}

} // namespace
