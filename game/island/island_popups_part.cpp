/*
 * Builds the island's popups (the list of buildings, the timer and the map) and its double-rewards
 * button. Each builder first checks what it depends on and, if something is absent, logs an error
 * and returns before building anything. Otherwise it builds its layout, binds the controller's
 * fields and registers the operations under the names given in its contract. The Build controller
 * is not created here but taken from context.built.island, so the island's sites must come first.
 */
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/main.h"
#include "game/island/build.h"
#include "game/island/building_popup_item.h"
#include "game/island/island_parts.h"
#include "game/island/map_popup.h"
#include "game/island/timer_popup.h"
#include "game/island/x2.h"

namespace game::island {
namespace {

using layout::Bindings;

constexpr const char* kBuildLayout = "build_popup";
constexpr const char* kRowLayout = "build_popup_item";
// Serves both as the name the template is registered under and as the name of the root object
// looked up inside the row's layout.
constexpr const char* kRowTemplate = "BuildPopupItem";
constexpr const char* kBuildOpen = "BuildPopupOpen";
constexpr const char* kBuildClose = "BuildPopupClose";
// Names two things that have to stay equal to this text: the button object in a row and the
// operation registered for buying.
constexpr const char* kBuy = "BuyBuilding";

constexpr const char* kTimerLayout = "timer_popup";
constexpr const char* kTimerOpen = "TimerPopupOpen";
constexpr const char* kTimerClose = "TimerPopupClose";

constexpr const char* kMapLayout = "map_popup";
constexpr const char* kMapOpen = "MapPopupOpen";
constexpr const char* kMapClose = "MapPopupClose";

constexpr const char* kX2Layout = "x2";
// The object that carries the X2 component and the operation that presses it share this name.
constexpr const char* kX2Press = "X2PressButton";
constexpr const char* kWorldLayout = "island_world";

const auto kBuildBindings =
    std::make_shared<const Bindings<Build>>("Build", kBuildLayout,
                                            std::initializer_list<Bindings<Build>::Entry>{
                                                {"BuildPopup", &Build::buildPopup},
                                                {"BuildPopup", &Build::buildPopupCanvasGroup},
                                                {"BuildPopupOpenPosition", &Build::openPosition},
                                                {"BuildPopupFinalPosition", &Build::finalPosition},
                                                {"BuildPopupItems", &Build::buildPopupItemsParent},
                                                {"NextIsland", &Build::nextIsland},
                                            });

const auto kRowBindings = std::make_shared<const Bindings<BuildingPopupItem>>(
    "BuildingPopupItem", kRowLayout,
    std::initializer_list<Bindings<BuildingPopupItem>::Entry>{
        {"BuildingImage", &BuildingPopupItem::buildingImage},
        {"BuildingName", &BuildingPopupItem::buildingName},
        {"CurrencyImage", &BuildingPopupItem::currencyImage},
        {"PriceText", &BuildingPopupItem::priceText},
        {kBuy, &BuildingPopupItem::buyButton},
        {"RewardValue", &BuildingPopupItem::rewardValue},
        {"RewardImage", &BuildingPopupItem::rewardImage},
        {"RewardImageShadow", &BuildingPopupItem::rewardImageShadow},
        {"Frequency", &BuildingPopupItem::frequency},
    });

const auto kTimerBindings =
    std::make_shared<const Bindings<TimerPopup>>("TimerPopup", kTimerLayout,
                                                 std::initializer_list<Bindings<TimerPopup>::Entry>{
                                                     {"TimerPopup", &TimerPopup::timerPopupCanvasGroup},
                                                     {"TimerPopupFinalPosition", &TimerPopup::finalPosition},
                                                     {"TimerPopupFirstText", &TimerPopup::firstText},
                                                     {"TimerPopupRewardImage", &TimerPopup::rewardImage},
                                                     {"TimerPopupSecondText", &TimerPopup::secondText},
                                                 });

// The map popup keeps its movement in a separate member, so its layout is read by two lists: this
// one fills popup.motion, and kMapBindings fills the popup itself.
const auto kMapMotionBindings =
    std::make_shared<const Bindings<ui::PopupMotion>>("MapPopup", kMapLayout,
                                                      std::initializer_list<Bindings<ui::PopupMotion>::Entry>{
                                                          {"MapPopup", &ui::PopupMotion::group},
                                                          {"MapPopupOpenPosition", &ui::PopupMotion::openPosition},
                                                          {"MapPopupFinalPosition", &ui::PopupMotion::finalPosition},
                                                      });

const auto kMapBindings = std::make_shared<const Bindings<MapPopup>>(
    "MapPopup", kMapLayout,
    std::initializer_list<Bindings<MapPopup>::Entry>{{"MapSoon", &MapPopup::soon}, {"MapUnlock", &MapPopup::unlock}});

const auto kX2Bindings = std::make_shared<const Bindings<X2>>(
    "X2", kX2Layout, std::initializer_list<Bindings<X2>::Entry>{{"X2Position", &X2::x2PositionObject}});

// The button's hidden place lies in the island's world, not in its own layout, so X2 is filled
// from two layouts.
const auto kX2WorldBindings = std::make_shared<const Bindings<X2>>(
    "X2", kWorldLayout, std::initializer_list<Bindings<X2>::Entry>{{"X2HiddenPosition", &X2::x2HiddenPositionObject}});

// Returns null when either the build controller or the canvas is absent, so callers test one
// pointer for both. A controller without a canvas also gives null, as there would be no parent for
// the popup. The part's name is used only in the message.
Build* BuildOf(const parts::PartContext& context, const char* part) {
    if (context.built.island.build == nullptr || context.built.canvas == nullptr) {
        engine::Log::Error(std::string(part) + " needs the island's sites and the canvas");
    }
    return context.built.canvas != nullptr ? context.built.island.build : nullptr;
}

// A row of the build popup is its layout built under a rectangle hung from the top of the rows' container.
void RegisterRowTemplate(parts::PartContext& context) {
    engine::Screen& screen = context.screen;
    const layout::Layout& row = context.shared.layouts.Get(kRowLayout);
    const layout::BehaviourCatalogue& behaviours = context.shared.behaviours;
    // The template runs for a copy of the row, possibly long after this function has returned. It
    // therefore captures the screen, the row's layout and the behaviours by reference, and not the
    // context; all three must outlive the template.
    screen.RegisterTemplate(kRowTemplate, [&screen, &row, &behaviours](engine::DisplayObject& copy) {
        auto& rect = copy.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 1};
        const layout::BuiltLayout built = layout::BuildLayout(screen, &copy, row, behaviours);
        // The wrapping rectangle takes the size of the layout's root, so a row takes up as much
        // room as its layout draws. If the root is not found, the size is left as it was.
        if (const engine::DisplayObject* root = built.Find(kRowTemplate)) {
            rect.sizeDelta = engine::ui::RectSizeOf(*root);
        }
        // Binding is done per copy, so each row's item refers to its own labels, images and
        // button.
        kRowBindings->Apply(copy.AddComponent<BuildingPopupItem>(), built);
    });
}

void BuildBuildPopup(parts::PartContext& context) {
    Build* build = BuildOf(context, "the build popup");
    if (build == nullptr) {
        return;
    }
    RegisterRowTemplate(context);
    kBuildBindings->Apply(*build, context.BuildLayout(kBuildLayout, context.built.canvas));
    // The controller gets only the name, which has to match the template registered above for rows
    // to be made.
    build->buildPopupItemTemplate = kRowTemplate;
    const engine::Ref<Build> shown = build;
    context.operations.AddEach(shown, {{kBuildOpen, &Build::BuildPopupOpen}, {kBuildClose, &Build::BuildPopupClose}});
    // Buying concerns one building, so this operation is registered with an index, unlike opening
    // and closing.
    context.operations.AddIndexed(kBuy, shown, &Build::BuyBuilding);
}

void BuildTimerPopup(parts::PartContext& context) {
    Build* build = BuildOf(context, "the timer popup");
    if (build == nullptr) {
        return;
    }
    const layout::BuiltLayout& layout = context.BuildLayout(kTimerLayout, context.built.canvas);
    auto& popup = layout.Find("TimerPopup")->AddComponent<TimerPopup>(context.shared.playerData);
    kTimerBindings->Apply(popup, layout);
    popup.main = context.built.main;
    popup.build = build;
    const engine::Ref<TimerPopup> shown = &popup;
    context.operations.AddIndexed(kTimerOpen, shown, &TimerPopup::TimerPopupOpen);
    // The argument of the operation is ignored. The index is read from the popup at the moment of
    // closing, not when the operation is registered, so the same close button works whichever
    // building the popup was opened for.
    context.operations.Add(kTimerClose, [shown](const std::string&) {
        if (TimerPopup* open = shown.get()) {
            open->TimerPopupClose(open->index);
        }
    });
    // Published last, when the popup is bound and linked to its Build. After the early return
    // above, the pointer keeps its null default from IslandParts.
    context.built.island.timerPopup = &popup;
}

void BuildMapPopup(parts::PartContext& context) {
    // The map works without a Build, so only the canvas is checked here instead of going through
    // BuildOf.
    if (context.built.canvas == nullptr) {
        engine::Log::Error("the map popup needs the canvas");
        return;
    }
    const layout::BuiltLayout& layout = context.BuildLayout(kMapLayout, context.built.canvas);
    auto& popup = layout.Find("MapPopup")->AddComponent<MapPopup>(context.shared.playerData);
    kMapMotionBindings->Apply(popup.motion, layout);
    kMapBindings->Apply(popup, layout);
    popup.main = context.built.main;
    context.operations.AddEach(engine::Ref<MapPopup>(&popup),
                               {{kMapOpen, &MapPopup::MapPopupOpen}, {kMapClose, &MapPopup::MapPopupClose}});
}

void BuildX2(parts::PartContext& context) {
    const layout::BuiltLayout* world = context.FindLayout(kWorldLayout);
    // Both conditions are checked before BuildLayout, so a failure leaves no button on the screen
    // without a place to hide in.
    if (context.built.safeArea == nullptr || world == nullptr) {
        engine::Log::Error("the double-rewards button needs the island's world and interface");
        return;
    }
    const layout::BuiltLayout& layout = context.BuildLayout(kX2Layout, context.built.safeArea);
    const parts::Shared& shared = context.shared;
    // The component sits on the pressed object itself, and it is given the ads service and the ad
    // unit because its rewards depend on a rewarded ad.
    auto& x2 = layout.Find(kX2Press)->AddComponent<X2>(shared.gameData, shared.playerData, shared.ads,
                                                       shared.rewardedAdUnitId);
    kX2Bindings->Apply(x2, layout);
    kX2WorldBindings->Apply(x2, *world);
    context.operations.AddEach(engine::Ref<X2>(&x2), {{kX2Press, &X2::X2PressButton}});
}

} // namespace

parts::ScreenPart BuildPopupPart() {
    // The row's layout is declared with the popup's own, although it is built only when the
    // template makes a row.
    return {"BuildPopup",
            {{kBuildLayout, kRowLayout}, {kBuildBindings, kRowBindings}, {kBuildOpen, kBuildClose, kBuy}},
            BuildBuildPopup};
}

parts::ScreenPart TimerPopupPart() {
    return {"TimerPopup", {{kTimerLayout}, {kTimerBindings}, {kTimerOpen, kTimerClose}}, BuildTimerPopup};
}

parts::ScreenPart MapPopupPart() {
    return {"MapPopup", {{kMapLayout}, {kMapMotionBindings, kMapBindings}, {kMapOpen, kMapClose}}, BuildMapPopup};
}

parts::ScreenPart X2Part() {
    // The world's layout is not among those this part builds; it appears only through
    // kX2WorldBindings and is looked up in BuildX2.
    return {"X2", {{kX2Layout}, {kX2Bindings, kX2WorldBindings}, {kX2Press}}, BuildX2};
}

} // namespace game::island
