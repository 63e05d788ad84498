/*
 * Describes three screen parts as data: the layouts, bindings and operations in each contract, the
 * pieces a part needs or gives, and the function that builds it. The world part hands its camera
 * to the context; the interface part builds under the safe area and the loading part under the
 * canvas, so those pieces must be in the context first.
 */
#include "game/app/app_parts.h"

#include "engine/ui/camera.h"
#include "engine/ui/opacity_group.h"
#include "game/app/loading.h"

namespace game {
namespace {

const auto kLoadingOperations = layout::MakeOperations<Loading>({{"LoadingActivate", &Loading::LoadingActivate}});

// The screen's camera, which the parts after the world look through.
struct World {
    engine::Ref<engine::ui::Camera> camera;
};

// Both members are looked up under one name, so renaming that object in the layout affects both.
const auto kLoadingBindings = layout::MakeBindings<Loading>("Loading", "loading",
                                                            {
                                                                {"Loading", &Loading::loading},
                                                                {"Loading", &Loading::loadingCanvasGroup},
                                                            });

void BuildLoading(parts::PartContext& context) {
    const layout::BuiltLayout& overlay = context.BuildLayout("loading", context.built.canvas);
    // The controller is an object of its own, tied to the built layout only by the bindings.
    auto& loading = context.screen.CreateObject("LoadingController").AddComponent<Loading>();
    kLoadingBindings->Apply(loading, overlay);
    loading.rewardedAdInit = context.built.rewardedAdInit;
    kLoadingOperations->AddTo(context.operations, engine::Ref<Loading>(&loading));
}

} // namespace

parts::ScreenPart WorldPart(const std::string& layoutName) {
    // The contract and the build function share these bindings, captured by value because the
    // returned part outlives this call.
    auto bindings = layout::MakeBindings<World>("the screen", layoutName, {{"Main Camera", &World::camera}});
    return {.name = "World",
            .contract = {{layoutName}, {bindings}, {}},
            .gives = {parts::pieces::kCamera},
            .build = [bindings, layoutName](parts::PartContext& context) {
                // Only a temporary target for the bindings; the camera pointer is what leaves it.
                World world;
                bindings->Apply(world, context.BuildLayout(layoutName, nullptr));
                context.built.camera = world.camera.get();
            }};
}

parts::ScreenPart InterfacePart(const std::string& layoutName) {
    return {.name = "Interface",
            .contract = {{layoutName}, {}, {}},
            .needs = {parts::pieces::kSafeArea},
            .build = [layoutName](parts::PartContext& context) {
                context.BuildLayout(layoutName, context.built.safeArea);
            }};
}

parts::ScreenPart LoadingPart() {
    return {.name = "Loading",
            .contract = {{"loading"}, {kLoadingBindings}, {kLoadingOperations}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kRewardedAdInit},
            .build = BuildLoading};
}

} // namespace game
