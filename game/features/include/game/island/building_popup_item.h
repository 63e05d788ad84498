#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace game::island {

/// One row of the build popup: an unbuilt site with its picture, name, price, reward and period. The build popup
/// fills it when it makes it.
class BuildingPopupItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> buildingImage;
    engine::Ref<engine::ui::Label> buildingName;
    engine::Ref<engine::ui::Image> currencyImage;
    engine::Ref<engine::ui::Label> priceText;
    engine::Ref<engine::ui::Button> buyButton;
    engine::Ref<engine::ui::Label> rewardValue;
    engine::Ref<engine::ui::Image> rewardImage;
    engine::Ref<engine::ui::Image> rewardImageShadow;
    engine::Ref<engine::ui::Label> frequency;
};

} // namespace game::island
