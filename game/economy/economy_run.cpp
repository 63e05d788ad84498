/*
 * Plays one run of the board on a fake clock in fixed frames and returns what it earned as JSON.
 * The parsers turn command text into a drop policy and tuning values. RunWorker builds the app,
 * applies the tuning before the start, attaches a probe between the board being built and being
 * started, then loops: queue a tap if one is due, advance one frame, let the probe count, decline
 * popups that hold the screen, and close a batch when enough balls have dropped. Batches are
 * differences between two snapshots of the probe's running totals. Once play ends, the loop goes
 * on without taps until the board is empty or the settling time runs out.
 */
#include "game/economy/economy_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/opacity_group.h"
#include "game/app/game_app.h"
#include "game/balls/out_of_balls_popup.h"
#include "game/bingo/bingo_trigger.h"
#include "game/board/game.h"
#include "game/economy/board_probe.h"
#include "game/hud/main.h"
#include "game/parts/screen_names.h"
#include "game/powerups/power_up_popup.h"
#include "game/tutorial/tuto_tumblo.h"

namespace game::economy {
namespace {

using RewardType = Data::GameData::RewardType;

// The simulated step for every frame of the run. Waits, tap intervals and settling times are all
// counted in these steps, never in real time.
constexpr double kFrameSeconds = 1.0 / 60.0;
/// After the last drop the board plays on until nothing is left in play (or this long).
constexpr double kSettleSeconds = 20.0;
/// A held screen that none of the known popups explains is freed by its close control after this long.
constexpr double kUnknownHoldSeconds = 2.0;

// Accepts text only if the whole of it is a positive finite number. std::stod stops at the first
// character it cannot use, so "2s" parses as 2 with one character used and is refused by the
// length check; empty text throws and ends as nullopt. "inf" and "nan" do parse, hence the
// isfinite test.
std::optional<double> ParseSeconds(const std::string& text) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != text.size() || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

/// The income of the board so far, in the units the report gives per ball.
struct Totals {
    double soft = 0;
    double hard = 0;
    double balls = 0;
    double fruits = 0;
    double keys = 0;
    double draws = 0;
    double tube = 0;
    double lines = 0;
    // Does not reach the report as it stands: Minus takes the lines off it to get fullCards.
    double cardResets = 0;
    // A number of payments, not an amount, because the card pays in different currencies that
    // cannot be added up.
    double cardRewards = 0;

    // Takes a snapshot of the running counts. The values only grow meaningful as a difference
    // between two snapshots, which Minus makes.
    static Totals Of(const BoardCounts& counts) {
        const Ledger& ledger = counts.ledger;
        Totals totals;
        totals.soft = ledger.Paid(RewardType::SoftCurrency);
        totals.hard = ledger.Paid(RewardType::HardCurrency);
        totals.balls = ledger.Paid(RewardType::Balls);
        totals.fruits = ledger.Paid(RewardType::Fruit);
        // Each completed line counts as one key on top of the keys in the ledger.
        totals.keys = ledger.Paid(RewardType::Keys) + static_cast<double>(counts.lines);
        totals.draws = static_cast<double>(counts.draws);
        totals.tube = static_cast<double>(counts.tube);
        totals.lines = static_cast<double>(counts.lines);
        totals.cardResets = static_cast<double>(counts.cardResets);
        int64_t cardRewards = 0;
        // Adds up the payments of every reward kind under the card's source, so three soft
        // payments and one of balls give 4.
        for (const int64_t payments : ledger.payments[static_cast<size_t>(Source::CardRewards)]) {
            cardRewards += payments;
        }
        totals.cardRewards = static_cast<double>(cardRewards);
        return totals;
    }

