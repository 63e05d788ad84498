/*
 * Builds the bingo's objects from the content and the context: the panel with the card and the
 * draw ball, the moving tube with its trigger, and the celebration on the canvas. BuildBingo
 * checks the required inputs, registers the templates that the grid spawns later and calls a
 * builder for each piece. Order matters, since the tube's builder makes the trigger that the draw
 * ball's builder fills in, and the celebration follows the finished card. The links between grid,
 * trigger and popup are set last, when all three exist.
 */
#include "game/bingo/build_bingo.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/build.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/particle_effect.h"
#include "game/bingo/bingo_content.h"
#include "game/bingo/bingo_popup.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/bingo_tube.h"
#include "game/bingo/card_fitting.h"
#include "game/bingo/grid.h"
#include "game/bingo/offer_popup.h"
#include "game/bingo/rating_invitation.h"
#include "game/board/game.h"
#include "game/fitting/screen_manager.h"
#include "game/hud/screen_main.h"
#include "game/ui/follow_world_point.h"

namespace game::bingo {
namespace {

using engine::DisplayObject;
using engine::Vec2;
using engine::Vec3;

// World drawing order: the balls (drawn at 20) fall behind the tube's glass; marks, numbers and icons lie on the card
// in tree order; the effects play above the balls and below the reward popups (drawn at 30).
constexpr int kTubeOrder = 25;
constexpr int kRewardIconOrder = 1;
constexpr int kEffectOrder = 26;
// A cell's halo reaches a little beyond its well.
constexpr float kGlowToCell = 1.25f;

Vec3 At(Vec2 point) {
    return {point.x, point.y, 0};
}

// Each settings entry becomes its own emitter on the same object, where PlayEffect in the grid's
// code and BingoPopup::PlayConfetti collect them with GetComponents.
void AddEmitters(DisplayObject& object, const EffectContent& effect, int sortingOrder) {
    for (const engine::ui::ParticleSettings& settings : effect) {
        auto& emitter = object.AddComponent<engine::ui::ParticleEffect>();
        emitter.settings = settings;
        emitter.sortingOrder = sortingOrder;
    }
}

void RegisterTemplates(engine::Screen& screen, const BingoContent& content) {
    // The template functions run at each Spawn, after this call has returned, so they capture
    // copies of the content, not references to it.
    const CardContent card = content.card;
    screen.RegisterTemplate(kMarkerTemplate, [card](DisplayObject& copy) {
        auto& mark = copy.AddComponent<engine::ui::Sprite>();
        mark.sprite = card.markSprite;
        mark.size = {card.markSize, card.markSize};
    });
    // A glowing ring behind the number, and the reward's icon above it in the top-right corner so the number stays
    // readable.
    screen.RegisterTemplate(kGridRewardTemplate, [card](DisplayObject& copy) {
        engine::ui::CreateSprite(copy.screen(), "Badge", card.rewardBadgeSprite,
                                 {card.rewardBadgeSize, card.rewardBadgeSize}, {}, &copy);
        // The icon's centre sits a sixth of its size inside the badge's corner. With a badge of 60
        // and an icon of 24 that is 30 - 4 = 26, so the icon reaches from 14 to 38, a third of its
        // size past the badge's edge.
        const float corner = card.rewardBadgeSize / 2 - card.rewardIconSize / 6;
        // The picture is left to Grid::GridRewards, which finds this child by kRewardIconChild and
        // gives it the icon of the phase's reward.
        engine::ui::Sprite& icon =
            engine::ui::CreateSprite(copy.screen(), Grid::kRewardIconChild, "",
                                     {card.rewardIconSize, card.rewardIconSize}, {corner, corner}, &copy);
        icon.sortingOrder = kRewardIconOrder;
    });
    const std::pair<const char*, EffectContent> effects[] = {
        {kStarExplosionNumberTemplate, content.starExplosionNumber},
        {kStarExplosionBingoTemplate, content.starExplosionBingo},
        {kStarExplosionSuperBingoTemplate, content.starExplosionSuperBingo},
    };
    for (const auto& [name, effect] : effects) {
        // An init-capture: clang 14 cannot capture a structured binding.
        screen.RegisterTemplate(name,
                                [effect = effect](DisplayObject& copy) { AddEmitters(copy, effect, kEffectOrder); });
    }
}

BingoTube& BuildTube(engine::Screen& screen, const BingoContext& context, BingoTrigger*& trigger) {
    const TubeContent& content = context.content->tube;
    engine::ui::Sprite& glass = engine::ui::CreateSprite(screen, "BingoTube", content.sprite, content.size,
                                                         content.position, context.boardRoot);
    glass.sortingOrder = kTubeOrder;
    DisplayObject& tube = glass.object();
    // Moved by code each frame; a kinematic body lets the physics follow it smoothly.
    tube.AddComponent<engine::physics::Rigidbody>().SetBodyType(engine::physics::BodyType::Kinematic);
    auto& sweep = tube.AddComponent<BingoTube>(*context.gameData);
    // May be null: BingoTube::Update then uses a bound of 0.
    sweep.screenManager = context.screenManager;

    // As a child of the tube the mouth travels with it. The box is a trigger, so balls pass
    // through and are reported to BingoTrigger::OnTriggerEnter.
    DisplayObject& mouth = screen.CreateObject("BingoTrigger", &tube);
    mouth.SetLocalPosition(At(content.triggerCenter));
    mouth.AddComponent<engine::physics::BoxCollider>(content.triggerSize).SetTrigger(true);
    trigger = &mouth.AddComponent<BingoTrigger>(*context.gameData, *context.playerData);
    return sweep;
}

// The whole draw ball's opacity (its flash, its glow and the ball), apart from the draw's own.
engine::ui::OpacityGroup& BuildDrawBall(engine::Screen& screen, const BingoContext& context, DisplayObject& panel,
                                        BingoTrigger& trigger) {
    const DrawBallContent& content = context.content->drawBall;
    DisplayObject& holder = screen.CreateObject("DrawBallHolder", &panel);
    holder.SetLocalPosition(At(content.position));
    // Two opacity groups are nested so that two fades do not write the same alpha: BingoPopup
    // fades this outer one for the banner, BingoTrigger fades the inner one at each draw.
    auto& whole = holder.AddComponent<engine::ui::OpacityGroup>();
    // The flash hangs on the holder, outside the inner group, so it stays visible while the ball
    // is faded out for a draw.
    trigger.lightning =
        &engine::ui::CreateSprite(screen, "Lightning", content.lightningSprite, content.lightningSize, {}, &holder);
    // The glow comes and goes with the ball: without a ball there is nothing to glow behind.
    DisplayObject& look = screen.CreateObject("DrawBallLook", &holder);
    trigger.drawBallCanvasGroup = &look.AddComponent<engine::ui::OpacityGroup>();
    engine::ui::CreateSprite(screen, "DrawBallBackdrop", content.backdropSprite,
                             {content.backdropSize, content.backdropSize}, {}, &look);

    // The first picture is a placeholder: ShowNumber picks the one for the number's column, and
    // BingoTrigger::Start makes the inner group transparent until a draw.
    engine::ui::Sprite& ball =
        engine::ui::CreateSprite(screen, "DrawBall", content.sprites[0], {content.size, content.size}, {}, &look);
    trigger.drawBallImage = &ball;
    trigger.drawBallObject = ball.object().handle();
    // ColumnOf yields 0 to 4, so five pictures are needed here, in column order.
    trigger.drawBallImages = content.sprites;

    // Under the ball's object, so the number swings and fades with the ball.
    DisplayObject& number = screen.CreateObject("BingoDrawText", &ball.object());
    auto& label = number.AddComponent<engine::ui::Label>();
    label.fontSize = content.textSize;
    label.color = content.textColor;
    trigger.bingoDrawText = &label;
    return whole;
}

DisplayObject& BuildPanel(engine::Screen& screen, const BingoContext& context) {
    // The card and the draw ball both hang on this panel, so CardFitting scales and moves them
    // together.
    DisplayObject& panel = screen.CreateObject("BingoPanel");
    auto& fitting = panel.AddComponent<CardFitting>();
    fitting.board = context.boardRoot->handle();
    fitting.top = context.content->panel.top;
    fitting.bottom = context.content->panel.bottom;
    return panel;
}

Grid& BuildCard(engine::Screen& screen, const BingoContext& context, DisplayObject& panel) {
    const CardContent& content = context.content->card;
    DisplayObject& card =
        engine::ui::CreateSprite(screen, "Grid", content.sprite, content.size, content.position, &panel).object();
    auto& grid = card.AddComponent<Grid>(*context.gameData, *context.playerData);
    grid.main = context.main;
    grid.game = context.game;
    grid.marker = kMarkerTemplate;
    grid.lineFlashSprite = content.lineFlashSprite;
    // Only the horizontal step is kept; HoldCompletedCard measures its line flash with it.
    grid.lineStep = content.cellStep.x;
    grid.gridReward = kGridRewardTemplate;
    grid.starExplosionNumber = kStarExplosionNumberTemplate;
    grid.starExplosionBingo = kStarExplosionBingoTemplate;
    grid.starExplosionSuperBingo = kStarExplosionSuperBingoTemplate;
    grid.rewardPopup = context.rewardPopupTemplate;

    // Tree order draws the marks and the card-reward rings above the card, and the numbers above them.
    DisplayObject& glows = screen.CreateObject("NearLineGlows", &card);
    grid.glowsCanvasGroup = &glows.AddComponent<engine::ui::OpacityGroup>();
    grid.markersParent = screen.CreateObject("Markers", &card).handle();
    grid.gridRewardsParent = screen.CreateObject("GridRewards", &card).handle();
    for (int i = 0; i < Grid::kCells; ++i) {
        GridNumber cell;
        // Cells are numbered down each column: i = 7 is x = 1, y = 2, the third cell of the second
        // column. The grid's dealing relies on the same order, so the cells must be pushed in it.
        cell.x = i / 5;
        cell.y = i % 5;
        // Columns go right and rows go down from the first cell: with a first cell at (-80, 80)
        // and steps of 40, cell 7 lies at (-40, 0).
        const Vec2 at{content.firstCell.x + static_cast<float>(cell.x) * content.cellStep.x,
                      content.firstCell.y - static_cast<float>(cell.y) * content.cellStep.y};
        DisplayObject& number = screen.CreateObject("GridNumber " + std::to_string(i), &card);
        number.SetLocalPosition(At(at));
        auto& label = number.AddComponent<engine::ui::Label>();
        label.fontSize = content.textSize;
        label.color = Grid::kNumberColor;
        cell.text = &label;
        engine::ui::Sprite& glow = engine::ui::CreateSprite(screen, "NearLineGlow", content.nearLineGlowSprite,
                                                            content.cellStep * kGlowToCell, at, &glows);
        // Hidden until UpdateNearLineGlows finds the cell to be the last one a line needs.
        glow.object().SetActive(false);
        cell.glow = glow.object().handle();
        grid.gridNumbers.push_back(cell);
    }
    DisplayObject& centre = screen.CreateObject("GridCenter", &card);
    // Read after the loop, as the centre cell has to exist; Grid::LineCentre takes the card's
    // middle from this object.
    centre.SetLocalPosition(grid.gridNumbers[Grid::kCentre].text->object().localPosition());
    grid.gridCenter = centre.handle();
    grid.particlesParent = screen.CreateObject("StarExplosions", &card).handle();
    grid.rewardsPopupParent = screen.CreateObject("GridRewardPopups", &card).handle();
    return grid;
}

BingoPopup& BuildCelebration(engine::Screen& screen, const BingoContext& context, const Grid& grid) {
    const CelebrationContent& content = context.content->celebration;
    engine::ui::RectTransform& root = engine::ui::CreateRect(*context.canvas, "BingoPopup", {0, 0});
    engine::ui::Stretch(root);
    // The celebration never takes a tap: the board goes on beneath it.
    auto& group = root.object().AddComponent<engine::ui::OpacityGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& popup = root.object().AddComponent<BingoPopup>(*context.playerData);
    popup.ratingPopup = context.ratingPopup;

    engine::ui::RectTransform& besideCard = engine::ui::CreateRect(root.object(), "BingoBannerPlace", {0, 0});
    auto& follow = besideCard.object().AddComponent<ui::FollowWorldPoint>();
    follow.target = grid.object().handle();
    // The anchor is the middle of the card's left edge: a card 400 wide gives x = -200. The
    // banner's offset counts from there.
    follow.localPoint = {-context.content->card.size.x / 2, 0, 0};
    engine::ui::Image& banner = engine::ui::CreateImage(besideCard.object(), "BingoBanner", content.bannerSprite,
                                                        content.bannerSize, content.bannerBesideCard);
    banner.raycastTarget = false;
    popup.bingo = banner.object().handle();
    popup.bingoCanvasGroup = &banner.object().AddComponent<engine::ui::OpacityGroup>();

    engine::ui::Image& key =
        engine::ui::CreateImage(root.object(), "BingoKey", content.keySprite, content.keySize, content.keyPosition);
    key.raycastTarget = false;
    popup.key = key.object().handle();
    popup.keyCanvasGroup = &key.object().AddComponent<engine::ui::OpacityGroup>();
    popup.keyCanvasGroup->alpha = 0;

    DisplayObject& confetti = screen.CreateObject("Confetti", &besideCard.object());
    // The burst shares the banner's parent and offset, so both keep their place beside the card.
    confetti.SetLocalPosition(At(content.bannerBesideCard));
    confetti.SetLocalScale({content.confettiScale, content.confettiScale, content.confettiScale});
    AddEmitters(confetti, content.confetti, 0);
    popup.confetti = confetti.handle();
    return popup;
}

} // namespace

BingoParts BuildBingo(engine::Screen& screen, const BingoContext& context) {
    // The main screen, the screen manager, the game and the popups are left out of this test,
    // because the code that uses them checks for null itself. On failure the caller gets empty
    // parts.
    if (context.content == nullptr || context.boardRoot == nullptr || context.canvas == nullptr ||
        context.gameData == nullptr || context.playerData == nullptr) {
        engine::Log::Error("the bingo needs its content, its data, the board root and the canvas");
        return {};
    }
    RegisterTemplates(screen, *context.content);
    BingoParts parts;
    // The card comes first: it deals or restores itself before the draw builds its first list or replays.
    DisplayObject& panel = BuildPanel(screen, context);
    parts.grid = &BuildCard(screen, context, panel);
    // Fills parts.bingoTrigger as well, which the next line dereferences.
    parts.bingoTube = &BuildTube(screen, context, parts.bingoTrigger);
    engine::ui::OpacityGroup& drawBall = BuildDrawBall(screen, context, panel, *parts.bingoTrigger);
    parts.bingoPopup = &BuildCelebration(screen, context, *parts.grid);

    BingoTrigger& trigger = *parts.bingoTrigger;
    // Grid::Start may ask the trigger for a new list, and BingoTrigger::Start replays marks on the
    // grid, so these links have to be in place before either runs.
    trigger.grid = parts.grid;
    trigger.oneMoreBall = context.oneMoreBall;
    trigger.powerUpPopupTitle = context.powerUpPopupTitle;
    trigger.powerUpPopupExplanation = context.powerUpPopupExplanation;
    trigger.powerUpPopupIcon = context.powerUpPopupIcon;
    trigger.oneMoreIcon = context.content->oneMoreIcon;

    parts.grid->bingoTrigger = parts.bingoTrigger;
    parts.grid->bingoPopup = parts.bingoPopup;
    parts.bingoPopup->drawBallGroup = &drawBall;
    return parts;
}

} // namespace game::bingo
