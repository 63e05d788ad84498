/*
 * Simulates a rewarded-video ad service that runs on frame time. Requests to load, show or close a
 * video change state and put notices in due_; Update advances the loads and the playing video,
 * then hands the queued notices to the listeners. Initialise merely asks for the start-up, which
 * the next Update completes, and loads count down only after that. At most one video, overlay_, is
 * up at a time. The user's consent is kept on disk: read at construction and rewritten whenever it
 * is set.
 */
#include "engine/platform/local_ad_network.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/regular_file.h"

namespace engine::platform {

std::string_view AdNoticeName(AdNotice notice) {
    switch (notice) {
    case AdNotice::AdLoaded:
        return "AdLoaded";
    case AdNotice::AdFailedToLoad:
        return "AdFailedToLoad";
    case AdNotice::AdDisplayed:
        return "AdDisplayed";
    case AdNotice::AdFailedToDisplay:
        return "AdFailedToDisplay";
    case AdNotice::AdClicked:
        return "AdClicked";
    case AdNotice::AdHidden:
        return "AdHidden";
    case AdNotice::RewardReceived:
        return "RewardReceived";
    }
    // Reached by a value outside the enumerators. The switch has no default, so a compiler can
    // warn about a notice added without a name.
    return "?";
}

namespace {

constexpr const char* kConsentField = "hasUserConsent";
// The stored consent is one short line; anything far larger is not ours.
constexpr std::size_t kMaxConsentBytes = 64 * 1024;
// Frames of 1/60 s add up to whole seconds only up to rounding.
constexpr double kRounding = 1e-9;

// Doubt counts as no consent: an absent file silently, an unreadable, oversized or malformed one
// with a warning.
bool ReadConsent(const std::filesystem::path& file) {
    FileFault fault;
    const auto text = ReadRegularFile(file, kMaxConsentBytes, fault);
    if (!text && fault.kind == FileFault::Kind::Absent) {
        return false; // nothing stored yet
    }
    // The last argument turns parser exceptions off, so malformed text comes back as a discarded
    // value.
    const auto stored = nlohmann::json::parse(text.value_or(""), nullptr, false);
    // The order matters: the key may be looked up only in an object, and indexing a const value
    // needs the key to be there.
    if (stored.is_discarded() || !stored.is_object() || !stored.contains(kConsentField) ||
        !stored[kConsentField].is_boolean()) {
        Log::Warning("ad mediation: unreadable stored consent in " + file.string() +
                     (text ? "" : " (" + fault.reason + ")") + "; treated as no consent");
        return false;
    }
    return stored[kConsentField].get<bool>();
}

} // namespace

// The seed and the consent file are read from options_, because the parameter has been moved into
// it.
LocalAdNetwork::LocalAdNetwork(Options options) : options_(std::move(options)), random_(options_.seed) {
    consent_ = ReadConsent(options_.consentFile);
}

// Leaves a mark for Update, so the handlers run there and not inside this call. Asking again after
// the start-up has no effect.
void LocalAdNetwork::Initialise() {
    if (!hasSdkKey_) {
        Log::Error("ad mediation: no SDK key; the service stays uninitialised");
        return;
    }
    initialiseAsked_ = true;
}

// Update runs the list once, at the start-up; a handler added later is stored but not called by
// it.
void LocalAdNetwork::AddInitialisedHandler(std::function<void()> handler) {
    initialisedHandlers_.push_back(std::move(handler));
}

void LocalAdNetwork::SetHasUserConsent(bool consent) {
    consent_ = consent;
    SaveConsent();
}

// Replaced whole, so that a kill while storing it never loses the consent.
void LocalAdNetwork::SaveConsent() const {
    std::error_code error;
    std::filesystem::create_directories(options_.consentFile.parent_path(), error);
    // The inner braces make one pair of key and value, so the text is an object such as
    // {"hasUserConsent":true} and a line end.
    const std::string text = nlohmann::json{{kConsentField, consent_}}.dump() + '\n';
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // A failed write costs only the stored copy: consent_ keeps the new value for this run.
    if (const Result<> stored = ReplaceFile(options_.consentFile, bytes); !stored) {
        Log::Warning("ad mediation: cannot store the user consent: " + stored.fault().line);
    }
}

// Kept as a bare pointer, so a listener must unsubscribe before it is destroyed. Subscribing twice
// does not double its notices.
void LocalAdNetwork::Subscribe(RewardedAdListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void LocalAdNetwork::Unsubscribe(RewardedAdListener& listener) {
    std::erase(listeners_, &listener);
}

// Creates the unit on first use, neither ready nor loading.
LocalAdNetwork::Unit& LocalAdNetwork::UnitOf(std::string_view adUnitId) {
    auto found = units_.find(adUnitId);
    if (found == units_.end()) {
        found = units_.emplace(std::string(adUnitId), Unit{}).first;
    }
    return found->second;
}

// A ready unit is answered with a notice in a later delivery; a unit already loading keeps its
// countdown, so asking repeatedly does not delay it.
void LocalAdNetwork::LoadRewardedAd(std::string_view adUnitId) {
    Unit& unit = UnitOf(adUnitId);
    if (unit.ready) {
        Queue(AdNotice::AdLoaded, std::string(adUnitId), "already loaded");
    } else if (!unit.loadLeft) {
        unit.loadLeft = options_.loadSeconds;
    }
}

// Looks the unit up without creating it; an unknown id is simply not ready.
bool LocalAdNetwork::IsRewardedAdReady(std::string_view adUnitId) const {
    const auto found = units_.find(adUnitId);
    return found != units_.end() && found->second.ready;
}

// Refusals go through the queue too, so the caller hears them from Update and never inside this
// call.
void LocalAdNetwork::ShowRewardedAd(std::string_view adUnitId) {
    if (overlay_) {
        Queue(AdNotice::AdFailedToDisplay, std::string(adUnitId), "another video is showing");
    } else if (!IsRewardedAdReady(adUnitId)) {
        Queue(AdNotice::AdFailedToDisplay, std::string(adUnitId), "no video loaded");
    } else {
        StartVideo(std::string(adUnitId));
    }
}

void LocalAdNetwork::StartVideo(const std::string& adUnitId) {
    UnitOf(adUnitId).ready = false; // a video plays once
    overlay_ = AdOverlay{adUnitId, options_.videoSeconds, options_.videoSeconds, false};
    Queue(AdNotice::AdDisplayed, adUnitId, "full-screen video");
}

// Also ends a load still counting down when Force calls it, so that load cannot report a second
// result. A failure takes away a video that was ready.
void LocalAdNetwork::FinishLoad(const std::string& adUnitId, Unit& unit, bool filled) {
    unit.loadLeft.reset();
    unit.ready = filled;
    if (filled) {
        Queue(AdNotice::AdLoaded, adUnitId, "video ready");
    } else {
        Queue(AdNotice::AdFailedToLoad, adUnitId, "no fill");
    }
}

// Needs an overlay. The reward is queued before any closing, so listeners hear RewardReceived
// ahead of AdHidden. Unless closesItself is set, the overlay stays up until Close is called.
void LocalAdNetwork::EarnReward() {
    overlay_->secondsLeft = 0;
    overlay_->rewardEarned = true;
    Queue(AdNotice::RewardReceived, overlay_->adUnitId, "reward earned");
    if (options_.closesItself) {
        Close();
    }
}

// Closing before the end queues no reward; the details text tells the two cases apart. The notice
// is queued first because it needs the overlay's id. Without an overlay nothing happens.
void LocalAdNetwork::Close() {
    if (overlay_) {
        Queue(AdNotice::AdHidden, overlay_->adUnitId, overlay_->rewardEarned ? "closed" : "closed before the end");
        overlay_.reset();
    }
}

void LocalAdNetwork::Click() {
    if (overlay_) {
        Queue(AdNotice::AdClicked, overlay_->adUnitId, "video tapped");
    }
}

// Produces a chosen notice on demand, for the unit of the video on screen or else the configured
// one. Where the notice goes with a change of state, the ordinary methods are used so that both
// agree; otherwise it is just queued.
void LocalAdNetwork::Force(AdNotice notice) {
    // A copy, since Close resets the overlay that holds the id.
    const std::string adUnitId = overlay_ ? overlay_->adUnitId : options_.adUnitId;
    Unit& unit = UnitOf(adUnitId);
    switch (notice) {
    case AdNotice::AdLoaded:
    case AdNotice::AdFailedToLoad:
        FinishLoad(adUnitId, unit, notice == AdNotice::AdLoaded);
        return;
    case AdNotice::AdDisplayed:
        // With a video up only the notice repeats and its countdown goes on. Otherwise a video
        // starts even if none was loaded.
        if (overlay_) {
            Queue(notice, adUnitId, "full-screen video");
        } else {
            StartVideo(adUnitId);
        }
        return;
    case AdNotice::AdFailedToDisplay:
        unit.ready = false;
        Queue(notice, adUnitId, "forced display failure");
        return;
    case AdNotice::AdClicked:
        Queue(notice, adUnitId, "video tapped");
        return;
    case AdNotice::RewardReceived:
        if (overlay_) {
            EarnReward();
        } else {
            Queue(notice, adUnitId, "reward earned");
        }
        return;
    case AdNotice::AdHidden:
        if (overlay_) {
            Close();
        } else {
            Queue(notice, adUnitId, "closed");
        }
        return;
    }
}

void LocalAdNetwork::Queue(AdNotice notice, std::string adUnitId, std::string details) {
    due_.emplace_back(notice, AdInfo{std::move(adUnitId), std::move(details)});
}

// Runs in a fixed order: start-up, loads, video, delivery. A load asked for by a start-up handler
// is therefore already counted down in the same update, and results reached here are delivered
// before it returns.
void LocalAdNetwork::Update(double seconds) {
    if (initialiseAsked_ && !initialised_) {
        // Set before the handlers run, so that the start-up happens once.
        initialised_ = true;
        // Handlers may add handlers; those wait for a later start-up, as with the real service.
        const auto handlers = initialisedHandlers_;
        for (const auto& handler : handlers) {
            handler();
        }
    }
    // Loads asked before the initialisation ended start with it.
    if (initialised_) {
        for (auto& [adUnitId, unit] : units_) {
            // The subtraction is part of the test. With 0.5 s to load and frames of 1/60 s, the
            // 30th may leave a tiny remainder above zero; the tolerance ends the load there and
            // not a frame later.
            if (unit.loadLeft && (*unit.loadLeft -= seconds) <= kRounding) {
                // Testing for a rate above 0 first keeps a rate of 0 from filling even on a draw
                // of exactly 0.
                FinishLoad(adUnitId, unit, options_.fillRate > 0 && random_.Value() <= options_.fillRate);
            }
        }
    }
    // Once the reward is earned the countdown stops, so a video waiting to be closed does not earn
    // again.
    if (overlay_ && !overlay_->rewardEarned && (overlay_->secondsLeft -= seconds) <= kRounding) {
        EarnReward();
    }
    // Notices that handlers cause (a new load at once, say) go out at the next update.
    const auto due = std::move(due_);
    // A moved-from vector has no guaranteed content; clearing it gives the handlers an empty queue
    // to add to.
    due_.clear();
    for (const auto& [notice, info] : due) {
        Deliver(notice, info);
    }
}

void LocalAdNetwork::Deliver(AdNotice notice, const AdInfo& info) {
    // A handler may unsubscribe others (a screen change); they get nothing more.
    const auto listeners = listeners_;
    for (RewardedAdListener* listener : listeners) {
        // Checked against the live list before the pointer is used, as an unsubscribed listener
        // may already be destroyed. Looping over a copy lets handlers change listeners_; one
        // subscribed meanwhile starts with the next notice.
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
            continue;
        }
        switch (notice) {
        case AdNotice::AdLoaded:
            listener->AdLoaded(info);
            break;
        case AdNotice::AdFailedToLoad:
            listener->AdFailedToLoad(info);
            break;
        case AdNotice::AdDisplayed:
            listener->AdDisplayed(info);
            break;
        case AdNotice::AdFailedToDisplay:
            listener->AdFailedToDisplay(info);
            break;
        case AdNotice::AdClicked:
            listener->AdClicked(info);
            break;
        case AdNotice::AdHidden:
            listener->AdHidden(info);
            break;
        case AdNotice::RewardReceived:
            listener->RewardReceived(info);
            break;
        }
    }
}

} // namespace engine::platform