    // Gives the income between an earlier snapshot and this one. The parameter `balls` is the
    // number of balls dropped and hides the member of that name, so the balls paid out need
    // `this->`. fullCards is the resets that no line explains: with 7 resets and 5 lines now
    // against 4 and 3 before, it is (7 - 5) - (4 - 3) = 1.
    nlohmann::json Minus(const Totals& before, int64_t balls) const {
        return {{"balls", balls},
                {"soft", soft - before.soft},
                {"hard", hard - before.hard},
                {"ballsPaid", this->balls - before.balls},
                {"fruits", fruits - before.fruits},
                {"keys", keys - before.keys},
                {"draws", draws - before.draws},
                {"tube", tube - before.tube},
                {"lines", lines - before.lines},
                {"fullCards", (cardResets - lines) - (before.cardResets - before.lines)},
                {"cardRewards", cardRewards - before.cardRewards}};
    }
};

// Writes each source with its reward kinds. A source without any movement still appears, as an
// empty object, while a kind with neither payments nor spending is left out, so a reader must
// treat a missing kind as zero.
nlohmann::json LedgerJson(const Ledger& ledger) {
    // Indexed by the numeric value of the reward type, so the order here has to follow that enum.
    static constexpr const char* kKinds[kRewardKinds] = {"soft", "hard", "balls", "fruits", "keys", "softToHard"};
    nlohmann::json json = nlohmann::json::object();
    for (int s = 0; s < kSources; ++s) {
        nlohmann::json source = nlohmann::json::object();
        for (int k = 0; k < kRewardKinds; ++k) {
            const auto si = static_cast<size_t>(s);
            const auto ki = static_cast<size_t>(k);
            if (ledger.payments[si][ki] == 0 && ledger.spent[si][ki] == 0) {
                continue;
            }
            source[kKinds[k]] = {
                {"paid", ledger.paid[si][ki]}, {"payments", ledger.payments[si][ki]}, {"spent", ledger.spent[si][ki]}};
        }
        json[std::string(SourceName(static_cast<Source>(s)))] = std::move(source);
    }
    return json;
}

// A key that occurs twice keeps its last value, which RunWorker uses to let held values win over
// set ones.
std::string TuningJson(const std::vector<TuningValue>& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const TuningValue& value : values) {
        json[value.key] = value.value;
    }
    return json.dump();
}

/// A returning player past both tutorials, who has seen the consent and rating popups: nothing but the board holds
/// the screen. The stock is the new player's, or plenty for the policies that count balls rather than time.
void PrepareReturningPlayer(GameApp& app, bool plentyOfBalls) {
    Data::PlayerData& player = app.playerData();
    // The counters are stepped up one at a time to their targets; a player already there is left
    // alone.
    while (player.TutoStep() < app.gameData().TutoTotalSteps()) {
        player.TutoIncrement();
    }
    while (player.PowerUpTutoCounter() < bingo::BingoTrigger::kTutorialPowerUpsForOffer) {
        player.IncrementPowerUpTutoCounter();
    }
    player.ChangeIsTuto(false);
    player.ChangeRating(true);
    // The consent is kept in both places, or the consent popup would hold the first run's board.
    player.ChangeGdpr(true);
    app.services().ads().SetHasUserConsent(true);
    if (plentyOfBalls) {
        // The amount passed is the gap to one million, not the target: a stock of 50 gives
        // 999,950. Numbers of this size are still exact in a float.
        player.ChangeCurrencyValue(RewardType::Balls, 1'000'000.0f - static_cast<float>(player.BallsNumber()));
    }
}

/// Where the bingo tube stands now, across the board (board units, within the drops' reach).
float TubeX(const engine::DisplayObject* tube, const engine::DisplayObject* board, float halfWidth) {
    // Without a tube the aim falls back to the middle of the board.
    if (tube == nullptr) {
        return 0;
    }
    // The tube's position is in world space, while drops are chosen in the board's own units, so
    // it is converted first. The clamp keeps a tube beyond the launcher's reach from producing a
    // drop position outside it.
    const float x = board != nullptr ? board->InverseTransformPoint(tube->position()).x : tube->position().x;
    return std::clamp(x, -halfWidth, halfWidth);
}

// Being active is not enough: a control can also be hidden by a fully transparent group or by a
// scale of zero on either axis, and such a control must not be picked as the one to press.
bool InViewAndTappable(const engine::DisplayObject& object) {
    const auto* button = object.GetComponent<engine::ui::Button>();
    const engine::Vec3 scale = object.lossyScale();
    return button != nullptr && object.activeInHierarchy() && button->IsInteractable() &&
           engine::ui::GroupStateOf(object).alpha > 0 && scale.x != 0 && scale.y != 0;
}

/// The player says no to whatever holds the screen: the offer popups and the out-of-balls popup by their close
/// controls, anything else (a popup this run does not know) by a close control in view.
class Decliner {
public:
    // Collects the known popups once, from the screen given here. The pointers are borrowed, so
    // the object must not be used after that screen is gone, and popups added to the screen later
    // are not among them.
    Decliner(GameApp& app, engine::Screen& screen) : app_(app) {
        screen.ForEachObject([this](engine::DisplayObject& object) {
            if (auto* popup = object.GetComponent<powerups::PowerUpPopup>()) {
                offers_.push_back(popup);
            }
            if (auto* popup = object.GetComponent<balls::OutOfBallsPopup>()) {
                outOfBalls_.push_back(popup);
            }
        });
    }

