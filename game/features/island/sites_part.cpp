/*
 * Builds the island's sites and the object that holds Build and BuildingRewards. BuildSites reads
 * the buildings content, copies it into Build, then goes through the sites: it binds the interface
 * controls of site i, creates the plot, picture layers, reward anchor and fog in the world, and
 * attaches a BuildingReward to the bubble. Handles made on the way are stored back in the Building
 * entries, where the rewards and the timer popup find them. At the end both components are put in
 * context.built for the parts that need the sites.
 */
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/particle_effect.h"
#include "game/hud/main.h"
#include "game/island/build.h"
#include "game/island/building_reward.h"
#include "game/island/building_rewards.h"
#include "game/island/buildings_content.h"
#include "game/island/island_parts.h"
#include "game/island/rotator_z.h"
#include "game/rewards/reward_popup.h"

namespace game::island {
namespace {

using layout::Bindings;

constexpr const char* kSitesLayout = "island_sites";
constexpr const char* kTimerOpen = "TimerPopupOpen";
constexpr const char* kRewardCollect = "RewardCollect";

// The building pictures are 256 × 320 with the ground point, where a building stands on its pad, at (128, 290).
constexpr float kArtWidth = 256;
// Picture pixels, with y counted down from the top; world sizes come from each building's own
// size.
constexpr float kArtHeight = 320;
constexpr float kArtGroundY = 290;
// The empty plot: 19.2 units wide, drawn so that its pad lies on the island's pad (its centre 1.77 units higher).
constexpr float kPlotSize = 19.2f;
constexpr float kPlotRise = 1.77f;
// The reward bubble floats over the building's roof, and the construction fog wraps its lower part.
constexpr float kRewardHeightShare = 1.0f;
constexpr float kFogHeightShare = 0.3f;
constexpr float kFogScale = 9.0f;
// The fog runs for the whole construction: the construction-done step stops it.
constexpr float kFogSeconds = 4.0f;
// Each site draws in a band of orders above the island and below the clouds: base, body, roof, turning part.
constexpr int kLayersPerSite = 4;
// Rank 0 takes orders 1 to 4 and rank 1 takes 5 to 8, so a nearer site covers all layers of the
// one behind.
constexpr int kFirstSiteOrder = 1;

// The interface objects of site i.
struct SiteControls {
    // Becomes buildingButtonObject, from which the timer popup takes its open position.
    engine::ObjectHandle timerButton;
    // Carries the BuildingReward component and is what SetBuildingRewardPosition moves.
    engine::ObjectHandle bubble;
    engine::ObjectHandle reward;
    engine::Ref<engine::ui::OpacityGroup> rewardGroup;
    engine::Ref<engine::ui::Image> rewardIcon;
};

// A short-lived target for kHammerBindings: BuildSites copies both fields into Build.
struct Hammer {
    engine::ObjectHandle hammer;
    engine::Ref<engine::ui::OpacityGroup> hammerCanvasGroup;
};

const auto kHammerBindings = layout::MakeBindings<Hammer>(
    "Build", kSitesLayout, {{"Hammer", &Hammer::hammer}, {"Hammer", &Hammer::hammerCanvasGroup}});

// Site i's controls carry its index after a space, as their buttons do ("RewardCollect 3").
const std::vector<std::shared_ptr<const Bindings<SiteControls>>>& SitesBindings() {
    // Made on the first call and kept, so the contract and BuildSites share one list and the
    // returned reference stays valid. The index text brings its own leading space, as none is
    // added below.
    static const auto sites =
        layout::NumberedBindings<SiteControls>(Data::PlayerData::kBuildings, [](const std::string& index) {
            return layout::MakeBindings<SiteControls>("BuildingRewards", kSitesLayout,
                                                      {
                                                          {kTimerOpen + index, &SiteControls::timerButton},
                                                          {kRewardCollect + index, &SiteControls::bubble},
                                                          {"Reward" + index, &SiteControls::reward},
                                                          {"Reward" + index, &SiteControls::rewardGroup},
                                                          {"RewardIcon" + index, &SiteControls::rewardIcon},
                                                      });
        });
    return sites;
}

// Hammer first, then one set per site, joined under the base type that the contract takes.
std::vector<std::shared_ptr<const layout::BindingList>> AllBindings() {
    std::vector<std::shared_ptr<const layout::BindingList>> all = {kHammerBindings};
    all.insert(all.end(), SitesBindings().begin(), SitesBindings().end());
    return all;
}

engine::DisplayObject& AddSprite(engine::Screen& screen, const std::string& name, engine::DisplayObject& parent,
                                 const std::string& sprite, engine::Vec2 size, engine::Vec2 at, int order) {
    engine::DisplayObject& object = screen.CreateObject(name, &parent);
    object.SetLocalPosition({at.x, at.y, 0});
    auto& picture = object.AddComponent<engine::ui::Sprite>();
    picture.sprite = sprite;
    picture.size = size;
    picture.sortingOrder = order;
    return object;
}

// The turning part stands at its hub on the building's picture.
void AddRotor(engine::Screen& screen, engine::DisplayObject& meshes, const Building& building, engine::Vec2 middle,
              int order) {
    const BuildingRotor& rotor = *building.rotor;
    // The width sets the scale for both axes, so the hub lands exactly when the size keeps the
    // 256:320 shape. With size 12.8 × 16 a pixel is 0.05 units, and with middle at (0, 6.5) a hub
    // at (178, 60) lands at x = 50 · 0.05 = 2.5 and y = 6.5 + 100 · 0.05 = 11.5. The y term is
    // flipped because the picture counts down and the world counts up.
    const float unitsPerPixel = building.size.x / kArtWidth;
    const engine::Vec2 hub{middle.x + (rotor.hub.x - kArtWidth / 2) * unitsPerPixel,
                           middle.y + (kArtHeight / 2 - rotor.hub.y) * unitsPerPixel};
    const float width = rotor.width * unitsPerPixel;
    engine::DisplayObject& turning = AddSprite(screen, "Rotor", meshes, rotor.sprite, {width, width}, hub, order);
    turning.AddComponent<RotatorZ>().Speed = rotor.speed;
}

// The site's world objects: the empty plot, the building's layers as one group standing on the pad, the anchor of
// its reward and its construction fog.
void BuildSite(engine::Screen& screen, Building& building, int index, int rank) {
    const std::string number = std::to_string(index);
    engine::DisplayObject& site = screen.CreateObject("Site " + number);
    site.SetPosition({building.site.x, building.site.y, 0});
    const int order = kFirstSiteOrder + rank * kLayersPerSite;

    building.plot =
        AddSprite(screen, "Plot", site, "island/plot", {kPlotSize, kPlotSize}, {0, kPlotRise}, order).handle();

    engine::DisplayObject& meshes = screen.CreateObject("Meshes", &site);
    // Lifts the picture so that its ground point falls on the site's origin: (290 − 160) / 320 =
    // 0.40625 of the height, or 6.5 units for a height of 16.
    const engine::Vec2 middle{0, (kArtGroundY - kArtHeight / 2) / kArtHeight * building.size.y};
    const bool rotorBehind = building.rotor && building.rotor->behindBody;
    // With order 1, a rotor behind gives base 1, rotor 2, body 3, roof 4; otherwise body is 2,
    // roof 3 and a rotor 4.
    const int body = order + (rotorBehind ? 2 : 1);
    AddSprite(screen, "Base", meshes, building.art + "_base", building.size, middle, order);
    building.mainMesh = AddSprite(screen, "Body", meshes, building.art + "_body", building.size, middle, body).handle();
    AddSprite(screen, "Roof", meshes, building.art + "_roof", building.size, middle, body + 1);
    if (building.rotor) {
        AddRotor(screen, meshes, building, middle, rotorBehind ? order + 1 : order + 3);
    }
    building.meshes = meshes.handle();

    engine::DisplayObject& reward = screen.CreateObject("RewardPosition", &site);
    reward.SetLocalPosition({0, building.size.y * kRewardHeightShare, 0});
    // SetBuildingRewardPosition reads this anchor's world position to place the bubble.
    building.rewardPosition = reward.handle();

    engine::DisplayObject& fogObject = screen.CreateObject("Fog", &site);
    fogObject.SetLocalPosition({0, building.size.y * kFogHeightShare, 0});
    fogObject.SetLocalScale({kFogScale, kFogScale, 1});
    auto& fog = fogObject.AddComponent<engine::ui::ParticleEffect>();
    fog.settings = engine::ui::ParticleSettings::Fog();
    // Set after the Fog preset, which would otherwise overwrite it.
    fog.settings.emitDuration = kFogSeconds;
    // The last order of the site's own band, so a site in front still covers the fog.
    fog.sortingOrder = order + kLayersPerSite - 1;
    building.fog = &fog;
}

// Sites lower on the island stand in front of those behind them: the rank of each site from the top.
std::vector<int> RanksFromTheTop(const std::vector<Building>& buildings) {
    // The list order holds the sites from the top, and rank is its inverse: y values 5, 2, 9 give
    // order 2, 0, 1 and rank 1, 2, 0. The stable sort keeps list order for equal heights, so the
    // later of two such sites is drawn in front.
    std::vector<int> order(buildings.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return buildings[a].site.y > buildings[b].site.y; });
    std::vector<int> rank(buildings.size());
    for (size_t r = 0; r < order.size(); ++r) {
        rank[static_cast<size_t>(order[r])] = static_cast<int>(r);
    }
    return rank;
}

void BuildBubble(parts::PartContext& context, BuildingRewards& rewards, const SiteControls& controls) {
    engine::DisplayObject* object = controls.bubble.get();
    if (object == nullptr) {
        return;
    }
    // X2::X2Action finds the bubbles by this tag.
    object->SetTag(BuildingReward::kTag);
    auto& bubble = object->AddComponent<BuildingReward>(context.shared.playerData);
    bubble.main = context.built.main;
    bubble.reward = controls.reward;
    bubble.rewardCanvasGroup = controls.rewardGroup;
    bubble.rewardImage = controls.rewardIcon;
    bubble.rewardPopup = context.Template(rewards::kInterfaceRewardPopupTemplate);
    // Both lists grow together, so one index serves both in BuildingRewards.
    rewards.buildingRewards.emplace_back(&bubble);
    rewards.buildingRewardObjects.push_back(controls.bubble);
}

const auto kOperations = layout::MakeOperations<BuildingRewards>({{kRewardCollect, &BuildingRewards::RewardCollect}});

void BuildSites(parts::PartContext& context) {
    const BuildingsContent& content = context.Content(kBuildingsContent);
    const layout::BuiltLayout& controls = context.BuildLayout(kSitesLayout, context.built.safeArea);
    engine::DisplayObject& root = context.screen.CreateObject("Build");
    auto& build = root.AddComponent<Build>(context.shared.gameData, context.shared.playerData);
    // Before the bubbles: the bubbles start from what it copies into them.
    auto& rewards = root.AddComponent<BuildingRewards>(context.shared.playerData);
    build.main = context.built.main;
    build.buildingRewards = &rewards;
    build.softCurrencySprite = rewards.softCurrencySprite = content.softCurrencySprite;
    build.hardCurrencySprite = rewards.hardCurrencySprite = content.hardCurrencySprite;
    build.ballSprite = rewards.ballSprite = content.ballSprite;
    // A copy that belongs to Build, made before the loop because handles are written into its
    // entries; assigning the list again afterwards would lose them.
    build.buildings = content.buildings;
    // Links the two components both ways: InitBuildingRewards does nothing while build is null.
    rewards.build = &build;
    Hammer hammer;
    kHammerBindings->Apply(hammer, controls);
    build.hammer = hammer.hammer;
    build.hammerCanvasGroup = hammer.hammerCanvasGroup;

    const std::vector<int> ranks = RanksFromTheTop(build.buildings);
    for (size_t i = 0; i < build.buildings.size() && i < SitesBindings().size(); ++i) {
        SiteControls site;
        SitesBindings()[i]->Apply(site, controls);
        build.buildings[i].buildingButtonObject = site.timerButton;
        BuildSite(context.screen, build.buildings[i], static_cast<int>(i), ranks[i]);
        BuildBubble(context, rewards, site);
    }
    kOperations->AddTo(context.operations, engine::Ref<BuildingRewards>(&rewards));
    context.built.build = &build;
    context.built.buildingRewards = &rewards;
}

} // namespace

// The popup template must exist first, as BuildBubble asks for it; the kSites piece covers the
// pointers that BuildSites puts in context.built.
parts::ScreenPart SitesPart() {
    return {.name = "Sites",
            .contract = {{kSitesLayout}, AllBindings(), {kOperations}},
            .content = {&kBuildingsContent},
            .needs = {parts::pieces::kSafeArea, parts::pieces::kMain,
                      parts::TemplatePiece(rewards::kInterfaceRewardPopupTemplate)},
            .gives = {parts::pieces::kSites},
            .build = BuildSites};
}

} // namespace game::island
