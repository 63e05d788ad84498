/*
 * Describes and builds four interface parts: the build, timer and map popups and the X2 button.
 * Each ScreenPart names its layouts, bindings and operations as a contract, the pieces it needs or
 * gives, and a build function. The build functions follow one path: build the layout, apply the
 * bindings so that named layout objects fill the component's fields, link it to pieces in
 * context.built where it needs them, and register operations that buttons reach by name. The build
 * popup differs in that its Build component already exists and is filled here rather than added.
 */
#include <memory>
#include <string>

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

constexpr const char* kBuildLayout = "build_popup";
constexpr const char* kRowLayout = "build_popup_item";
// Names two things that must agree: the registered template and the root object inside the row
// layout, which RegisterRowTemplate looks up.
constexpr const char* kRowTemplate = "BuildPopupItem";
constexpr const char* kBuildOpen = "BuildPopupOpen";
constexpr const char* kBuildClose = "BuildPopupClose";
// Both the buy button's object name in the row layout and the operation that runs
// Build::BuyBuilding.
constexpr const char* kBuy = "BuyBuilding";

constexpr const char* kTimerLayout = "timer_popup";
constexpr const char* kTimerOpen = "TimerPopupOpen";
constexpr const char* kTimerClose = "TimerPopupClose";

constexpr const char* kMapLayout = "map_popup";
constexpr const char* kMapOpen = "MapPopupOpen";
constexpr const char* kMapClose = "MapPopupClose";

constexpr const char* kX2Layout = "x2";
// Both the object that receives the X2 component and the operation that runs X2PressButton.
constexpr const char* kX2Press = "X2PressButton";
constexpr const char* kWorldLayout = "island_world";

const auto kBuildBindings = layout::MakeBindings<Build>("Build", kBuildLayout,
                                                        {
                                                            {"BuildPopup", &Build::buildPopup},
                                                            {"BuildPopup", &Build::buildPopupCanvasGroup},
                                                            {"BuildPopupOpenPosition", &Build::openPosition},
                                                            {"BuildPopupFinalPosition", &Build::finalPosition},
                                                            {"BuildPopupItems", &Build::buildPopupItemsParent},
                                                            {"NextIsland", &Build::nextIsland},
                                                        });