    /// Once a frame while the screen is held; true when a popup was closed.
    bool Step(bool held, double seconds) {
        // Measures one unbroken hold; a single free frame sets it back to zero.
        heldFor_ = held ? heldFor_ + seconds : 0;
        if (!held) {
            return false;
        }
        // Offers are looked at before the out-of-balls popup, and at most one popup is closed per
        // frame. If the press fails, false is returned and the next held frame tries again.
        const bool offerOpen =
            std::any_of(offers_.begin(), offers_.end(), [](const auto* popup) { return popup->popupOpen; });
        if (offerOpen) {
            return app_.Press("PowerUpPopupClose").ok();
        }
        const bool outOfBallsOpen =
            std::any_of(outOfBalls_.begin(), outOfBalls_.end(), [](const auto* popup) { return popup->popupOpen; });
        if (outOfBallsOpen) {
            return app_.Press("OutOfBallsPopupClose").ok();
        }
        // Gives a hold with no known popup open time to end by itself; at 60 frames a second this
        // is about 120 frames.
        if (heldFor_ < kUnknownHoldSeconds) {
            return false;
        }
        std::string close;
        // The walk only notes the name of the first match, and the press comes after it, so that
        // closing a popup cannot change the object tree while it is being walked.
        app_.engine().screen()->ForEachObject([&close](engine::DisplayObject& object) {
            const std::string& name = object.name();
            if (close.empty() && name.ends_with("Close") && InViewAndTappable(object)) {
                close = name;
            }
        });
        // Starts the wait again whether or not a control was found, so the search through the
        // whole screen is not repeated every frame.
        heldFor_ = 0;
        return !close.empty() && app_.Press(close).ok();
    }

private:
    GameApp& app_;
    std::vector<powerups::PowerUpPopup*> offers_;
    std::vector<balls::OutOfBallsPopup*> outOfBalls_;
    double heldFor_ = 0;
};

/// A new player who follows the tutorial's finger leaves the board at its island invitation, takes the island's
/// steps and comes back: the board's own handler of the island control ends the invitation's step, and the island's
/// steps, which drop no ball, are done at once. The board stays, so the balls still falling go on.
void TakeTheIslandSteps(GameApp& app, engine::Screen& screen) {
    Data::PlayerData& player = app.playerData();
    tutorial::TutoTumblo* tutorial = nullptr;
    screen.ForEachObject([&tutorial](engine::DisplayObject& object) {
        if (auto* found = object.GetComponent<tutorial::TutoTumblo>()) {
            tutorial = found;
        }
    });
    // The current step has to be validated by the tutorial before the loop below moves the counter
    // past it. On a screen without that component the steps are still counted as done.
    if (tutorial != nullptr) {
        tutorial->TutoStepValidate(player.TutoStep());
    }
    while (player.TutoStep() < app.gameData().TutoTotalSteps()) {
        player.TutoIncrement();
    }
}

} // namespace

