/*
 * Builds the two rating popups from one layout and chains them: the bingo celebration points to
 * the invitation, and the invitation points to the store popup. Four named operations then drive
 * them by taps. BuildRating does this in one pass, so the canvas and the celebration must already
 * be in context.built when it runs.
 */
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/bingo/bingo_popup.h"
#include "game/hud/main.h"
#include "game/settings/rating_popup.h"
#include "game/settings/settings_parts.h"

namespace game::settings {
namespace {

using layout::Bindings;

constexpr const char* kLayout = "rating_popups";
constexpr const char* kYes = "YesButton";
constexpr const char* kClose = "RatingPopupClose";
constexpr const char* kStoreClose = "RatingAndroidPopupClose";
constexpr const char* kStore = "AndroidStore";

// Both popups grow where they stand.
std::shared_ptr<const Bindings<ui::PopupMotion>> MotionBindings(const std::string& popup) {
    // The open and the final position come from the same node for both popups; only the group
    // differs, taken from the node that `popup` names.
    return std::make_shared<const Bindings<ui::PopupMotion>>(
        popup, kLayout,
        std::initializer_list<Bindings<ui::PopupMotion>::Entry>{
            {popup, &ui::PopupMotion::group},
            {"RatingPopupPosition", &ui::PopupMotion::openPosition},
            {"RatingPopupPosition", &ui::PopupMotion::finalPosition},
        });
}

const auto kRatingMotion = MotionBindings("RatingPopup");
const auto kStoreMotion = MotionBindings("RatingAndroidPopup");

void BuildRating(parts::PartContext& context) {
    bingo::BingoPopup* celebration = context.built.bingo.bingoPopup;
    // Without either one nothing is built or registered, and the celebration keeps the ratingPopup
    // it had.
    if (context.built.canvas == nullptr || celebration == nullptr) {
        engine::Log::Error("the rating popups need the canvas and the bingo celebration");
        return;
    }
    const layout::BuiltLayout& built = context.BuildLayout(kLayout, context.built.canvas);
    // The store popup comes first because the invitation takes its address below.
    auto& store = built.Find("RatingAndroidPopup")->AddComponent<RatingAndroidPopup>();
    kStoreMotion->Apply(store.motion, built);
    store.main = context.built.main;
    store.links = {context.shared.urlOpener, context.shared.links};
    auto& rating = built.Find("RatingPopup")->AddComponent<RatingPopup>();
    kRatingMotion->Apply(rating.motion, built);
    rating.main = context.built.main;
    rating.ratingAndroidPopup = &store;
    celebration->ratingPopup = &rating;

    const engine::Ref<RatingPopup> first = &rating;
    context.operations.AddEach(first, {{kClose, &RatingPopup::RatingPopupClose}});
    // A yes closes the invitation as the store's popup comes.
    context.operations.Add(kYes, [first](const std::string&) {
        if (RatingPopup* shown = first.get()) {
            // YesButton only schedules the store popup. The close that follows gives the game back
            // at once, and the store popup holds it again when its delay has passed.
            shown->YesButton();
            shown->RatingPopupClose();
        }
    });
    const engine::Ref<RatingAndroidPopup> second = &store;
    context.operations.AddEach(second, {{kStoreClose, &RatingAndroidPopup::RatingAndroidPopupClose}});
    // Rating leaves for the store's page; the player comes back to the game, not to the request.
    context.operations.Add(kStore, [second](const std::string&) {
        if (RatingAndroidPopup* shown = second.get()) {
            shown->AndroidStore();
            shown->RatingAndroidPopupClose();
        }
    });
}

} // namespace

parts::ScreenPart RatingPart() {
    return {"Rating", {{kLayout}, {kRatingMotion, kStoreMotion}, {kYes, kClose, kStoreClose, kStore}}, BuildRating};
}

} // namespace game::settings
