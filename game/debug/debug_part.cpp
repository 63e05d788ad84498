/*
 * Builds a developer panel on top of the current screen: a popup whose operations call into
 * DebugPopup, a screenshot tool and a content reloader. BuildDebug lays out the popup first, since
 * the popup object, its motion bindings and the error label are all looked up in that layout. The
 * popup works on the shared player data and the screen's main controller; DebugPart hands the
 * build function over together with the names it uses.
 */
#include "game/debug/debug_part.h"

#include <memory>
#include <string>

#include "game/debug/debug_popup.h"
#include "game/hud/main.h"

namespace game::debug {
namespace {

using layout::Bindings;

constexpr const char* kLayout = "debug_popup";
constexpr const char* kOpen = "DebugPopupOpen";
constexpr const char* kClose = "DebugPopupClose";
constexpr const char* kAddSoft = "AddSoft";
constexpr const char* kAddHard = "AddHard";
constexpr const char* kAddBalls = "AddBalls";
// "Reset" is the settings popup's: the panel's wipe has a name of its own.
constexpr const char* kReset = "DebugReset";

// One layout object, DebugPopupPosition, fills two members: openPosition and finalPosition both
// come from it.
const auto kMotionBindings =
    std::make_shared<const Bindings<ui::PopupMotion>>("DebugPopup", kLayout,
                                                      std::initializer_list<Bindings<ui::PopupMotion>::Entry>{
                                                          {"DebugPopup", &ui::PopupMotion::group},
                                                          {"DebugPopupPosition", &ui::PopupMotion::openPosition},
                                                          {"DebugPopupPosition", &ui::PopupMotion::finalPosition},
                                                      });

void BuildDebug(parts::PartContext& context) {
    engine::Screen& screen = context.screen;
    // Only a game started with --debug has the panel and the screenshot key; the layout is checked all the same.
    if (!context.shared.debug || context.built.canvas == nullptr) {
        return;
    }
    const layout::BuiltLayout& built = context.BuildLayout(kLayout, context.built.canvas);
    auto& popup = built.Find("DebugPopup")->AddComponent<DebugPopup>(context.shared.playerData);
    kMotionBindings->Apply(popup.motion, built);
    popup.main = context.built.main;
    // The operations hold a Ref to the popup, not the bare reference. Their six names are repeated
    // in DebugPart, so a new button has to be added in both lists.
    context.operations.AddEach(engine::Ref<DebugPopup>(&popup), {
                                                                    {kOpen, &DebugPopup::DebugPopupOpen},
                                                                    {kClose, &DebugPopup::DebugPopupClose},
                                                                    {kAddSoft, &DebugPopup::AddSoft},
                                                                    {kAddHard, &DebugPopup::AddHard},
                                                                    {kAddBalls, &DebugPopup::AddBalls},
                                                                    {kReset, &DebugPopup::Reset},
                                                                });
    screen.CreateObject("ScreenCaptureTool").AddComponent<ScreenCaptureTool>().folder = context.shared.picturesFolder;
    auto& reloader = screen.CreateObject("ContentReloader").AddComponent<ContentReloader>();
    reloader.reload = context.shared.reloadContent;
    // The error label is optional: without it in the layout, errorText keeps its initial value and
    // the reloader is still created.
    if (engine::DisplayObject* line = built.Find("ContentErrorText")) {
        reloader.errorText = line->GetComponent<engine::ui::Label>();
    }
}

} // namespace

parts::ScreenPart DebugPart() {
    return {
        "Debug", {{kLayout}, {kMotionBindings}, {kOpen, kClose, kAddSoft, kAddHard, kAddBalls, kReset}}, BuildDebug};
}

} // namespace game::debug
