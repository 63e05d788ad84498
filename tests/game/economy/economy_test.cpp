#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/data/player_data.h"
#include "game/economy/economy_report.h"
#include "game/economy/economy_run.h"
#include "game/sim/sim_session.h"
#include "support/result.h"

namespace game::economy {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Under the sanitizers every frame costs ten times as much: the runs are shorter there, and the statistics are
// checked with the full sizes in the other builds.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kScale = 3;
#else
constexpr int kScale = 1;
#endif
#else
constexpr int kScale = 1;
#endif

fs::path Folder(const std::string& name) {
    return fs::temp_directory_path() / ("tumblo-economy-test-" + name + "-" + std::to_string(::getpid()));
}

double Paid(const Json& answer, const char* kind) {
    double sum = 0;
    for (const auto& [source, kinds] : answer["ledger"].items()) {
        if (kinds.contains(kind)) {
            sum += kinds[kind]["paid"].get<double>();
        }
    }
    return sum;
}

WorkerOptions Options(const std::string& name, int64_t balls) {
    WorkerOptions options;
    options.contentDir = TUMBLO_CONTENT_DIR;
    options.scratchDir = Folder(name);
    options.balls = balls;
    options.seed = 11;
    return options;
}

TEST(EconomyFigures, shares_means_and_ratios_carry_their_95_percent_intervals) {
    // Wilson: 50 of 100 is 0.5 within [0.404, 0.596]; none of 20 still leaves room above 0.
    const Estimate half = Share(50, 100);
    EXPECT_DOUBLE_EQ(half.value, 0.5);
    EXPECT_NEAR(half.low, 0.4038, 1e-3);
    EXPECT_NEAR(half.high, 0.5962, 1e-3);
    const Estimate none = Share(0, 20);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_NEAR(none.high, 0.161, 1e-3);
    // Student's t with 4 degrees of freedom: mean 3, standard error sqrt(2.5 / 5).
    const Estimate mean = MeanOf({1, 2, 3, 4, 5});
    EXPECT_DOUBLE_EQ(mean.value, 3.0);
    EXPECT_NEAR(mean.high - mean.value, 2.776 * std::sqrt(0.5), 1e-3);
    EXPECT_EQ(MeanOf({7}).low, 7.0);
    // Batches of unequal size: the figure is the pooled ratio, its width the batches' spread.
    const Estimate ratio = RatioOf({10, 30, 20}, {10, 20, 10});
    EXPECT_NEAR(ratio.value, 60.0 / 40.0, 1e-12);
    EXPECT_LT(ratio.low, ratio.value);
    EXPECT_GT(ratio.high, ratio.value);
    // A pay-out never comes out below nothing, however wide its spread.
    EXPECT_EQ(RatioOf({0, 0, 9}, {10, 10, 10}).low, 0.0);
}

TEST(EconomyFigures, drop_policies_and_tuning_values_read_from_the_command_line) {
    const auto lanes = ParseDropPolicy("lanes:-1.5,0,2@0.25");
    ASSERT_TRUE(Succeeded(lanes));
    EXPECT_EQ(lanes->kind, DropPolicy::Kind::Lanes);
    EXPECT_EQ(lanes->lanes, (std::vector<float>{-1.5f, 0.0f, 2.0f}));
    EXPECT_DOUBLE_EQ(lanes->interval, 0.25);
    EXPECT_EQ(ParseDropPolicy("every:2")->kind, DropPolicy::Kind::Every);
    EXPECT_DOUBLE_EQ(ParseDropPolicy("uniform")->interval, 0.5);
    const auto aim = ParseDropPolicy("aim:0.75");
    ASSERT_TRUE(Succeeded(aim));
    EXPECT_EQ(aim->kind, DropPolicy::Kind::Aim);
    EXPECT_DOUBLE_EQ(aim->interval, 0.75);
    EXPECT_EQ(DropPolicyText(*aim), "aim:0.75");
    for (const char* bad : {"every", "every:0", "lanes:", "lanes:1,x", "uniform:-1", "random", "lanes:1@", "aim:x"}) {
        const auto policy = ParseDropPolicy(bad);
        EXPECT_FALSE(policy.ok()) << bad;
        EXPECT_FALSE(policy.fault().line.empty()) << bad;
    }
    EXPECT_DOUBLE_EQ(ParseTuningValue("bingoTubeSpeed=2.5")->value, 2.5);
    for (const char* bad : {"bingoTubeSpeed", "=3", "numberReward=five", "numberReward="}) {
        EXPECT_FALSE(ParseTuningValue(bad).ok()) << bad;
    }
}

// Aimed taps follow the tube as it sweeps: every ball is dropped, and some reach it.
TEST(EconomyRun, aimed_taps_drop_every_ball_above_the_tube) {
    constexpr int kBalls = 60 / kScale;
    WorkerOptions options = Options("aim", kBalls);
    options.policy = *ParseDropPolicy("aim");
    const Json run = RunWorker(options);
    ASSERT_FALSE(run.contains("error")) << run.dump();
    EXPECT_EQ(run["drops"], kBalls);
    EXPECT_GT(run["tube"].get<int64_t>(), 0);
    fs::remove_all(options.scratchDir);
}

// Every pay-out noted by the probe is in the player state and nothing else is: the ledger and the counts add up.
TEST(EconomyRun, the_ledger_adds_up_to_the_player_state_and_a_seed_plays_the_same_run_again) {
    constexpr int kBalls = 150 / kScale;
    WorkerOptions options = Options("ledger", kBalls);
    const Json first = RunWorker(options);
    ASSERT_FALSE(first.contains("error")) << first.dump();
    const Json& state = first["state"];
    EXPECT_EQ(first["drops"], kBalls);
    EXPECT_NEAR(state["softCurrencyNumber"].get<double>(), Paid(first, "soft"), 1e-6);
    EXPECT_NEAR(state["hardCurrencyNumber"].get<double>(), Paid(first, "hard"), 0.011);
    EXPECT_EQ(state["keysNumber"].get<double>(), Paid(first, "keys") + first["lines"].get<double>());
    int64_t fruits = 0;
    for (const Json& count : state["fruitsNumber"]) {
        fruits += count.get<int64_t>();
    }
    EXPECT_EQ(static_cast<double>(fruits), Paid(first, "fruits"));
    EXPECT_EQ(state["ballsNumber"].get<double>(), 1'000'000 + Paid(first, "balls") - kBalls);
    EXPECT_EQ(first["refilled"], 0.0);

    int64_t caught = 0;
    for (const Json& bucket : first["caught"]) {
        caught += bucket.get<int64_t>();
    }
    EXPECT_LE(caught, kBalls);
    EXPECT_GT(caught, kBalls / 2);
    EXPECT_GT(first["tube"].get<int64_t>(), 0);
    EXPECT_LE(first["tubeDraws"].get<int64_t>(), first["tube"].get<int64_t>());
    EXPECT_GE(first["draws"].get<int64_t>(), first["tubeDraws"].get<int64_t>());
    int64_t batched = 0;
    for (const Json& batch : first["batches"]) {
        batched += batch["balls"].get<int64_t>();
    }
    EXPECT_EQ(batched, kBalls);

    Json again = RunWorker(options);
    Json firstAgain = first;
    again.erase("wallSeconds");
    firstAgain.erase("wallSeconds");
    EXPECT_EQ(again, firstAgain);
    fs::remove_all(options.scratchDir);
}

TEST(EconomyRun, the_real_stock_runs_out_and_the_cooldown_brings_it_back_without_a_video) {
    WorkerOptions options = Options("stock", 0);
    options.policy = *ParseDropPolicy("every:0.5");
    // The same length in every build: where the stock first runs out depends on what the board pays back.
    options.seconds = 150;
    const Json session = RunWorker(options);
    ASSERT_FALSE(session.contains("error")) << session.dump();
    // 50 balls at two a second, with what the buckets pay back, last under a minute and a half; then the cooldown
    // pays its refills.
    EXPECT_GT(session["outOfBallsSeconds"].get<double>(), 30.0);
    EXPECT_GE(session["refilled"].get<double>(), 20.0);
    EXPECT_EQ(std::fmod(session["refilled"].get<double>(), 20.0), 0.0);
    EXPECT_EQ(session["stock"][0][1], 50);
    bool ranOut = false;
    for (const Json& sample : session["stock"]) {
        ranOut = ranOut || sample[1] == 0;
    }
    EXPECT_TRUE(ranOut);
    EXPECT_EQ(session["ledger"]["launcher"]["balls"]["spent"], session["drops"]);
    fs::remove_all(options.scratchDir);
}

// The figures per ball of a short economy run and of a longer scripted play through tumblo-sim's own session agree:
// their 95 % intervals overlap. Both start from the same returning player's save and tap at uniform x twice a
// second; the scripted run's intervals come from its state every 50 balls. The player has not taken the tutorial's
// power-ups, so no offer opens by itself to hold the scripted board.
TEST(EconomyRun, its_figures_agree_with_a_longer_scripted_play_within_their_intervals) {
    const fs::path start = Folder("start");
    fs::remove_all(start);
    fs::create_directories(start);
    {
        Data::PlayerData player;
        ASSERT_TRUE(Succeeded(player.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
        player.InitShopItemOwned();
        player.InitBuildingOwned();
        for (int i = 0; i < 6; ++i) {
            player.TutoIncrement();
        }
        player.ChangeIsTuto(false);
        player.ChangeRating(true);
        player.ChangeGdpr(true);
        player.ChangeCurrencyValue(Data::GameData::RewardType::Balls, 100'000);
        player.SetDataFolder(start);
        player.Save();
    }

    constexpr int kBatch = 50 / kScale;
    WorkerOptions options = Options("agree", 250 / kScale);
    options.startFrom = start;
    options.batchBalls = kBatch;
    const Json economy = RunWorker(options);
    ASSERT_FALSE(economy.contains("error")) << economy.dump();
    ReportInput input{{economy}, {}, TUMBLO_CONTENT_DIR, Json::object(), {}};
    const Json report = BuildReport(input);

    const fs::path simFolder = Folder("sim");
    fs::remove_all(simFolder);
    fs::create_directories(simFolder);
    fs::copy_file(start / "player.sav", simFolder / "player.sav");
    // The ad network keeps the player's consent too: without it the consent popup would hold the board.
    std::ofstream(simFolder / "ad-consent.json") << R"({"hasUserConsent": true})";
    sim::SimOptions simOptions;
    simOptions.seed = 5;
    simOptions.dataDir = simFolder.string();
    sim::SimSession session(simOptions);
    ASSERT_EQ((*session.Execute("start"))["screen"], "Tumblo");
    const Json board = (*session.Execute("find Board"))["objects"][0];
    const double centre = board["position"][0].get<double>();
    const double scale = board["scale"][0].get<double>();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(-2.49, 2.49);
    constexpr int kBalls = 600 / kScale;
    const char* kinds[] = {"soft", "hard", "balls", "fruits", "keys"};
    std::vector<std::vector<double>> batches(5);
    auto totals = [&session] {
        const Json state = *session.Execute("state");
        int64_t fruits = 0;
        for (const Json& count : state["fruitsNumber"]) {
            fruits += count.get<int64_t>();
        }
        return std::vector<double>{state["softCurrencyNumber"].get<double>(), state["hardCurrencyNumber"].get<double>(),
                                   state["ballsNumber"].get<double>(), static_cast<double>(fruits),
                                   state["keysNumber"].get<double>()};
    };
    std::vector<double> before = totals();
    for (int ball = 1; ball <= kBalls; ++ball) {
        char drop[64];
        std::snprintf(drop, sizeof drop, "drop %.4f", centre + scale * x(random));
        ASSERT_FALSE(session.Execute(drop)->contains("error"));
        session.Execute("frames 29");
        if (ball % kBatch == 0) {
            const std::vector<double> now = totals();
            for (size_t k = 0; k < 5; ++k) {
                // The stock also spends one ball a drop.
                batches[k].push_back(now[k] - before[k] + (k == 2 ? kBatch : 0));
            }
            before = now;
        }
    }
    ASSERT_FALSE(session.failed());

    const std::vector<double> units(batches[0].size(), kBatch);
    for (size_t k = 0; k < 5; ++k) {
        const Estimate scripted = RatioOf(batches[k], units);
        const Json& figure = report["perBall"]["payout"][kinds[k]];
        const double low = figure["low"].get<double>();
        const double high = figure["high"].get<double>();
        EXPECT_TRUE(scripted.low <= high && low <= scripted.high)
            << kinds[k] << ": scripted play " << scripted.value << " [" << scripted.low << ", " << scripted.high
            << "], economy " << figure.dump();
        EXPECT_GT(high, 0.0) << kinds[k];
    }
    fs::remove_all(start);
    fs::remove_all(simFolder);
    fs::remove_all(options.scratchDir);
}

// A new player starts from nothing: the consent popup and the tutorial's first step are played on the board, the
// island's steps done, and the run stops at the first line; the report gives each player's balls and the goal's count.
TEST(EconomyRun, a_new_player_plays_the_tutorial_and_the_run_stops_at_the_first_line) {
    WorkerOptions options = Options("new-player", 1000);
    options.newPlayer = true;
    options.policy = *ParseDropPolicy("every:0.5");
    options.seconds = 3600;
    const Json run = RunWorker(options);
    ASSERT_FALSE(run.contains("error")) << run.dump();
    EXPECT_EQ(run["stock"][0][1], 50);
    EXPECT_EQ(run["state"]["gdpr"], true);
    EXPECT_EQ(run["state"]["tutoStep"], 6);
    ASSERT_TRUE(run["firstLineBalls"].is_number()) << run.dump();
    EXPECT_EQ(run["lines"], 1);
    // No ball is dropped once the line has paid; the balls of the tutorial's step count.
    EXPECT_EQ(run["firstLineBalls"], run["drops"]);
    EXPECT_GT(run["drops"].get<int64_t>(), 10);
    fs::remove_all(options.scratchDir);

    ReportInput input{{}, {}, TUMBLO_CONTENT_DIR, Json::object(), {}};
    for (const Json& balls : {Json(250), Json(120), Json(nullptr), Json(200)}) {
        input.newPlayers.push_back({{"newPlayer", true}, {"firstLineBalls", balls}});
    }
    const Json figure = BuildReport(input)["newPlayer"];
    EXPECT_EQ(figure["firstLineBalls"], Json::parse("[250, 120, null, 200]"));
    EXPECT_EQ(figure["withinGoal"], 2);
    // The player without a line counts as the longest: the median of 120, 200, 250 and none.
    EXPECT_DOUBLE_EQ(figure["medianBalls"].get<double>(), 225.0);
}

Json Session(double softPaid, double hardPaid, double seconds) {
    return {{"policy", "every:1"},
            {"playSeconds", seconds},
            {"ledger", {{"cones", {{"soft", {{"paid", softPaid}}}, {"hard", {{"paid", hardPaid}}}}}}},
            {"stock", Json::array({{0, 50}, {10, 40}})},
            {"effectiveTuning", {{"bingoTubeSpeed", 2.0}}}};
}

TEST(EconomyReport, minutes_to_each_building_and_skin_follow_the_income_of_an_hour_of_play) {
    // 6,000 coins and 60 gems an hour: 100 coins and 1 gem a minute.
    ReportInput input{{}, {Session(6000, 60, 3600), Session(6000, 60, 3600)}, TUMBLO_CONTENT_DIR, Json::object(), {}};
    input.meta["tuning"] = {{"bingoTubeSpeed", 3.0}};
    const Json report = BuildReport(input);
    ASSERT_FALSE(report.contains("error")) << report.dump();
    for (const Json& building : report["buildings"]) {
        const double rate = building["currency"] == "HardCurrency" ? 1.0 : 100.0;
        EXPECT_NEAR(building["minutesAlone"]["value"].get<double>(), building["price"].get<double>() / rate, 1e-9)
            << building["name"];
    }
    // In the list's order the first building waits for its own price, and no later one comes sooner.
    const Json& first = report["buildings"][0];
    EXPECT_NEAR(first["minutesInOrder"].get<double>(), first["minutesAlone"]["value"].get<double>(), 1e-9);
    double previous = 0;
    for (const Json& building : report["buildings"]) {
        EXPECT_GE(building["minutesInOrder"].get<double>(), previous - 1e-9) << building["name"];
        previous = building["minutesInOrder"].get<double>();
    }
    for (const Json& skin : report["skins"]) {
        const double rate = skin["currency"] == "HardCurrency" ? 1.0 : 100.0;
        EXPECT_NEAR(skin["minutes"]["value"].get<double>(), skin["price"].get<double>() / rate, 1e-9);
    }
    EXPECT_NEAR(report["perHour"]["stock"]["mean"][1].get<double>(), 40.0, 1e-9);
    // The tube speed asked for is not the one the board played with: the report says so.
    ASSERT_EQ(report["warnings"].size(), 1u);
    EXPECT_NE(report["warnings"][0].get<std::string>().find("bingoTubeSpeed"), std::string::npos);

    input.sessions = {Session(0, 0, 600)};
    const Json broke = BuildReport(input);
    EXPECT_TRUE(broke["buildings"][0]["minutesAlone"]["value"].is_null());
}

} // namespace
} // namespace game::economy
