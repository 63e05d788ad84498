/*
 * Builds the part that the playing screens have in common, in two calls with the screen's own
 * content between them. The first creates `Main`, the services, the camera and the interface, and
 * returns pointers to what the caller needs. The second must come after all other objects, because
 * it lays the overlay on top and searches the screen for buttons to bind. Both take the same
 * reader, so a fault from either one is logged once at the end.
 */
#include "game/screens/playing_screen.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_app.h"
#include "game/app/loading.h"
#include "game/app/rewarded_ad_init.h"
#include "game/screens/layout.h"
#include "game/services/analytics_manager.h"

namespace game {
namespace {

using content::FieldPath;
using Json = nlohmann::json;

// Gives an empty reference both when no object has the name and when the object lacks the
// component, so a layout may omit a counter without stopping the build.
template <typename T> engine::Ref<T> ComponentOf(engine::Screen& screen, std::string_view name) {
    engine::DisplayObject* object = screen.Find(name);
    return engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

engine::ui::Camera& BuildCamera(engine::Screen& screen, const Json& section, const std::string& path,
                                content::ContentReader& reader) {
    const Json& spec = reader.Object(section, path, "camera");
    const std::string cameraPath = FieldPath(path, "camera");
    engine::DisplayObject& object = screen.CreateObject("Main Camera");
    const engine::Vec2 position = reader.Point(spec, cameraPath, "position");
    // The content chooses x and y; the depth is fixed at -10.
    object.SetPosition({position.x, position.y, -10});
    auto& camera = object.AddComponent<engine::ui::Camera>();
    // The lower bound keeps the visible area from being zero or negative.
    camera.orthographicSize = reader.FloatAtLeast(spec, cameraPath, "size", 0.01f);
    camera.background = reader.Color(spec, cameraPath, "background");
    return camera;
}

} // namespace

PlayingScreen BuildPlayingScreen(engine::Screen& screen, GameApp& app, const std::string& section,
                                 content::ContentReader& reader) {
    const Json& content = app.screensContent();
    // Counters and the loading overlay are read from the root of the content, while camera, world
    // and interface come from this section.
    const Json& own = reader.Object(content, "", section);
    PlayingScreen frame;
    // Main goes first: it stops every running tween as the screen is created.
    engine::DisplayObject& mainObject = screen.CreateObject("Main");
    frame.main = &mainObject.AddComponent<Main>(app.gameData(), app.playerData());
    screen.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(app.services().analytics());
    screen.CreateObject("RewardedAdInit").AddComponent<RewardedAdInit>(app.services().ads());
    frame.camera = &BuildCamera(screen, own, section, reader);
    if (own.contains("world")) {
        BuildWorldSprites(screen, reader.Array(own, section, "world"), reader, FieldPath(section, "world"));
    }

    frame.canvas = &screen.CreateObject("Canvas");
    frame.canvas->AddComponent<engine::ui::Canvas>();
    frame.safeArea = &screen.CreateObject("SafeArea", frame.canvas);
    auto& safeRect = frame.safeArea->AddComponent<engine::ui::RectTransform>();
    // Both anchors sit at the top centre, so the size set below is the full size of the area and
    // not a margin: it starts as large as the canvas and hangs from its top edge.
    safeRect.anchorMin = safeRect.anchorMax = {0.5f, 1.0f};
    safeRect.pivot = {0.5f, 1.0f};
    safeRect.sizeDelta = engine::ui::RectSizeOf(*frame.canvas);
    BuildLayout(screen, frame.safeArea, reader.Array(content, "", "counters"), reader, "counters");
    BuildLayout(screen, frame.safeArea, reader.Array(own, section, "interface"), reader,
                FieldPath(section, "interface"));

    Main& main = *frame.main;
    // `Main` was created before any label existed, so its references can be filled only now that
    // both layouts are built. The names must match those in the content.
    main.ballsNumberText = ComponentOf<engine::ui::Label>(screen, "BallsNumberText");
    main.softCurrencyNumberText = ComponentOf<engine::ui::Label>(screen, "SoftCurrencyNumberText");
    main.hardCurrencyNumberText = ComponentOf<engine::ui::Label>(screen, "HardCurrencyNumberText");
    main.fruitsNumberText = ComponentOf<engine::ui::Label>(screen, "FruitsNumberText");
    return frame;
}

void FinishPlayingScreen(engine::Screen& screen, GameApp& app, const PlayingScreen& frame,
                         content::ContentReader& reader) {
    // BuildLayout takes a list, so the single overlay node is wrapped in one; its fault paths
    // therefore carry the item index 0.
    const Json loadingNode = Json::array({reader.Object(app.screensContent(), "", "loading")});
    BuildLayout(screen, frame.canvas, loadingNode, reader, "loading");
    engine::DisplayObject* overlay = screen.Find("Loading");
    auto& loading = screen.CreateObject("LoadingController").AddComponent<Loading>();
    // The object is found by the name written in its node. Under another name the controller is
    // still created, but without an overlay to show.
    if (overlay != nullptr) {
        loading.loading = overlay->handle();
        loading.loadingCanvasGroup = overlay->GetComponent<engine::ui::OpacityGroup>();
    }
    loading.rewardedAdInit = ComponentOf<RewardedAdInit>(screen, "RewardedAdInit");

    // The screen-change buttons are named after the operation they are bound to: "LoadingActivate Island".
    constexpr std::string_view kPrefix = "LoadingActivate ";
    // The listeners outlive this function, so they hold a reference that turns empty when the
    // controller is gone, and a late click then does nothing.
    engine::Ref<Loading> loadingRef = &loading;
    screen.ForEachObject([&](engine::DisplayObject& object) {
        auto* button = object.GetComponent<engine::ui::Button>();
        // Buttons with other names are left alone: they get no listener here and do not enter the
        // list in `Main`.
        if (button == nullptr || !object.name().starts_with(kPrefix)) {
            return;
        }
        // The prefix has 16 characters, its final space included, so "LoadingActivate Island"
        // leaves "Island". The listener keeps its own copy of this text.
        const std::string target = object.name().substr(kPrefix.size());
        button->onClick.AddPersistentListener([loadingRef, target] {
            if (Loading* shown = loadingRef.get()) {
                shown->LoadingActivate(target);
            }
        });
        frame.main->buttonsToDeactivate.push_back(button);
    });
    // The layouts were checked at start; a fault here means the screen is built without what it names.
    if (!reader.ok()) {
        engine::Log::Error(reader.error());
    }
}

} // namespace game
