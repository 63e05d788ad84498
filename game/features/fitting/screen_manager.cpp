/*
 * Fits the playing screens to the window: the board by scaling and shifting its root, the island
 * by changing the camera's view size. Both fit once in Start and again from Update when the screen
 * size differs from the one last fitted. Start has to record the laid-out position or camera size
 * before the first Fit, because Fit overwrites it.
 */
#include "game/fitting/screen_manager.h"

#include "engine/core/engine.h"
#include "engine/ui/camera.h"

namespace game {

// Shortens the safe area by the bottom inset, converted from screen to canvas units. With an inset
// of 100 on a screen 2000 high and a canvas 1000 high, the cut is 50 and the area is 950 high. The
// caller's safeAreaHeight keeps the inset in screen units.
void FitSafeArea(engine::Engine& engine, engine::ui::RectTransform& safeArea, engine::Vec2 canvasSize,
                 float& safeAreaHeight) {
    safeAreaHeight = engine.safeAreaInsets().bottom;
    const float screenHeight = engine.screenSize().y;
    const float cut = screenHeight > 0 ? safeAreaHeight / screenHeight * canvasSize.y : 0;
    safeArea.SetSize({canvasSize.x, canvasSize.y - cut});
}

void ScreenManager::Start() {
    laidOutPosition_ = object().position();
    Fit();
}

void ScreenManager::Update() {
    if (engine().screenSize() != fittedScreen_) {
        Fit();
    }
}

void ScreenManager::Fit() {
    fittedScreen_ = engine().screenSize();
    if (auto* panel = safeArea.get(); panel != nullptr && canvasRect) {
        FitSafeArea(engine(), *panel, engine::ui::RectSizeOf(*canvasRect.get()), safeAreaHeight);
    }
    const float referenceRatio = referenceWidth / referenceHeight;
    const engine::Vec2 screen = engine().screenSize();
    // The screen's width-to-height ratio relative to the reference: 1 at the reference, below 1 on
    // narrower screens, and capped on wide ones.
    ratioAdjustment = (screen.x / screen.y) / referenceRatio;
    ratioAdjustmentMax = (maxBeforeStripesWidth / maxBeforeStripesHeight) / referenceRatio;
    if (ratioAdjustment > ratioAdjustmentMax) {
        ratioAdjustment = ratioAdjustmentMax;
    }
    object().SetLocalScale({ratioAdjustment, ratioAdjustment, ratioAdjustment});
    const float t = Widening();
    // The shift starts from the laid-out position, so repeated fits do not add up.
    engine::Vec3 position = laidOutPosition_;
    position.y += 0.5f * t;
    object().SetPosition(position);
    maxXBingoTube = 2 * ratioAdjustment;
    if (auto* bar = bottomUIRect.get()) {
        // The bar is 1242 wide at the reference ratio and 1512 at the cap; the group's spacing
        // goes from -228 to -289 over the same range.
        bar->SetSize({1242 + 270 * t, bar->size().y});
    }
    if (auto* group = bottomUIHorizontalGroup.get()) {
        group->spacing = -228 - 61 * t;
    }
}

// Returns 0 at the reference ratio, 1 at the cap and a negative value on narrower screens. It
// reads both adjustments, so Fit must have set them first, and the cap must differ from 1.
float ScreenManager::Widening() const {
    return (ratioAdjustment - 1) / (ratioAdjustmentMax - 1);
}

engine::Vec3 ScreenManager::BallScale() const {
    // Runs from 0.255 at the reference ratio to 0.31 at the cap.
    const float scale = 0.255f + 0.055f * Widening();
    return {scale, scale, scale};
}

engine::Vec3 ScreenManager::ConesScale() const {
    const float scale = 0.109f + 0.026f * Widening();
    return {scale, scale, scale};
}

void ScreenManagerIsland::Start() {
    if (const auto* camera = cam.get()) {
        laidOutCamSize_ = camera->orthographicSize;
    }
    Fit();
}

void ScreenManagerIsland::Update() {
    if (engine().screenSize() != fittedScreen_) {
        Fit();
    }
}

void ScreenManagerIsland::Fit() {
    fittedScreen_ = engine().screenSize();
    if (auto* panel = safeArea.get(); panel != nullptr && canvasRect) {
        FitSafeArea(engine(), *panel, engine::ui::RectSizeOf(*canvasRect.get()), safeAreaHeight);
    }
    // Height over width, the inverse of the ratio the board uses, so taller screens give larger
    // values.
    screenRatio = fittedScreen_.y / fittedScreen_.x;
    if (auto* camera = cam.get()) {
        // Above i7Ratio the size follows a straight line from i7CamSize at i7Ratio to iXCamSize at
        // iXRatio; midway it is their average. The line goes on unclamped past iXRatio. At i7Ratio
        // or below, the laid-out size returns.
        camera->orthographicSize =
            screenRatio > i7Ratio
                ? i7CamSize - (i7CamSize - iXCamSize) * ((screenRatio / i7Ratio - 1) / (iXRatio / i7Ratio - 1))
                : laidOutCamSize_;
    }
}

void Island::Start() {
    for (const auto& group : {middleUI, bottomUI}) {
        if (auto* shown = group.get()) {
            shown->SetActive(true);
        }
    }
}

} // namespace game