engine::Result<DropPolicy> ParseDropPolicy(const std::string& text) {
    DropPolicy policy;
    // Splits at the first colon. With no colon, npos makes the first substr return the whole text
    // as the kind and leaves the rest empty.
    const size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    std::string rest = colon == std::string::npos ? "" : text.substr(colon + 1);
    // The policy with the interval of `value`, when it gives one.
    auto withInterval = [&](const std::string& value) -> engine::Result<DropPolicy> {
        // An empty value keeps the interval the policy already has. `policy` is captured by
        // reference, so a given interval is stored in it as well as in the returned copy; the kind
        // must be set before the call.
        if (value.empty()) {
            return policy;
        }
        if (auto seconds = ParseSeconds(value)) {
            policy.interval = *seconds;
            return policy;
        }
        return engine::Fault{"a tap interval in seconds > 0, got '" + value + "'"};
    };
    if (kind == "uniform" || kind == "aim") {
        policy.kind = kind == "aim" ? DropPolicy::Kind::Aim : DropPolicy::Kind::Uniform;
        return withInterval(rest);
    }
    if (kind == "every") {
        policy.kind = DropPolicy::Kind::Every;
        policy.interval = 1.0;
        // Checked here because withInterval would take the empty text as "keep the default", and
        // this policy needs an explicit interval.
        if (rest.empty()) {
            return engine::Fault{"every:SECONDS, the seconds between two taps"};
        }
        return withInterval(rest);
    }
    if (kind == "lanes") {
        policy.kind = DropPolicy::Kind::Lanes;
        const size_t at = rest.find('@');
        if (at != std::string::npos) {
            // Same reason as for `every`: "lanes:1,2@" would otherwise pass with the default
            // interval.
            if (at + 1 == rest.size()) {
                return engine::Fault{"lanes:X1,X2,…@SECONDS needs the seconds after @"};
            }
            // Only the failure is returned. On success the interval is already in `policy`, and
            // the lanes still have to be read.
            if (auto timed = withInterval(rest.substr(at + 1)); !timed) {
                return timed;
            }
            rest = rest.substr(0, at);
        }
        std::stringstream lanes(rest);
        for (std::string lane; std::getline(lanes, lane, ',');) {
            size_t used = 0;
            float x = 0;
            try {
                x = std::stof(lane, &used);
            } catch (const std::exception&) {
                // Zero marks a failed conversion, so that exceptions and leftover characters such
                // as "1x" end in the same fault below.
                used = 0;
            }
            if (used == 0 || used != lane.size() || !std::isfinite(x)) {
                return engine::Fault{"lanes:X1,X2,… with board x positions, got '" + lane + "'"};
            }
            policy.lanes.push_back(x);
        }
        if (policy.lanes.empty()) {
            return engine::Fault{"lanes:X1,X2,… needs at least one x"};
        }
        return policy;
    }
    return engine::Fault{
        "a drop policy: uniform[:SECONDS], lanes:X1,X2,…[@SECONDS], every:SECONDS or aim[:SECONDS], got '" + text +
        "'"};
}

// Writes a policy back in the form ParseDropPolicy reads, always with its interval, so a default
// shows up in the report. The stream keeps six significant digits, so 0.1234567 becomes 0.123457.
std::string DropPolicyText(const DropPolicy& policy) {
    std::ostringstream text;
    switch (policy.kind) {
    case DropPolicy::Kind::Uniform:
        text << "uniform:" << policy.interval;
        break;
    case DropPolicy::Kind::Every:
        text << "every:" << policy.interval;
        break;
    case DropPolicy::Kind::Aim:
        text << "aim:" << policy.interval;
        break;
    case DropPolicy::Kind::Lanes:
        text << "lanes:";
        for (size_t i = 0; i < policy.lanes.size(); ++i) {
            text << (i > 0 ? "," : "") << policy.lanes[i];
        }
        text << "@" << policy.interval;
        break;
    }
    return text.str();
}

