/*
 * Builds the debug panel from its layout and puts two key-driven tools on the screen, one for
 * screenshots and one for reloading content. BuildDebug adds the popup component first, then fills
 * its motion and connects the layout's operation names to its methods. DebugPart hands the same
 * bindings and operations over as the contract, so what is checked and what is built come from one
 * place. It needs the canvas and main because BuildDebug reads both from context.built.
 */
#include "game/debug/debug_part.h"

#include <memory>
#include <string>

#include "game/debug/debug_popup.h"
#include "game/hud/main.h"

namespace game::debug {
namespace {

constexpr const char* kLayout = "debug_popup";
constexpr const char* kOpen = "DebugPopupOpen";
constexpr const char* kClose = "DebugPopupClose";
constexpr const char* kAddSoft = "AddSoft";
constexpr const char* kAddHard = "AddHard";
constexpr const char* kAddBalls = "AddBalls";
// "Reset" is the settings popup's: the panel's wipe has a name of its own.
constexpr const char* kReset = "DebugReset";

// One object serves as both the open and the final position, so the motion starts and ends in the
// same place.
const auto kMotionBindings =
    layout::MakeBindings<ui::PopupMotion>("DebugPopup", kLayout,
                                          {
                                              {"DebugPopup", &ui::PopupMotion::group},
                                              {"DebugPopupPosition", &ui::PopupMotion::openPosition},
                                              {"DebugPopupPosition", &ui::PopupMotion::finalPosition},
                                          });

const auto kOperations = layout::MakeOperations<DebugPopup>({
    {kOpen, &DebugPopup::DebugPopupOpen},
    {kClose, &DebugPopup::DebugPopupClose},
    {kAddSoft, &DebugPopup::AddSoft},
    {kAddHard, &DebugPopup::AddHard},
    {kAddBalls, &DebugPopup::AddBalls},
    {kReset, &DebugPopup::Reset},
});

void BuildDebug(parts::PartContext& context) {
    engine::Screen& screen = context.screen;
    // Only a game started with --debug has the panel and the screenshot key; the layout is checked all the same.
    if (!context.shared.debug) {
        return;
    }
    const layout::BuiltLayout& built = context.BuildLayout(kLayout, context.built.canvas);
    auto& popup = built.Find("DebugPopup")->AddComponent<DebugPopup>(context.shared.playerData);
    // The bindings are made for the motion, not for the popup, so they are applied to that member.
    kMotionBindings->Apply(popup.motion, built);
    popup.main = context.built.main;
    kOperations->AddTo(context.operations, engine::Ref<DebugPopup>(&popup));
    screen.CreateObject("ScreenCaptureTool").AddComponent<ScreenCaptureTool>().folder = context.shared.picturesFolder;
    auto& reloader = screen.CreateObject("ContentReloader").AddComponent<ContentReloader>();
    reloader.reload = context.shared.reloadContent;
    // The error line is optional: without it F5 still reloads, but a failed reload shows no text.
    if (engine::DisplayObject* line = built.Find("ContentErrorText")) {
        reloader.errorText = line->GetComponent<engine::ui::Label>();
    }
}

} // namespace

parts::ScreenPart DebugPart() {
    return {.name = "Debug",
            .contract = {{kLayout}, {kMotionBindings}, {kOperations}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain},
            .build = BuildDebug};
}

} // namespace game::debug
