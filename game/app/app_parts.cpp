#include "game/app/app_parts.h"

#include "engine/ui/camera.h"
#include "engine/ui/opacity_group.h"
#include "game/app/loading.h"

namespace game {
namespace {

using layout::Bindings;

constexpr const char* kLoadingActivate = "LoadingActivate";

// The screen's camera, which the parts after the world look through.
struct World {
    engine::Ref<engine::ui::Camera> camera;
};

const auto kLoadingBindings = std::make_shared<const Bindings<Loading>>("Loading", "loading",
                                                                        std::initializer_list<Bindings<Loading>::Entry>{
                                                                            {"Loading", &Loading::loading},
                                                                            {"Loading", &Loading::loadingCanvasGroup},
                                                                        });

void BuildLoading(parts::PartContext& context) {
    const layout::BuiltLayout& overlay = context.BuildLayout("loading", context.built.canvas);
    auto& loading = context.screen.CreateObject("LoadingController").AddComponent<Loading>();
    kLoadingBindings->Apply(loading, overlay);
    loading.rewardedAdInit = context.built.rewardedAdInit;
    context.built.loading = &loading;
    context.operations.Add(kLoadingActivate, [target = engine::Ref<Loading>(&loading)](const std::string& screen) {
        if (Loading* shown = target.get()) {
            shown->LoadingActivate(screen);
        }
    });
}

} // namespace

parts::ScreenPart WorldPart(const std::string& layoutName) {
    auto bindings = std::make_shared<const Bindings<World>>(
        "the screen", layoutName, std::initializer_list<Bindings<World>::Entry>{{"Main Camera", &World::camera}});
    return {"World", {{layoutName}, {bindings}, {}}, [bindings, layoutName](parts::PartContext& context) {
                World world;
                bindings->Apply(world, context.BuildLayout(layoutName, nullptr));
                context.built.camera = world.camera.get();
            }};
}

parts::ScreenPart InterfacePart(const std::string& layoutName) {
    return {"Interface", {{layoutName}, {}, {}}, [layoutName](parts::PartContext& context) {
                context.BuildLayout(layoutName, context.built.safeArea);
            }};
}

parts::ScreenPart LoadingPart() {
    return {"Loading", {{"loading"}, {kLoadingBindings}, {kLoadingActivate}}, BuildLoading};
}

} // namespace game