// Splits at the first equals sign and refuses an empty key. A second sign lands in the number part
// and fails there: "a=b=1" tries to read "b=1". Unlike a tap interval, the value may be zero or
// negative. Whether the key exists is not checked here.
engine::Result<TuningValue> ParseTuningValue(const std::string& text) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return engine::Fault{"KEY=VALUE, a tuning value of content/gamedata.json, got '" + text + "'"};
    }
    TuningValue value{text.substr(0, equals), 0};
    const std::string number = text.substr(equals + 1);
    size_t used = 0;
    try {
        value.value = std::stod(number, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != number.size() || !std::isfinite(value.value)) {
        return engine::Fault{"KEY=VALUE with a number, got '" + text + "'"};
    }
    return value;
}

// Runs the whole session and returns its report. A failure during set-up returns an object holding
// just "error", so callers should look for that key first.
nlohmann::json RunWorker(const WorkerOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    // Only what goes wrong reaches the console; the card's reward lines reach the probe.
    engine::Log::Sink previousSink = engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) {
            // A string_view need not end in a null character, so the length is passed along with
            // the pointer.
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    });
    // Puts the former sink back on every way out, including the early error returns. It refers to
    // previousSink, which is declared earlier and therefore outlives it.
    struct RestoreSink {
        engine::Log::Sink& sink;
        ~RestoreSink() { engine::Log::SetSink(std::move(sink)); }
    } restoreSink{previousSink};

    // Declared before the app, so the app and its screen are destroyed first and the probe last.
    BoardProbe probe;
    if (options.newPlayer) {
        // A new player's data folder holds nothing yet.
        std::error_code ignored;
        // Deletes everything under scratchDir, so the option must name a folder that belongs to
        // this run alone. It has to happen before the app is created on that folder.
        std::filesystem::remove_all(options.scratchDir, ignored);
        std::filesystem::create_directories(options.scratchDir, ignored);
    }
    AppOptions appOptions;
    appOptions.dataDir = options.scratchDir;
    appOptions.seed = options.seed;
    appOptions.contentDir = options.contentDir;
    auto created = GameApp::Create(appOptions, std::make_unique<engine::FakeClock>());
    if (!created) {
        return {{"error", created.fault().line}};
    }
    std::unique_ptr<GameApp> app = *std::move(created);
    std::vector<TuningValue> tuning = options.set;
    // Held values go last, so for a key given in both lists the held one wins in TuningJson.
    tuning.insert(tuning.end(), options.hold.begin(), options.hold.end());
    if (!tuning.empty()) {
        if (auto tuned = app->gameData().ParseTuning(TuningJson(tuning)); !tuned) {
            return {{"error", "--set: " + tuned.fault().line}};
        }
    }
    const DropPolicy& policy = options.policy;
    // The `every` policy plays against the clock with a stock that can run out; the others count
    // drops. This choice decides the starting stock, the end of play and whether the stock is
    // sampled.
    const bool realStock = policy.kind == DropPolicy::Kind::Every;
    if (options.newPlayer) {
        // The save of the content's new player, read at start.
    } else if (!options.startFrom.empty()) {
        // The save must be in place before Start, and it replaces one left from an earlier run. A
        // new player takes precedence, so startFrom has no effect together with newPlayer.
        std::error_code copyError;
        std::filesystem::copy_file(options.startFrom / "player.sav", options.scratchDir / "player.sav",
                                   std::filesystem::copy_options::overwrite_existing, copyError);
        if (copyError) {
            return {{"error", "--start-from: no save in " + options.startFrom.string()}};
        }
    } else {
        app->playerData().SetDataFolder({});
        PrepareReturningPlayer(*app, !realStock);
    }

    engine::Engine& engine = app->engine();
    app->Start();
    // From here on the player state lives in memory: no save is written at each pay-out.
    app->playerData().SetDataFolder({});
    engine.Frame(kFrameSeconds); // "Init" plays its frame and hands over to the board, which is built but not started
    engine::Screen* screen = engine.screen();
    // The order matters: the probe is attached only once the screen is known to exist and to be
    // the board.
    if (screen == nullptr || screen->name() != kBoardScreen || !probe.Attach(*screen, app->playerData())) {
        return {{"error", "the board screen did not come up"}};
    }
    // The board starts in this frame, with the probe already attached to it. The held values are
    // read in again after it, so they also stand over whatever the start did to them.
    engine.Frame(kFrameSeconds);
    probe.AfterFrame();
    if (!options.hold.empty()) {
        // Read once already, before the board started.
        static_cast<void>(app->gameData().ParseTuning(TuningJson(options.hold)));
    }
    if (options.newPlayer) {
        // The consent popup holds a new player's board until it is accepted.
        static_cast<void>(app->Press("GdprClose"));
    }

    Data::PlayerData& player = app->playerData();
    Decliner decliner(*app, *screen);
    const engine::DisplayObject* board = probe.launcher()->board.get();
    const float halfWidth = probe.launcher()->dropHalfWidth;
    const engine::DisplayObject* tube = screen->Find("BingoTube");
    // Tap positions have a generator of their own, derived from the run's seed, so the same seed
    // gives the same sequence of positions. The unsigned product wraps around on overflow, which
    // is well defined.
    std::mt19937_64 random(options.seed * 0x9e3779b97f4a7c15ULL + 1);
    std::uniform_real_distribution<float> uniformX(-halfWidth, halfWidth);
    // At least one band is needed, or the clamp further down would have an upper bound below its
    // lower one.
    const int bands = std::max(1, options.bands);

    // With a size of zero the batch condition in the loop would hold in every frame.
    const int64_t batchBalls = std::max<int64_t>(1, options.batchBalls);
    nlohmann::json batches = nlohmann::json::array();
    nlohmann::json stock = nlohmann::json::array();
    Totals batchStart = Totals::Of(probe.counts());
    const int32_t ballsAtStart = player.BallsNumber();
    int64_t taps = 0;
    int64_t frames = 0;
    int64_t laneTurn = 0;
    double outOfBallsSeconds = 0;
    double t = 0;
    // The first tap comes one full interval into the run.
    double nextTap = policy.interval;
    double nextSample = 0;
    // A negative value means play has not ended yet.
    double stoppedAt = -1;
    std::optional<int64_t> firstLineBalls;
    // Counts the balls the launcher has spent according to the ledger, not the taps. A tap that
    // launches nothing raises `taps` but not this number.
    auto drops = [&probe] {
        return static_cast<int64_t>(
            probe.counts().ledger.spent[static_cast<size_t>(Source::Launcher)][static_cast<size_t>(RewardType::Balls)]);
    };

    while (true) {
        // A new player plays until the first line, the time limit or the ball limit, whichever
        // comes first. Otherwise `every` stops on time alone and the remaining policies on drops
        // alone.
        const bool playing = options.newPlayer ? !firstLineBalls && t < options.seconds && drops() < options.balls
                             : realStock       ? t < options.seconds
                                               : drops() < options.balls;
        int lane = -1;
        // Time is a sum of many sixtieths and can end up a hair below a whole interval; the small
        // tolerance keeps such a tap from slipping by a frame.
        if (playing && t + 1e-9 >= nextTap) {
            const bool canTap =
                !probe.main()->IsGameInnactive() && (!realStock || (player.BallsNumber() > 0 && !player.OutOfBalls()));
            // While tapping is impossible nextTap stays as it is, so the tap is tried again each
            // frame. With an interval of 1, a tap due at 5 that gets through at 9 puts the next at
            // max(6, 9.5) = 9.5; one that is on time keeps the steady rhythm.
            if (canTap) {
                float x = 0;
                if (policy.kind == DropPolicy::Kind::Lanes) {
                    // Goes round the lanes in the order given: three lanes are used as 0, 1, 2, 0
                    // and so on.
                    lane = static_cast<int>(laneTurn++ % static_cast<int64_t>(policy.lanes.size()));
                    x = policy.lanes[static_cast<size_t>(lane)];
                } else {
                    x = policy.kind == DropPolicy::Kind::Aim ? TubeX(tube, board, halfWidth) : uniformX(random);
                    // Sorts the position into equal bands across the reach. With a half width of 4
                    // and 8 bands, x = 1 gives (1 + 4) / 8 * 8 = 5. The right edge, x = 4, would
                    // give 8 and is clamped to the last band, 7.
                    lane = std::clamp(static_cast<int>((x + halfWidth) / (2 * halfWidth) * static_cast<float>(bands)),
                                      0, bands - 1);
                }
                const float worldX = board != nullptr ? board->TransformPoint({x, 0, 0}).x : x;
                if (const auto point = app->BoardTapPoint(worldX)) {
                    // Press and release are both queued before the frame below runs, in that
                    // order, to make one complete tap.
                    engine.input().QueuePointer(*point, true);
                    engine.input().QueuePointer(*point, false);
                    ++taps;
                }
                // A wait (a held screen, the cooldown) does not bring a burst of taps after it.
                nextTap = std::max(nextTap + policy.interval, t + policy.interval * 0.5);
            }
        }
        // Samples before the frame is played, so the first entry is the stock at time zero. Each
        // entry is a pair of rounded seconds and balls.
        if (realStock && t + 1e-9 >= nextSample) {
            stock.push_back({std::lround(t), player.BallsNumber()});
            nextSample += options.stockSampleSeconds;
        }
        // Read before the frame so that a ball launched by this frame's tap can be told apart and
        // credited to its lane. A tap without a launch in the same frame marks nothing.
        const int64_t before = drops();
        engine.Frame(kFrameSeconds);
        t += kFrameSeconds;
        ++frames;
        probe.AfterFrame();
        if (lane >= 0 && drops() > before) {
            probe.MarkNewBall(lane);
        }
        // Records the drops made up to the first line, including balls that were still falling.
        // For a new player this also ends play from the next frame on.
        if (!firstLineBalls && probe.counts().lines > 0) {
            firstLineBalls = drops();
        }
        if (options.newPlayer && player.TutoStep() == 1) {
            TakeTheIslandSteps(*app, *screen);
        }
        outOfBallsSeconds += player.OutOfBalls() ? kFrameSeconds : 0;
        // Asks for the held state after the frame, so a popup that opened in it is seen at once.
        if (decliner.Step(probe.main()->IsGameInnactive(), kFrameSeconds)) {
            ++probe.counts().declinedPopups;
        }
        // With 100 balls to a batch and one batch stored, the next closes at 200 drops. Income
        // from balls still falling at that moment belongs to the following batch.
        if (drops() >= static_cast<int64_t>(batches.size() + 1) * batchBalls) {
            const Totals now = Totals::Of(probe.counts());
            batches.push_back(now.Minus(batchStart, batchBalls));
            batchStart = now;
        }
        if (playing) {
            continue;
        }
        if (stoppedAt < 0) {
            stoppedAt = t;
        }
        // The balls still falling finish their way, and a draw they started reaches the card.
        if (frames % 30 == 0 || t - stoppedAt > kSettleSeconds) {
            const bool inPlay = !screen->FindAll("Ball(Clone)").empty() || !screen->FindAll("DeadBall").empty() ||
                                probe.bingoTrigger()->drawOngoing();
            // Even an empty board gets 1.5 seconds, so the run does not end in a short gap between
            // two events.
            if (!inPlay && t - stoppedAt > 1.5) {
                break;
            }
            if (t - stoppedAt > kSettleSeconds) {
                break;
            }
        }
    }
    // What came in after the last whole batch goes with it.
    const Totals end = Totals::Of(probe.counts());
    // The drops since the last whole batch. With batches of 100, 270 drops leave 70, which get an
    // entry of their own, while 230 leave 30, under half a batch, which do not.
    const int64_t rest = drops() - static_cast<int64_t>(batches.size()) * batchBalls;
    if (!batches.empty() && rest < batchBalls / 2) {
        nlohmann::json last = batches.back();
        batches.erase(batches.size() - 1);
        const Totals before = batchStart;
        nlohmann::json tail = end.Minus(before, rest);
        for (auto& [key, value] : tail.items()) {
            last[key] = last[key].get<double>() + value.get<double>();
        }
        last["balls"] = last["balls"].get<int64_t>() + rest;
        batches.push_back(std::move(last));
    } else if (rest > 0) {
        // Also covers a run too short for even one whole batch; with no drops at all the list
        // stays empty.
        batches.push_back(end.Minus(batchStart, rest));
    }

    const BoardCounts& counts = probe.counts();
    nlohmann::json lanes = nlohmann::json::array();
    for (const LaneCounts& laneCounts : counts.lanes) {
        lanes.push_back({{"drops", laneCounts.drops}, {"tube", laneCounts.tube}, {"caught", laneCounts.caught}});
    }
    // Balls that the board paid and the launcher spent are in the ledger; the rest of the change in the stock is the
    // cooldown's refills.
    const double ballsPaid = counts.ledger.Paid(RewardType::Balls);
    // For example, a stock going from 50 to 40 with 12 balls paid and 30 dropped gives -10 - 12 +
    // 30 = 8 refilled.
    const double refilled =
        static_cast<double>(player.BallsNumber() - ballsAtStart) - ballsPaid + static_cast<double>(drops());
    const nlohmann::json gameData = app->GameDataJson();
    nlohmann::json effective = nlohmann::json::object();
    // Reports the values the game holds at the end, not those asked for. Keys that the game data
    // does not contain are left out.
    for (const TuningValue& value : tuning) {
        if (gameData.contains(value.key)) {
            effective[value.key] = gameData[value.key];
        }
    }
    // Real time, so unlike the simulated seconds it differs between runs with the same seed.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // "seconds" includes the settling after play and "playSeconds" stops where play ended, so
    // rates per second of play need the latter. "firstLineBalls" is null when no line was
    // completed.
    return {
        {"seed", options.seed},
        {"policy", DropPolicyText(policy)},
        {"drops", drops()},
        {"taps", taps},
        {"frames", frames},
        {"seconds", t},
        {"playSeconds", stoppedAt < 0 ? t : stoppedAt},
        {"wallSeconds", wall},
        {"ledger", LedgerJson(counts.ledger)},
        {"caught", counts.caught},
        {"paidCatches", counts.paidCatches},
        {"tube", counts.tube},
        {"tubeDraws", counts.tubeDraws},
        {"tubeThenBucket", counts.tubeThenBucket},
        {"draws", counts.draws},
        {"cardResets", counts.cardResets},
        {"lines", counts.lines},
        {"powerUpOffers", counts.powerUpOffers},
        {"offerPopups", counts.offerPopups},
        {"declinedPopups", counts.declinedPopups},
        {"refilled", refilled},
        {"outOfBallsSeconds", outOfBallsSeconds},
        {"lanes", std::move(lanes)},
        {"batches", std::move(batches)},
        {"stock", std::move(stock)},
        {"effectiveTuning", std::move(effective)},
        {"newPlayer", options.newPlayer},
        {"firstLineBalls", firstLineBalls ? nlohmann::json(*firstLineBalls) : nlohmann::json(nullptr)},
        {"state", app->StateJson()},
    };
}

} // namespace game::economy
