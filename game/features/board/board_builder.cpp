/*
 * Turns board content into live objects: background, walls, floor, cone slots and buckets, plus
 * the templates for balls, cones and reward popups. BuildBoard checks its input, then calls the
 * helpers in order of dependency: the spawn point before the Game, and the Game and Cones before
 * the Buckets that refer to both. The helpers connect the parts through handles, pointers and
 * template names, and BuildBoard hands back the main ones in BoardParts. No ball or cone is placed
 * here; only their templates are registered.
 */
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/board/ball.h"
#include "game/board/board_context.h"
#include "game/board/bucket.h"
#include "game/board/bucket_trigger.h"
#include "game/board/buckets.h"
#include "game/board/cone_trigger.h"
#include "game/board/cones.h"
#include "game/board/game.h"
#include "game/fitting/screen_manager.h"
#include "game/hud/screen_main.h"
#include "game/rewards/reward_popup.h"

namespace game::board {
namespace {

using engine::DisplayObject;
using engine::Vec2;
using engine::Vec3;

// What covers what on the board, back to front.
enum Layer : int {
    kBackgroundLayer = -100,
    kSolidsLayer = 2,
    kSlotsLayer = 3,
    kBucketLayer = 4,
    kBucketPartsLayer = 5,
    kIconShadowLayer = 6,
    kIconLayer = 7,
    kValueLayer = 8,
    kConesLayer = 10,
    kLightningLayer = 12,
    kBallsLayer = 20,
    kPopupsLayer = 30,
};

// The four shadows sit behind the icon, one towards each diagonal.
constexpr Vec2 kShadowDirections[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
const engine::Color kIconShadowColor = engine::Color::Hex(0x2A1850, 0.35f);

// Board pictures are not raycast targets, so they don't catch the pointer in front of whatever
// should receive it.
engine::ui::Sprite& AddSprite(DisplayObject& object, const std::string& picture, Vec2 size, int layer) {
    auto& sprite = object.AddComponent<engine::ui::Sprite>();
    sprite.sprite = picture;
    sprite.size = size;
    sprite.sortingOrder = layer;
    sprite.raycastTarget = false;
    return sprite;
}

void BuildSolid(engine::Screen& screen, DisplayObject& parent, const SolidContent& solid) {
    DisplayObject& object = screen.CreateObject(solid.name, &parent);
    object.SetLocalPosition({solid.center.x, solid.center.y, 0});
    object.SetLocalRotation(solid.rotation);
    // An outline takes precedence over the size: the box is used only when no points are given.
    if (solid.points.empty()) {
        object.AddComponent<engine::physics::BoxCollider>(solid.size);
    } else {
        object.AddComponent<engine::physics::PolygonCollider>(solid.points);
    }
    // A solid without a picture still collides, which allows invisible walls.
    if (!solid.sprite.empty()) {
        AddSprite(object, solid.sprite, solid.spriteSize, kSolidsLayer);
    }
}

// Covers the camera's whole view, cropped sideways on wider screens.
void BuildBackground(engine::Screen& screen, const BoardContext& context) {
    if (context.camera == nullptr) {
        return;
    }
    constexpr float kArtAspect = 1242.0f / 2688.0f;
    const Vec2 screenSize = screen.engine().screenSize();
    // orthographicSize is half the height of the view, hence the doubling.
    const float height = 2.0f * context.camera->orthographicSize;
    // A screen height of zero would divide by zero, so the art's own aspect stands in for the
    // screen's.
    const float width = screenSize.y > 0 ? height * screenSize.x / screenSize.y : height * kArtAspect;
    // The art keeps its aspect of about 0.462 and grows until both sides of the view are covered.
    // With a view height of 10, a 3:4 screen is 7.5 wide, so the art becomes 7.5 by about 16.2 and
    // loses its top and bottom. A 1080 by 2400 screen is 4.5 wide, so the art becomes about 4.62
    // by 10 and loses a little at the sides.
    const Vec2 size = width / height > kArtAspect ? Vec2{width, width / kArtAspect} : Vec2{height * kArtAspect, height};
    const Vec3 center = context.camera->object().position();
    engine::ui::CreateSprite(screen, "BoardBackground", context.content->background, size, center.xy()).sortingOrder =
        kBackgroundLayer;
}

void RegisterBallTemplate(engine::Screen& screen, const BallContent& ball,
                          const std::shared_ptr<engine::physics::PhysicsMaterial>& material) {
    // The callback sets up each copy later, so it captures its own copy of the ball content. The
    // material is captured as a shared pointer: all balls use the same one, and a change to its
    // bounciness on one ball reaches the others.
    screen.RegisterTemplate(kBallTemplate, [ball, material](DisplayObject& copy) {
        AddSprite(copy, ball.sprite, {ball.spriteSize, ball.spriteSize}, kBallsLayer);
        auto& body = copy.AddComponent<engine::physics::Rigidbody>();
        body.SetMass(ball.mass);
        body.SetGravityScale(ball.gravityScale);
        body.SetLinearDamping(ball.linearDamping);
        body.SetAngularDamping(ball.angularDamping);
        auto& collider = copy.AddComponent<engine::physics::CircleCollider>(ball.radius);
        collider.SetSharedMaterial(material);
        copy.AddComponent<Ball>();
    });
}

void RegisterConeTemplates(engine::Screen& screen, const ConesContent& cones, const BoardContext& context) {
    for (const ConeKindContent& kind : cones.kinds) {
        // Each kind is registered under the name that BuildCones also passes to Cones inside
        // kind.cone. The data pointers are dereferenced only when a cone is copied, so they must
        // still be valid then.
        screen.RegisterTemplate(kind.cone.coneTemplate, [kind, size = cones.spriteSize, reach = cones.triggerRadius,
                                                         gameData = context.gameData,
                                                         playerData = context.playerData](DisplayObject& copy) {
            AddSprite(copy, kind.sprite, {size, size}, kConesLayer);
            copy.AddComponent<engine::physics::PolygonCollider>(kind.body);
            // The polygon is the body that balls bounce off; this circle is a trigger, which
            // reports contact within its radius without pushing anything away.
            copy.AddComponent<engine::physics::CircleCollider>(reach).SetTrigger(true);
            copy.AddComponent<ConeTrigger>(*gameData, *playerData).rewardPopup = kRewardPopupTemplate;
        });
    }
}

// Prepares the places and the kinds but creates no cones. Placeholders are stored in the order of
// SlotPositions, and conesTypes in the order of content.kinds.
Cones& BuildCones(engine::Screen& screen, const BoardContext& context) {
    const ConesContent& content = context.content->cones;
    DisplayObject& slots = screen.CreateObject("ConeSlots", context.boardRoot);
    DisplayObject& object = screen.CreateObject("Cones", context.boardRoot);
    auto& cones = object.AddComponent<Cones>();
    cones.screenManager = context.screenManager;
    cones.main = context.main;
    cones.interval = content.interval;
    for (const ConeKindContent& kind : content.kinds) {
        cones.conesTypes.push_back(kind.cone);
    }
    for (Vec2 position : content.SlotPositions()) {
        engine::ui::Sprite& slot = engine::ui::CreateSprite(screen, "ConeSlot", content.slotSprite,
                                                            {content.slotSize, content.slotSize}, position, &slots);
        slot.sortingOrder = kSlotsLayer;
        slot.raycastTarget = false;
        cones.ConesPlaceHolders.push_back(slot.object().handle());
    }
    return cones;
}

// Builds one bucket as a parent with a child for each visible part and one for the catch area.
// Positions in the shape are local to the bucket, so its scale applies to them: at scale 0.5, an
// icon placed at y = 1 appears 0.5 above the bucket's origin. The x and y arguments are in the
// parent's space and are not scaled.
DisplayObject& BuildBucket(engine::Screen& screen, DisplayObject& parent, const BucketShapeContent& shape, int id,
                           float x, float y, const BoardContext& context, Buckets& buckets, Cones& cones) {
    DisplayObject& object = screen.CreateObject("Bucket " + std::to_string(id), &parent);
    object.SetLocalPosition({x, y, 0});
    object.SetLocalScale({shape.scale, shape.scale, shape.scale});
    // The parts created below are recorded in this Bucket, through which later code can reach
    // them.
    Bucket& bucket = object.AddComponent<BucketBuilder>().bucket;
    bucket.id = id;

    DisplayObject& cup = screen.CreateObject("BucketCup", &object);
    cup.SetLocalPosition({shape.spriteCenter.x, shape.spriteCenter.y, 0});
    AddSprite(cup, shape.sprite, shape.spriteSize, kBucketLayer);
    bucket.cupObject = cup.handle();

    // The socket grows and shrinks with the prize it holds, and the plaque shows only under an amount.
    DisplayObject& socket = screen.CreateObject("IconSocket", &object);
    socket.SetLocalPosition({shape.iconPosition.x, shape.iconPosition.y, 0});
    AddSprite(socket, shape.socketSprite, {shape.socketSize, shape.socketSize}, kBucketPartsLayer);
    bucket.socketObject = socket.handle();
    DisplayObject& plaque = screen.CreateObject("ValuePlaque", &object);
    plaque.SetLocalPosition({shape.valuePosition.x, shape.valuePosition.y, 0});
    AddSprite(plaque, shape.plaqueSprite, shape.plaqueSize, kBucketPartsLayer);
    bucket.valuePlaque = plaque.handle();

    // Pointers to the four separate fields let one loop fill them. Index i pairs a field with a
    // direction: iconShadowObject2 gets {-1, 1}, so it moves towards negative x and positive y.
    engine::ObjectHandle* shadows[4] = {&bucket.iconShadowObject1, &bucket.iconShadowObject2, &bucket.iconShadowObject3,
                                        &bucket.iconShadowObject4};
    for (int i = 0; i < 4; ++i) {
        DisplayObject& shadow = screen.CreateObject("IconShadow", &object);
        const Vec2 offset = kShadowDirections[i] * shape.shadowOffset;
        shadow.SetLocalPosition({shape.iconPosition.x + offset.x, shape.iconPosition.y + offset.y, 0});
        AddSprite(shadow, {}, {shape.iconSize, shape.iconSize}, kIconShadowLayer).color = kIconShadowColor;
        *shadows[i] = shadow.handle();
    }
    DisplayObject& icon = screen.CreateObject("Icon", &object);
    icon.SetLocalPosition({shape.iconPosition.x, shape.iconPosition.y, 0});
    AddSprite(icon, {}, {shape.iconSize, shape.iconSize}, kIconLayer);
    bucket.iconObject = icon.handle();

    DisplayObject& value = screen.CreateObject("Value", &object);
    value.SetLocalPosition({shape.valuePosition.x, shape.valuePosition.y, 0});
    auto& label = value.AddComponent<engine::ui::Label>();
    label.fontSize = shape.valueSize;
    // Without wrapping, a long amount stays on one line.
    label.wrap = false;
    label.sortingOrder = kValueLayer;
    bucket.valueText = &label;

    DisplayObject& lightning = screen.CreateObject("Lightning", &object);
    AddSprite(lightning, shape.lightningSprite, shape.lightningSize, kLightningLayer);
    bucket.lightning = lightning.handle();

    DisplayObject& area = screen.CreateObject("BucketCatch", &object);
    area.SetLocalPosition({shape.catchCenter.x, shape.catchCenter.y, 0});
    // As a trigger the area lets balls in instead of stopping them like a solid.
    area.AddComponent<engine::physics::BoxCollider>(shape.catchSize).SetTrigger(true);
    auto& trigger = area.AddComponent<BucketTrigger>();
    trigger.buckets = &buckets;
    trigger.cones = &cones;
    trigger.main = context.main;
    trigger.rewardPopup = kRewardPopupTemplate;
    // Bucket and trigger are linked here, while the trigger also keeps the addresses of Buckets
    // and Cones, so both must outlive it.
    bucket.bucketCollider = &trigger;
    return object;
}

Buckets& BuildBuckets(engine::Screen& screen, const BoardContext& context, Game& game, Cones& cones) {
    const BucketsContent& content = context.content->buckets;
    DisplayObject& object = screen.CreateObject("Buckets", context.boardRoot);
    auto& buckets = object.AddComponent<Buckets>();
    buckets.game = &game;
    // The index serves as the bucket's id and as its place in bucketsObjects: bucket 2 stands at
    // xs[2] and is found at bucketsObjects[2]. Keep the three in step when changing this loop.
    for (size_t id = 0; id < content.xs.size(); ++id) {
        DisplayObject& bucket = BuildBucket(screen, object, content.shape, static_cast<int>(id), content.xs[id],
                                            content.y, context, buckets, cones);
        buckets.bucketsObjects.push_back(bucket.handle());
    }
    for (const SolidContent& divider : content.dividers) {
        // Dividers hang from the board root, not from the Buckets object, so that object's
        // children are buckets only.
        BuildSolid(screen, *context.boardRoot, divider);
    }
    return buckets;
}

Game& BuildGame(engine::Screen& screen, const BoardContext& context, DisplayObject& spawn) {
    const BoardContent& content = *context.content;
    auto material = std::make_shared<engine::physics::PhysicsMaterial>(content.ball.friction, content.ball.bounciness);
    // The template must take its share of the material before it is moved into game.ballMaterial
    // below; after that move the local pointer is null.
    RegisterBallTemplate(screen, content.ball, material);

    auto& game = screen.CreateObject("Game").AddComponent<Game>(*context.gameData, *context.playerData);
    game.main = context.main;
    game.screenManager = context.screenManager;
    game.cam = context.camera;
    game.ball = kBallTemplate;
    game.spawnPosition = spawn.handle();
    // The marker is found by name, so BuildBoard has to create it under the spawn point first,
    // with exactly this name. If it isn't found, dropMarker is left as it was.
    if (DisplayObject* marker = spawn.FindChild("DropMarker")) {
        game.dropMarker = marker->handle();
    }
    game.redBallSprite = content.ball.pinballSprite;
    game.ballsNumberText = context.ballsNumberText;
    game.Rewards = content.rewards;
    game.ballMaterial = std::move(material);
    game.board = context.boardRoot->handle();
    game.dropHalfWidth = content.dropHalfWidth;
    // Shop items are optional; without them the Game keeps its own default.
    if (context.shopItems != nullptr) {
        game.shopItems = *context.shopItems;
    }
    return game;
}

} // namespace

BoardParts BuildBoard(engine::Screen& screen, const BoardContext& context) {
    // These four are dereferenced without further checks by the helpers. The camera and the shop
    // items may be null and are tested where they are used.
    if (context.content == nullptr || context.boardRoot == nullptr || context.gameData == nullptr ||
        context.playerData == nullptr) {
        engine::Log::Error("the board needs its content, its data and the board root");
        return {};
    }
    const BoardContent& content = *context.content;
    DisplayObject& root = *context.boardRoot;
    auto& world = screen.System<engine::physics::World>();
    // The content's gravity goes in unchanged as the y component, so its sign decides the
    // direction of the fall.
    world.SetGravity({0.0f, content.gravity});
    // Balls never move further than their own size in a step, so they cannot pass through a cone, a wall or the
    // floor; continuous collision would only cost, and dearly while avalanche balls start inside cones.
    world.SetContinuousPhysics(false);

    BuildBackground(screen, context);
    for (const SolidContent& wall : content.walls) {
        BuildSolid(screen, root, wall);
    }
    BuildSolid(screen, root, content.floor);

    DisplayObject& spawn = screen.CreateObject("SpawnPosition", &root);
    spawn.SetLocalPosition({0.0f, content.spawnY, 0.0f});
    // The marker shows where a tap would drop the ball: it follows the pointer over the board.
    DisplayObject& marker = screen.CreateObject("DropMarker", &spawn);
    AddSprite(marker, content.spawnSprite, {0.3f, 0.3f}, kSlotsLayer);

    // A copy is changed here, so the shared content keeps its own sorting order.
    rewards::RewardPopupLook look = content.rewardPopup;
    look.sortingOrder = kPopupsLayer;
    screen.RegisterTemplate(kRewardPopupTemplate,
                            [look](DisplayObject& copy) { rewards::BuildWorldRewardPopup(copy, look); });
    RegisterConeTemplates(screen, content.cones, context);

    BoardParts parts;
    parts.spawnPosition = &spawn;
    // The order matters: each bucket's trigger needs the Cones, and Buckets needs the Game, so
    // both must exist before BuildBuckets runs.
    parts.game = &BuildGame(screen, context, spawn);
    parts.cones = &BuildCones(screen, context);
    parts.buckets = &BuildBuckets(screen, context, *parts.game, *parts.cones);
    return parts;
}

} // namespace game::board
