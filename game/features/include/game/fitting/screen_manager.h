#pragma once

#include "engine/core/display_object.h"
#include "engine/core/math.h"
#include "engine/ui/camera.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/layout/reference_screen.h"

namespace game {

/// Shortens the interface's safe-area panel by the device's bottom inset (both playing screens).
void FitSafeArea(engine::Engine& engine, engine::ui::RectTransform& safeArea, engine::Vec2 canvasSize,
                 float& safeAreaHeight);

/// Fits the board to the device's screen shape when the board starts: scales and shifts the board root (its own
/// object), widens the bottom bar, and gives the sizes of new balls and cones and the bingo tube's sweep. A window can
/// change its shape while the board runs: the fitting follows, so a layout never depends on how its shape was reached.
class ScreenManager : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> safeArea;
    /// The object holding the canvas, whose size is in canvas units.
    engine::ObjectHandle canvasRect;
    /// The screen the board was laid out for, and the widest shape it still adapts to.
    float referenceWidth = kReferenceScreen.x;
    float referenceHeight = kReferenceScreen.y;
    float maxBeforeStripesWidth = 1242;
    float maxBeforeStripesHeight = 2208;
    engine::Ref<engine::ui::HorizontalLayoutGroup> bottomUIHorizontalGroup;
    engine::Ref<engine::ui::RectTransform> bottomUIRect;
    /// The bingo tube sweeps between -maxXBingoTube and +maxXBingoTube (world x).
    float maxXBingoTube = 2;
    float ratioAdjustment = 1;
    float ratioAdjustmentMax = 1;
    float safeAreaHeight = 0;

    void Start() override;
    void Update() override;
    /// The scale of a new ball: 0.255 on the reference shape, 0.31 on the widest.
    engine::Vec3 BallScale() const;
    /// The scale of a cone: 0.109 to 0.135.
    engine::Vec3 ConesScale() const;

private:
    void Fit();
    /// 0 on the reference shape, 1 on the widest handled one, negative on narrower ones.
    float Widening() const;

    engine::Vec3 laidOutPosition_{};
    engine::Vec2 fittedScreen_{};
};

/// Zooms the island's camera out on screens taller than the shorter reference screen, following changes of shape.
class ScreenManagerIsland : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> safeArea;
    /// The object holding the canvas, whose size is in canvas units.
    engine::ObjectHandle canvasRect;
    float safeAreaHeight = 0;
    float i7Ratio = 1.7786666f;
    float iXRatio = 2.1653333f;
    float i7CamSize = 84.7f;
    float iXCamSize = 103.8f;
    float screenRatio = 0;
    engine::Ref<engine::ui::Camera> cam;

    void Start() override;
    void Update() override;

private:
    void Fit();

    float laidOutCamSize_ = 0;
    engine::Vec2 fittedScreen_{};
};

/// Shows the island's interface groups when the island starts.
class Island : public engine::Behaviour {
public:
    engine::ObjectHandle middleUI;
    engine::ObjectHandle bottomUI;

    void Start() override;
};

} // namespace game