// Applied once per row copy, not once for the popup, so a row's fields point into its own objects.
const auto kRowBindings =
    layout::MakeBindings<BuildingPopupItem>("BuildingPopupItem", kRowLayout,
                                            {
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

// There is no open position here: TimerPopupOpen sets it to the chosen building's button.
const auto kTimerBindings =
    layout::MakeBindings<TimerPopup>("TimerPopup", kTimerLayout,
                                     {
                                         {"TimerPopup", &TimerPopup::timerPopupCanvasGroup},
                                         {"TimerPopupFinalPosition", &TimerPopup::finalPosition},
                                         {"TimerPopupFirstText", &TimerPopup::firstText},
                                         {"TimerPopupRewardImage", &TimerPopup::rewardImage},
                                         {"TimerPopupSecondText", &TimerPopup::secondText},
                                     });

// Fills popup.motion, a member of MapPopup, while kMapBindings fills the popup itself from the
// same layout.
const auto kMapMotionBindings =
    layout::MakeBindings<ui::PopupMotion>("MapPopup", kMapLayout,
                                          {
                                              {"MapPopup", &ui::PopupMotion::group},
                                              {"MapPopupOpenPosition", &ui::PopupMotion::openPosition},
                                              {"MapPopupFinalPosition", &ui::PopupMotion::finalPosition},
                                          });

const auto kMapBindings = layout::MakeBindings<MapPopup>(
    "MapPopup", kMapLayout, {{"MapSoon", &MapPopup::soon}, {"MapUnlock", &MapPopup::unlock}});

const auto kX2Bindings = layout::MakeBindings<X2>("X2", kX2Layout, {{"X2Position", &X2::x2PositionObject}});

// The hidden marker stands in the world layout, so X2 needs a second set; without the marker
// X2::HiddenPoint falls back to the button's own position.
const auto kX2WorldBindings =
    layout::MakeBindings<X2>("X2", kWorldLayout, {{"X2HiddenPosition", &X2::x2HiddenPositionObject}});

// A row of the build popup is its layout built under a rectangle hung from the top of the rows' container.
void RegisterRowTemplate(parts::PartContext& context) {
    engine::Screen& screen = context.screen;
    const layout::Layout& row = context.shared.layouts.Get(kRowLayout);
    const layout::BehaviourCatalogue& behaviours = context.shared.behaviours;
    // The lambda runs later, for each copy, and holds references: the screen, the row layout and
    // the catalogue must outlive the template.
    screen.RegisterTemplate(kRowTemplate, [&screen, &row, &behaviours](engine::DisplayObject& copy) {
        auto& rect = copy.AddComponent<engine::ui::RectTransform>();
        // Anchor and pivot both sit at the middle of the top edge, so a row at offset 0 touches
        // the container's top and a negative y moves it down.
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 1};
        const layout::BuiltLayout built = layout::BuildLayout(screen, &copy, row, behaviours);
        // The row takes the size of its layout's root, so that size is set in the layout alone;
        // without such a root sizeDelta keeps its default.
        if (const engine::DisplayObject* root = built.Find(kRowTemplate)) {
            rect.sizeDelta = engine::ui::RectSizeOf(*root);
        }
        kRowBindings->Apply(copy.AddComponent<BuildingPopupItem>(), built);
    });
}

const auto kBuildOperations = layout::MakeOperations<Build>({
    {kBuildOpen, &Build::BuildPopupOpen},
    {kBuildClose, &Build::BuildPopupClose},
    {kBuy, &Build::BuyBuilding},
});

// Closing takes no index from the button: the lambda drops the text argument and passes the index
// the popup holds.
const auto kTimerOperations = layout::MakeOperations<TimerPopup>({
    {kTimerOpen, &TimerPopup::TimerPopupOpen},
    {kTimerClose, [](TimerPopup& popup, const std::string&) { popup.TimerPopupClose(popup.index); }},
});

const auto kMapOperations =
    layout::MakeOperations<MapPopup>({{kMapOpen, &MapPopup::MapPopupOpen}, {kMapClose, &MapPopup::MapPopupClose}});

const auto kX2Operations = layout::MakeOperations<X2>({{kX2Press, &X2::X2PressButton}});

void BuildBuildPopup(parts::PartContext& context) {
    Build& build = *context.built.build;
    // Comes before context.Template below, which asks for the template registered here.
    RegisterRowTemplate(context);
    kBuildBindings->Apply(build, context.BuildLayout(kBuildLayout, context.built.canvas));
    build.buildPopupItemTemplate = context.Template(kRowTemplate);
    kBuildOperations->AddTo(context.operations, engine::Ref<Build>(&build));
}

void BuildTimerPopup(parts::PartContext& context) {
    const layout::BuiltLayout& layout = context.BuildLayout(kTimerLayout, context.built.canvas);
    auto& popup = layout.Find("TimerPopup")->AddComponent<TimerPopup>(context.shared.playerData);
    kTimerBindings->Apply(popup, layout);
    popup.main = context.built.main;
    popup.build = context.built.build;
    kTimerOperations->AddTo(context.operations, engine::Ref<TimerPopup>(&popup));
    // Published for parts that need kTimerPopup; this is the piece the part promises in gives.
    context.built.timerPopup = &popup;
}

void BuildMapPopup(parts::PartContext& context) {
    const layout::BuiltLayout& layout = context.BuildLayout(kMapLayout, context.built.canvas);
    auto& popup = layout.Find("MapPopup")->AddComponent<MapPopup>(context.shared.playerData);
    kMapMotionBindings->Apply(popup.motion, layout);
    kMapBindings->Apply(popup, layout);
    popup.main = context.built.main;
    kMapOperations->AddTo(context.operations, engine::Ref<MapPopup>(&popup));
}

void BuildX2(parts::PartContext& context) {
    const layout::BuiltLayout& layout = context.BuildLayout(kX2Layout, context.built.safeArea);
    const parts::Shared& shared = context.shared;
    auto& x2 = layout.Find(kX2Press)->AddComponent<X2>(shared.gameData, shared.playerData, shared.ads,
                                                       shared.rewardedAdUnitId);
    kX2Bindings->Apply(x2, layout);
    // Layout, not BuildLayout: the world layout is looked up, and no second copy of it is built
    // here.
    kX2WorldBindings->Apply(x2, context.Layout(kWorldLayout));
    kX2Operations->AddTo(context.operations, engine::Ref<X2>(&x2));
}

} // namespace

// Needs the sites because BuildSites creates the Build that BuildBuildPopup dereferences, so it
// must run first.
parts::ScreenPart BuildPopupPart() {
    return {.name = "BuildPopup",
            .contract = {{kBuildLayout, kRowLayout}, {kBuildBindings, kRowBindings}, {kBuildOperations}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kSites},
            .gives = {parts::TemplatePiece(kRowTemplate)},
            .build = BuildBuildPopup};
}

// The sites come first so that built.build is set; the popup reads the building list through it
// and refuses to open while it is null.
parts::ScreenPart TimerPopupPart() {
    return {.name = "TimerPopup",
            .contract = {{kTimerLayout}, {kTimerBindings}, {kTimerOperations}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain, parts::pieces::kSites},
            .gives = {parts::pieces::kTimerPopup},
            .build = BuildTimerPopup};
}

// Gives nothing: BuildMapPopup stores no pointer in context.built, and the popup is reached
// through its operations.
parts::ScreenPart MapPopupPart() {
    return {.name = "MapPopup",
            .contract = {{kMapLayout}, {kMapMotionBindings, kMapBindings}, {kMapOperations}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain},
            .build = BuildMapPopup};
}

// X2 takes no link to main or build; its data and ads arrive through the constructor.
parts::ScreenPart X2Part() {
    return {.name = "X2",
            .contract = {{kX2Layout}, {kX2Bindings, kX2WorldBindings}, {kX2Operations}},
            .needs = {parts::pieces::kSafeArea},
            .build = BuildX2};
}

} // namespace game::island
