/*
 * Turns the raw counts of simulated board runs into one JSON report, and that report into text.
 * BuildReport loads the building and shop lists, pools the ball runs into per-ball figures, the
 * sessions into hourly ones and the new players into a median, then uses the hourly income to time
 * each purchase. Share, MeanOf and RatioOf supply the estimates with their intervals. SummaryText
 * and the sweep functions find their figures by key, so a key renamed in a builder must be renamed
 * in them as well. Input fields read through Number and Member count as 0 or empty when missing.
 */
#include "game/economy/economy_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numeric>
#include <sstream>

#include "game/data/game_data.h"
#include "game/data/reward_kinds.h"
#include "game/island/buildings_content.h"
#include "game/shop/shop_content.h"

namespace game::economy {
namespace {

// The 97.5 % point of the normal distribution, so an estimate plus or minus kZ standard errors is
// a 95 % interval.
constexpr double kZ = 1.959963984540054;

// Student's t at 97.5 % for 1 to 30 degrees of freedom; beyond, a close fit that falls to the normal's.
double TQuantile(int64_t df) {
    static constexpr std::array<double, 30> kTable = {
        12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228, 2.201, 2.179, 2.160, 2.145, 2.131,
        2.120,  2.110, 2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    if (df < 1) {
        return std::numeric_limits<double>::infinity();
    }
    if (df <= 30) {
        return kTable[static_cast<size_t>(df - 1)];
    }
    // At 31 this gives 1.960 + 0.081 = 2.041, just below the table's last 2.042, so the step from
    // table to formula is smooth.
    return kZ + 2.5 / static_cast<double>(df);
}

// A member of an object, or an empty one when it has none.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    // Shared and constant, so a reference to it can be returned at any time. It has size 0 and no
    // entries, which also lets callers treat a missing list as an empty one. In the other case the
    // reference points into object, which has to outlive it.
    static const nlohmann::json none = nlohmann::json::object();
    const auto found = object.find(key);
    return found != object.end() ? *found : none;
}

// A missing key and a value that is not a number both give 0, so a caller cannot tell them from a
// counted 0.
double Number(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
}

double Sum(const std::vector<nlohmann::json>& runs, const char* key) {
    double sum = 0;
    for (const nlohmann::json& run : runs) {
        sum += Number(run, key);
    }
    return sum;
}

// The ledger's paid amount of one source and kind, summed over the runs.
double Paid(const std::vector<nlohmann::json>& runs, const char* source, const char* kind) {
    double sum = 0;
    for (const nlohmann::json& run : runs) {
        const nlohmann::json& ledger = Member(run, "ledger");
        // Both keys are checked first because operator[] on a constant JSON object may not be
        // given a missing key.
        if (ledger.contains(source) && ledger[source].contains(kind)) {
            sum += Number(ledger[source][kind], "paid");
        }
    }
    return sum;
}

// Entry i of a list of numbers, 0 beyond it.
double Item(const nlohmann::json& object, const char* key, size_t i) {
    const auto found = object.find(key);
    return found != object.end() && found->is_array() && i < found->size() && (*found)[i].is_number()
               ? (*found)[i].get<double>()
               : 0.0;
}

Estimate Scaled(Estimate estimate, double factor) {
    return {estimate.value * factor, estimate.low * factor, estimate.high * factor};
}

// JSON has no infinity. Storing null here, and not leaving it to dump, lets SummaryText recognise
// the case by is_null and print never.
nlohmann::json OrNull(double value) {
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

// Minutes to gather `price` at `perMinute` (an estimate): the interval's ends swap, a rate of nothing never gets
// there.
nlohmann::json MinutesTo(double price, const Estimate& perMinute) {
    auto minutes = [price](double rate) {
        // A free item takes 0 minutes even when nothing comes in, so the price is tested before
        // the rate.
        return price <= 0 ? 0.0 : rate > 0 ? price / rate : std::numeric_limits<double>::infinity();
    };
    // A price of 600 at 20 [15, 30] a minute takes 30 minutes, from 20 to 40. If the low rate is
    // 0, the high end becomes null.
    return {{"value", OrNull(minutes(perMinute.value))},
            {"low", OrNull(minutes(perMinute.high))},
            {"high", OrNull(minutes(perMinute.low))}};
}

std::string CurrencyName(bool hard) {
    return hard ? "HardCurrency" : "SoftCurrency";
}

// Combines two views of the same runs: batches supply the spread for the payout intervals,
// whole-run totals supply the shares and the figures without an interval.
nlohmann::json PerBall(const std::vector<nlohmann::json>& runs) {
    std::vector<nlohmann::json> batches;
    for (const nlohmann::json& run : runs) {
        for (const nlohmann::json& batch : Member(run, "batches")) {
            batches.push_back(batch);
        }
    }
    std::vector<double> units;
    for (const nlohmann::json& batch : batches) {
        units.push_back(Number(batch, "balls"));
    }
    auto ratio = [&](const char* key, double scale = 1.0) {
        std::vector<double> values;
        for (const nlohmann::json& batch : batches) {
            values.push_back(Number(batch, key));
        }
        return Scaled(RatioOf(values, units), scale).Json();
    };
    const auto drops = static_cast<int64_t>(Sum(runs, "drops"));
    nlohmann::json perBall = {{"balls", drops}, {"batches", batches.size()}};

    size_t bucketCount = 0;
    for (const nlohmann::json& run : runs) {
        // Runs may know different numbers of buckets; the widest sets the table and Item fills the
        // gaps with 0.
        bucketCount = std::max(bucketCount, Member(run, "caught").size());
    }
    nlohmann::json buckets = nlohmann::json::array();
    int64_t caughtAll = 0;
    for (size_t b = 0; b < bucketCount; ++b) {
        int64_t caught = 0;
        int64_t paid = 0;
        for (const nlohmann::json& run : runs) {
            caught += static_cast<int64_t>(Item(run, "caught", b));
            paid += static_cast<int64_t>(Item(run, "paidCatches", b));
        }
        caughtAll += caught;
        buckets.push_back(
            {{"bucket", b}, {"share", Share(caught, drops).Json()}, {"paidShare", Share(paid, drops).Json()}});
    }
    perBall["buckets"] = std::move(buckets);
    // Whatever no bucket caught counts as retired: 1000 drops with 960 caught give 40, or 4 %.
    perBall["retired"] = Share(drops - caughtAll, drops).Json();
    perBall["tube"] = Share(static_cast<int64_t>(Sum(runs, "tube")), drops).Json();
    perBall["tubeDraws"] = Share(static_cast<int64_t>(Sum(runs, "tubeDraws")), drops).Json();
    perBall["tubeThenBucket"] = Share(static_cast<int64_t>(Sum(runs, "tubeThenBucket")), drops).Json();
    perBall["payout"] = {{"soft", ratio("soft")},
                         {"hard", ratio("hard")},
                         {"balls", ratio("ballsPaid")},
                         {"fruits", ratio("fruits")},
                         {"keys", ratio("keys")}};
    // At least 1, so a report without ball runs shows zeros and does not divide by 0.
    const double n = std::max<double>(1, static_cast<double>(drops));
    // Plain averages without intervals. The card's keys come from the line count, because a line
    // pays its key straight into the player state and the ledger never sees it.
    perBall["payoutBySource"] = {
        {"cones", {{"soft", Paid(runs, "cones", "soft") / n}, {"hard", Paid(runs, "cones", "hard") / n}}},
        {"buckets",
         {{"soft", Paid(runs, "buckets", "soft") / n},
          {"hard", Paid(runs, "buckets", "hard") / n},
          {"balls", Paid(runs, "buckets", "balls") / n},
          {"fruits", Paid(runs, "buckets", "fruits") / n},
          {"keys", Paid(runs, "buckets", "keys") / n}}},
        {"card", {{"balls", Paid(runs, "card", "balls") / n}, {"keys", Sum(runs, "lines") / n}}},
        {"cardRewards",
         {{"soft", Paid(runs, "cardRewards", "soft") / n},
          {"hard", Paid(runs, "cardRewards", "hard") / n},
          {"balls", Paid(runs, "cardRewards", "balls") / n},
          {"fruits", Paid(runs, "cardRewards", "fruits") / n},
          {"keys", Paid(runs, "cardRewards", "keys") / n}}},
    };
    // The first five come from the batches and carry an interval; the two offer counts are run
    // totals and do not.
    perBall["per100"] = {{"draws", ratio("draws", 100)},
                         {"tube", ratio("tube", 100)},
                         {"lines", ratio("lines", 100)},
                         {"fullCards", ratio("fullCards", 100)},
                         {"cardRewards", ratio("cardRewards", 100)},
                         {"powerUpOffers", 100 * Sum(runs, "powerUpOffers") / n},
                         {"offerPopups", 100 * Sum(runs, "offerPopups") / n}};

    // Per drop-x band or lane: where the balls went.
    nlohmann::json bands = nlohmann::json::array();
    size_t bandCount = 0;
    for (const nlohmann::json& run : runs) {
        bandCount = std::max(bandCount, Member(run, "lanes").size());
    }
    for (size_t i = 0; i < bandCount; ++i) {
        int64_t bandDrops = 0;
        int64_t tube = 0;
        std::vector<int64_t> caught(bucketCount, 0);
        for (const nlohmann::json& run : runs) {
            const nlohmann::json& lanes = Member(run, "lanes");
            if (i >= lanes.size()) {
                continue;
            }
            bandDrops += lanes[i].value("drops", int64_t{0});
            tube += lanes[i].value("tube", int64_t{0});
            const nlohmann::json& laneCaught = Member(lanes[i], "caught");
            // A lane's list may be shorter or longer than the table, so the loop stops at
            // whichever ends first.
            for (size_t b = 0; b < bucketCount && b < laneCaught.size(); ++b) {
                caught[b] += laneCaught[b].get<int64_t>();
            }
        }
        nlohmann::json shares = nlohmann::json::array();
        for (const int64_t c : caught) {
            // A lane without drops shows 0 for each bucket, while its tube share comes from Share
            // and spans 0 to 1.
            shares.push_back(bandDrops > 0 ? static_cast<double>(c) / static_cast<double>(bandDrops) : 0.0);
        }
        bands.push_back({{"drops", bandDrops}, {"tube", Share(tube, bandDrops).Json()}, {"buckets", shares}});
    }
    perBall["bands"] = std::move(bands);
    return perBall;
}

nlohmann::json PerHour(const std::vector<nlohmann::json>& sessions) {
    // Makes one sample per session, each scaled to an hour: 50 coins in 600 seconds count as 300.
    // Sessions weigh the same whatever their length, and those without play time are left out to
    // avoid dividing by 0.
    auto hourly = [&](const std::function<double(const nlohmann::json&)>& value) {
        std::vector<double> samples;
        for (const nlohmann::json& session : sessions) {
            const double seconds = Number(session, "playSeconds");
            if (seconds > 0) {
                samples.push_back(value(session) * 3600.0 / seconds);
            }
        }
        return MeanOf(samples);
    };
    // Returns a function that sums one reward kind over all the ledger's sources in a session, as
    // hourly expects; the pointer it keeps must outlive it, which the string literals do.
    auto paid = [](const char* kind) {
        return [kind](const nlohmann::json& session) {
            double sum = 0;
            for (const auto& [source, kinds] : Member(session, "ledger").items()) {
                if (kinds.contains(kind)) {
                    sum += Number(kinds[kind], "paid");
                }
            }
            return sum;
        };
    };
    auto field = [](const char* key) { return [key](const nlohmann::json& session) { return Number(session, key); }; };
    // The ledger misses the keys paid by lines, so they are added from the line count.
    const auto keys = [&](const nlohmann::json& session) { return paid("keys")(session) + Number(session, "lines"); };
    std::vector<double> outShare;
    for (const nlohmann::json& session : sessions) {
        const double seconds = Number(session, "playSeconds");
        if (seconds > 0) {
            outShare.push_back(std::min(1.0, Number(session, "outOfBallsSeconds") / seconds));
        }
    }
    // Length and policy are taken from the first session, so they describe the report only if the
    // sessions share both.
    nlohmann::json perHour = {
        {"sessions", sessions.size()},
        {"minutes", sessions.empty() ? 0.0 : Number(sessions.front(), "playSeconds") / 60.0},
        {"policy", sessions.empty() ? "" : sessions.front().value("policy", "")},
        {"soft", hourly(paid("soft")).Json()},
        {"hard", hourly(paid("hard")).Json()},
        {"keys", hourly(keys).Json()},
        {"fruits", hourly(paid("fruits")).Json()},
        {"ballsDropped", hourly(field("drops")).Json()},
        {"ballsPaid", hourly(paid("balls")).Json()},
        {"ballsRefilled", hourly(field("refilled")).Json()},
        {"draws", hourly(field("draws")).Json()},
        {"lines", hourly(field("lines")).Json()},
        {"powerUpOffers", hourly(field("powerUpOffers")).Json()},
        {"offerPopups", hourly(field("offerPopups")).Json()},
        {"outOfBallsShare", MeanOf(outShare).Json()},
    };

    // The stock at each sample time: the mean over the sessions, and the tenth and ninetieth percentiles.
    size_t samples = std::numeric_limits<size_t>::max();
    for (const nlohmann::json& session : sessions) {
        // The curve ends with the shortest list, so every point is a mean over all the sessions.
        samples = std::min(samples, Member(session, "stock").size());
    }
    nlohmann::json stock = {{"t", nlohmann::json::array()},
                            {"mean", nlohmann::json::array()},
                            {"low", nlohmann::json::array()},
                            {"high", nlohmann::json::array()}};
    // Without sessions samples still holds the largest size_t, so the loop needs its own test for
    // that.
    for (size_t i = 0; !sessions.empty() && i < samples; ++i) {
        std::vector<double> values;
        for (const nlohmann::json& session : sessions) {
            // Each stock entry is a pair: the time at 0, the stock at 1. The times are taken from
            // the first session alone.
            values.push_back(session["stock"][i][1].get<double>());
        }
        std::sort(values.begin(), values.end());
        const auto at = [&values](double q) {
            // Picks a real sample by rounded rank: with 20 sessions 0.1 gives 1.9, so index 2, and
            // 0.9 gives 17.1, so index 17. With five or fewer, the two are the smallest and the
            // largest.
            return values[static_cast<size_t>(std::lround(q * static_cast<double>(values.size() - 1)))];
        };
        stock["t"].push_back(sessions.front()["stock"][i][0]);
        stock["mean"].push_back(std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size()));
        stock["low"].push_back(at(0.1));
        stock["high"].push_back(at(0.9));
    }
    perHour["stock"] = std::move(stock);
    return perHour;
}

// The balls each new player dropped until the first line paid (null: no line within the run), in seed order, and
// how many lines came within the goal's balls.
nlohmann::json NewPlayers(const std::vector<nlohmann::json>& runs) {
    nlohmann::json balls = nlohmann::json::array();
    std::vector<double> lines;
    int64_t withinGoal = 0;
    for (const nlohmann::json& run : runs) {
        const auto found = run.find("firstLineBalls");
        const bool line = found != run.end() && found->is_number();
        balls.push_back(line ? *found : nlohmann::json(nullptr));
        if (line) {
            lines.push_back(found->get<double>());
            withinGoal += found->get<double>() <= static_cast<double>(kFirstLineGoalBalls) ? 1 : 0;
        }
    }
    // Runs without a line count as the longest: the median is a line's only if more than half the players had one.
    std::sort(lines.begin(), lines.end());
    const size_t middle = runs.size() / 2;
    nlohmann::json median = nullptr;
    // Five players with lines at 12, 30 and 45 balls: middle is 2 and the median 45. Four players
    // with the same three: (30 + 45) / 2 = 37.5. Four players with two lines: middle is 2, past
    // the list, so the median stays null.
    if (!runs.empty() && middle < lines.size()) {
        median = runs.size() % 2 == 1 ? lines[middle] : (lines[middle - 1] + lines[middle]) / 2;
    }
    return {{"players", runs.size()},
            {"firstLineBalls", std::move(balls)},
            {"medianBalls", median},
            {"goalBalls", kFirstLineGoalBalls},
            {"withinGoal", withinGoal}};
}

// Takes the three numbers from a finished report entry; a null one comes back as 0.
Estimate FromJson(const nlohmann::json& json) {
    return {Number(json, "value"), Number(json, "low"), Number(json, "high")};
}

std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "1,234.5": thousands grouped, built by appending (GCC 12 warns falsely of an insert into the middle).
std::string Grouped(double value, int decimals) {
    const std::string digits = Fixed(std::abs(value), decimals);
    // Without decimals there is no point, and find's npos is cut to the length; the append after
    // the loop then adds nothing.
    const size_t point = std::min(digits.find('.'), digits.size());
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < point; ++i) {
        // 1234567.5 has its point at 7, so commas go in before index 1 and index 4: 1,234,567.5.
        // The sign is kept apart, or it would count as a digit.
        if (i > 0 && (point - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    text.append(digits, point, std::string::npos);
    return text;
}

std::string WithInterval(const nlohmann::json& estimate, int decimals) {
    const Estimate e = FromJson(estimate);
    return Grouped(e.value, decimals) + " [" + Grouped(e.low, decimals) + ", " + Grouped(e.high, decimals) + "]";
}

} // namespace

// Wilson score interval for k hits in n tries, which stays useful near 0 and 1: 0 of 100 gives 0
// to about 0.037, where the simpler p plus or minus its error would have no width. k must lie
// between 0 and n, or the root may get a negative number.
Estimate Share(int64_t k, int64_t n) {
    if (n <= 0) {
        // No tries say nothing: the share shows as 0 but the interval covers everything possible.
        return {0, 0, 1};
    }
    const double nn = static_cast<double>(n);
    const double p = static_cast<double>(k) / nn;
    const double z2 = kZ * kZ;
    const double denominator = 1 + z2 / nn;
    const double centre = (p + z2 / (2 * nn)) / denominator;
    const double half = kZ * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / denominator;
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

Estimate MeanOf(const std::vector<double>& samples) {
    if (samples.empty()) {
        return {};
    }
    const double n = static_cast<double>(samples.size());
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / n;
    if (samples.size() < 2) {
        // One sample has no spread to measure, so the interval has no width, and the division by n
        // - 1 below is avoided.
        return {mean, mean, mean};
    }
    double squares = 0;
    for (const double x : samples) {
        squares += (x - mean) * (x - mean);
    }
    // The standard error of the mean, from the variance over n - 1, times Student's t. Samples 1,
    // 2 and 3: squares 2, error 0.577, t 4.303, so the interval is 2 plus or minus 2.48.
    const double half = TQuantile(static_cast<int64_t>(samples.size()) - 1) * std::sqrt(squares / (n - 1) / n);
    return {mean, mean - half, mean + half};
}

Estimate RatioOf(const std::vector<double>& values, const std::vector<double>& units) {
    const size_t count = std::min(values.size(), units.size());
    double total = 0;
    double totalUnits = 0;
    std::vector<double> ratios;
    for (size_t i = 0; i < count; ++i) {
        total += values[i];
        totalUnits += units[i];
        // A batch without units cannot give a ratio, but its value still counts in the total.
        if (units[i] > 0) {
            ratios.push_back(values[i] / units[i]);
        }
    }
    if (totalUnits <= 0) {
        return {};
    }
    const double ratio = total / totalUnits;
    const Estimate spread = MeanOf(ratios);
    const double half = (spread.high - spread.low) / 2;
    // A count or an amount paid never falls below nothing.
    const bool nonNegative = std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                                         [](double value) { return value >= 0; });
    return {ratio, nonNegative ? std::max(0.0, ratio - half) : ratio - half, ratio + half};
}

// Loads the content first and gives up at the first fault, returning an object with nothing but
// error in it. Callers have to look for that key before passing the report to SummaryText or
// SweepSummary, which read the other keys unchecked.
nlohmann::json BuildReport(const ReportInput& input) {
    const auto buildings = island::LoadBuildingsContent(input.contentDir);
    if (!buildings) {
        return {{"error", buildings.fault().line}};
    }
    const auto shop = shop::LoadShopContent(input.contentDir);
    if (!shop) {
        return {{"error", shop.fault().line}};
    }
    nlohmann::json report = {{"meta", input.meta}};
    report["perBall"] = PerBall(input.ballRuns);
    report["perHour"] = PerHour(input.sessions);
    report["newPlayer"] = NewPlayers(input.newPlayers);

    // What play alone brings per minute, by currency.
    const Estimate softPerMinute = Scaled(FromJson(report["perHour"]["soft"]), 1.0 / 60.0);
    const Estimate hardPerMinute = Scaled(FromJson(report["perHour"]["hard"]), 1.0 / 60.0);
    // Without sessions the minutes become null as a whole, which is different from a rate of 0,
    // where the entry exists and its value is null.
    const bool rates = !input.sessions.empty();

    // Buying the buildings in the list's order: the board's income, plus the income of those already standing
    // (collected as soon as each reward is ready).
    nlohmann::json buildingRows = nlohmann::json::array();
    double minute = 0;
    std::array<double, 2> wallet{0, 0};
    // Index 0 is the soft currency and 1 the hard one, in the wallet as in the rates.
    std::array<double, 2> rate{softPerMinute.value, hardPerMinute.value};
    for (const island::Building& building : buildings->buildings) {
        const bool hard = building.currency == island::Building::CurrencyType::HardCurrency;
        const size_t c = hard ? 1 : 0;
        const double price = static_cast<double>(building.price);
        const double need = std::max(0.0, price - wallet[c]);
        const double wait = need <= 0 ? 0 : rate[c] > 0 ? need / rate[c] : std::numeric_limits<double>::infinity();
        // Both currencies grow while the player waits for one. Soft income of 10 a minute and a
        // price of 100: wait 10 minutes. If the building pays 5 every 60 seconds, the rate becomes
        // 15, and a second one at 150 is reached at minute 20.
        if (std::isfinite(wait)) {
            minute += wait;
            wallet[0] += rate[0] * wait;
            wallet[1] += rate[1] * wait;
            wallet[c] -= price;
        } else {
            // Once a price is out of reach, minute stays infinite and each later building in the
            // list shows null too; the wallet is left alone, as a rate of 0 times infinity would
            // be NaN.
            minute = wait;
        }
        // The frequency is the seconds between two rewards, at least 1 here to keep the division
        // valid. Rewards of other kinds than the two currencies do not speed up later purchases.
        const double perMinute = 60.0 * static_cast<double>(building.rewardValue) /
                                 std::max<double>(1, static_cast<double>(building.frequency));
        if (building.rewardType == Data::RewardType::SoftCurrency) {
            rate[0] += perMinute;
        } else if (building.rewardType == Data::RewardType::HardCurrency) {
            rate[1] += perMinute;
        }
        buildingRows.push_back({
            {"name", building.buildingName},
            {"price", building.price},
            {"currency", CurrencyName(hard)},
            {"rewardType", std::string(Data::RewardTypeName(building.rewardType))},
            {"rewardValue", building.rewardValue},
            {"frequency", building.frequency},
            {"minutesAlone", rates ? MinutesTo(price, hard ? hardPerMinute : softPerMinute) : nlohmann::json(nullptr)},
            {"minutesInOrder", rates ? OrNull(minute) : nlohmann::json(nullptr)},
        });
    }
    report["buildings"] = std::move(buildingRows);

    nlohmann::json skins = nlohmann::json::array();
    const auto& items = shop->shopItems;
    // Skins are timed from the board's income alone, as if each were the only purchase.
    for (size_t i = 0; i < items.size(); ++i) {
        const bool hard = items[i].currency == shop::ShopItem::CurrencyType::HardCurrency;
        skins.push_back({{"index", i},
                         {"sprite", items[i].itemSprite},
                         {"price", items[i].price},
                         {"currency", CurrencyName(hard)},
                         {"minutes", rates ? MinutesTo(items[i].price, hard ? hardPerMinute : softPerMinute)
                                           : nlohmann::json(nullptr)}});
    }
    report["skins"] = std::move(skins);

    // A value set on the command line that the running board does not hold (the board sets some itself at start).
    nlohmann::json warnings = nlohmann::json::array();
    const nlohmann::json& set = Member(input.meta, "tuning");
    for (const auto* runs : {&input.ballRuns, &input.sessions}) {
        for (const nlohmann::json& run : *runs) {
            for (const auto& [key, effective] : Member(run, "effectiveTuning").items()) {
                if (set.contains(key) && effective.is_number() &&
                    std::abs(effective.get<double>() - set[key].get<double>()) > 1e-6) {
                    warnings.push_back(key + " was set to " + set[key].dump() + " but the board plays with " +
                                       effective.dump() + " (the board sets it itself once it starts; --hold " + key +
                                       "=… keeps the value)");
                }
            }
            // One run with a mismatch is enough: stopping there keeps a key from being listed
            // again for each run.
            if (!warnings.empty()) {
                break;
            }
        }
        if (!warnings.empty()) {
            break;
        }
    }
    report["warnings"] = std::move(warnings);
    return report;
}

std::string SummaryText(const nlohmann::json& report) {
    std::ostringstream out;
    const nlohmann::json& meta = report["meta"];
    const nlohmann::json& perBall = report["perBall"];
    const nlohmann::json& perHour = report["perHour"];
    out << "Economy of the board: " << Grouped(Number(perBall, "balls"), 0) << " balls (" << meta.value("policy", "")
        << ")";
    const double sessions = Number(perHour, "sessions");
    if (sessions > 0) {
        out << ", " << sessions << (sessions == 1 ? " session of " : " sessions of ")
            << Fixed(Number(perHour, "minutes"), 0) << " min (" << perHour.value("policy", "") << ")";
    }
    out << ", content " << meta.value("contentHash", "") << "\n";
    if (meta.contains("tuning") && !meta["tuning"].empty()) {
        out << "  tuning: " << meta["tuning"].dump() << "\n";
    }
    const nlohmann::json& payout = perBall["payout"];
    out << "  per ball:     " << WithInterval(payout["soft"], 2) << " coins, " << WithInterval(payout["hard"], 4)
        << " gems, " << WithInterval(payout["balls"], 3) << " balls, " << WithInterval(payout["fruits"], 3)
        << " fruits, " << WithInterval(payout["keys"], 4) << " keys\n";
    out << "  buckets:     ";
    for (const nlohmann::json& bucket : perBall["buckets"]) {
        out << " " << Fixed(100 * Number(bucket["share"], "value"), 1) << "%";
    }
    out << "  (retired " << Fixed(100 * Number(perBall["retired"], "value"), 1) << "%)\n";
    out << "  tube:         " << WithInterval(Scaled(FromJson(perBall["tube"]), 100).Json(), 2) << " balls in 100 ("
        << Fixed(100 * Number(perBall["tubeDraws"], "value"), 2) << " drew a number)\n";
    const nlohmann::json& per100 = perBall["per100"];
    out << "  per 100 balls: " << WithInterval(per100["draws"], 2) << " draws, " << WithInterval(per100["lines"], 3)
        << " lines, " << WithInterval(per100["fullCards"], 3) << " full cards, "
        << WithInterval(per100["cardRewards"], 2) << " card rewards, " << Fixed(Number(per100, "powerUpOffers"), 2)
        << " power-up offers, " << Fixed(Number(per100, "offerPopups"), 2) << " one-more-number offers\n";
    // The rows below index into minutesAlone, which is null without sessions, so this test guards
    // the reads as well as the text.
    if (Number(perHour, "sessions") > 0) {
        out << "  per hour without videos: " << WithInterval(perHour["soft"], 0) << " coins, "
            << WithInterval(perHour["hard"], 2) << " gems, " << WithInterval(perHour["keys"], 1) << " keys, "
            << WithInterval(perHour["fruits"], 1) << " fruits, " << WithInterval(perHour["ballsDropped"], 0)
            << " balls dropped; out of balls " << Fixed(100 * Number(perHour["outOfBallsShare"], "value"), 0)
            << "% of the time\n";
        out << "  minutes to afford (alone / in the list's order):\n";
        for (const nlohmann::json& building : report["buildings"]) {
            const nlohmann::json& alone = building["minutesAlone"];
            out << "    " << building.value("name", "") << " (" << building.value("price", 0)
                << (building.value("currency", "") == "HardCurrency" ? " gems" : " coins")
                << "): " << (alone["value"].is_null() ? "never" : Fixed(alone["value"].get<double>(), 1)) << " / "
                << (building["minutesInOrder"].is_null() ? "never" : Fixed(building["minutesInOrder"].get<double>(), 1))
                << "\n";
        }
        out << "  minutes to afford each skin:";
        for (const nlohmann::json& skin : report["skins"]) {
            const nlohmann::json& value = skin["minutes"]["value"];
            out << " " << (value.is_null() ? "never" : Fixed(value.get<double>(), 0));
        }
        out << "\n";
    }
    const nlohmann::json& newPlayer = report["newPlayer"];
    if (Number(newPlayer, "players") > 0) {
        out << "  new player, balls to the first line:";
        for (const nlohmann::json& balls : newPlayer["firstLineBalls"]) {
            out << " " << (balls.is_null() ? "none" : Fixed(balls.get<double>(), 0));
        }
        out << " (median " << (newPlayer["medianBalls"].is_null() ? "none" : Fixed(Number(newPlayer, "medianBalls"), 0))
            << "; " << Number(newPlayer, "withinGoal") << " of " << Number(newPlayer, "players") << " within "
            << Number(newPlayer, "goalBalls") << ")\n";
    }
    if (meta.contains("throughput")) {
        const nlohmann::json& speed = meta["throughput"];
        out << "  speed: " << Fixed(Number(speed, "ballsPerSecondPerCore"), 0) << " balls/s per core, "
            << Number(speed, "workers") << " workers, speed-up " << Fixed(Number(speed, "speedUp"), 1) << "x, "
            << Grouped(Number(perBall, "balls"), 0) << " balls in " << Fixed(Number(speed, "ballsWallSeconds"), 1)
            << " s, sessions in " << Fixed(Number(speed, "sessionsWallSeconds"), 1) << " s\n";
    }
    for (const nlohmann::json& warning : report["warnings"]) {
        out << "  warning: " << warning.get<std::string>() << "\n";
    }
    return out.str();
}

// Keeps one row per tuning variant with the figures to compare, copied whole with their intervals.
// The first building's time may be null when the variant ran no sessions, and the key is absent
// when there are no buildings.
nlohmann::json SweepSummary(const std::vector<nlohmann::json>& reports) {
    nlohmann::json rows = nlohmann::json::array();
    for (const nlohmann::json& report : reports) {
        const nlohmann::json& perBall = report["perBall"];
        const nlohmann::json& perHour = report["perHour"];
        nlohmann::json row = {{"tuning", report["meta"].value("tuning", nlohmann::json::object())},
                              {"tube", perBall["tube"]},
                              {"softPerBall", perBall["payout"]["soft"]},
                              {"hardPerBall", perBall["payout"]["hard"]},
                              {"drawsPer100", perBall["per100"]["draws"]},
                              {"linesPer100", perBall["per100"]["lines"]},
                              {"softPerHour", perHour["soft"]},
                              {"keysPerHour", perHour["keys"]}};
        if (!report["buildings"].empty()) {
            row["minutesToFirstBuilding"] = report["buildings"][0]["minutesAlone"];
        }
        rows.push_back(std::move(row));
    }
    return {{"variants", std::move(rows)}};
}

std::string SweepText(const nlohmann::json& summary) {
    std::ostringstream out;
    out << "variant                      tube %   coins/ball   draws/100  lines/100  coins/hour  keys/hour\n";
    for (const nlohmann::json& row : summary["variants"]) {
        std::string name = row["tuning"].dump();
        // Cut or padded to exactly 28 characters to keep the columns under the header; a long
        // tuning loses its end, so two variants can look alike here.
        name.resize(28, ' ');
        char line[256];
        // Only the middle values are printed; the intervals stay in the JSON summary.
        std::snprintf(line, sizeof line, "%s %7.2f %12.2f %11.2f %10.3f %11.0f %10.2f\n", name.c_str(),
                      100 * Number(row["tube"], "value"), Number(row["softPerBall"], "value"),
                      Number(row["drawsPer100"], "value"), Number(row["linesPer100"], "value"),
                      Number(row["softPerHour"], "value"), Number(row["keysPerHour"], "value"));
        out << line;
    }
    return out.str();
}

} // namespace game::economy
