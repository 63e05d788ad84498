/*
 * Assembles the two rating popups, the invitation and the store request, from one layout. Each
 * gets its own motion and its own operations, and the invitation holds a reference to the store's
 * popup. The bingo popup receives the invitation, which links this part to the rest of the screen.
 */
#include <memory>
#include <string>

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
    // The popup's name serves both as the name of the table and as the layout element that
    // supplies the group, so the two must stay equal. Both popups share one position marker.
    return layout::MakeBindings<ui::PopupMotion>(popup, kLayout,
                                                 {
                                                     {popup, &ui::PopupMotion::group},
                                                     {"RatingPopupPosition", &ui::PopupMotion::openPosition},
                                                     {"RatingPopupPosition", &ui::PopupMotion::finalPosition},
                                                 });
}

const auto kRatingMotion = MotionBindings("RatingPopup");
const auto kStoreMotion = MotionBindings("RatingAndroidPopup");

// A plain close touches only the invitation; a yes first runs YesButton and then the same close.
const auto kRatingOperations = layout::MakeOperations<RatingPopup>({
    {kClose, &RatingPopup::RatingPopupClose},
    // A yes closes the invitation as the store's popup comes.
    {kYes,
     [](RatingPopup& popup, const std::string&) {
         popup.YesButton();
         popup.RatingPopupClose();
     }},
});

const auto kStoreOperations = layout::MakeOperations<RatingAndroidPopup>({
    {kStoreClose, &RatingAndroidPopup::RatingAndroidPopupClose},
    // Rating leaves for the store's page; the player comes back to the game, not to the request.
    {kStore,
     [](RatingAndroidPopup& popup, const std::string&) {
         popup.AndroidStore();
         popup.RatingAndroidPopupClose();
     }},
});

void BuildRating(parts::PartContext& context) {
    const layout::BuiltLayout& built = context.BuildLayout(kLayout, context.built.canvas);
    // Built before the invitation, which needs its address below.
    auto& store = built.Find("RatingAndroidPopup")->AddComponent<RatingAndroidPopup>();
    kStoreMotion->Apply(store.motion, built);
    store.main = context.built.main;
    // The opener may be null, in which case Links::Open does nothing and the popup still closes.
    store.links = {context.shared.urlOpener, context.shared.links};
    auto& rating = built.Find("RatingPopup")->AddComponent<RatingPopup>();
    kRatingMotion->Apply(rating.motion, built);
    rating.main = context.built.main;
    rating.ratingAndroidPopup = &store;
    context.built.bingoPopup->ratingPopup = &rating;
    kRatingOperations->AddTo(context.operations, engine::Ref<RatingPopup>(&rating));
    kStoreOperations->AddTo(context.operations, engine::Ref<RatingAndroidPopup>(&store));
}

} // namespace

// The bingo piece is needed because BuildRating writes into the bingo popup, which must exist by
// then.
parts::ScreenPart RatingPart() {
    return {.name = "Rating",
            .contract = {{kLayout}, {kRatingMotion, kStoreMotion}, {kRatingOperations, kStoreOperations}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain, parts::pieces::kBingo},
            .build = BuildRating};
}

} // namespace game::settings
