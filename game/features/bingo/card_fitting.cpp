#include "game/bingo/card_fitting.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace game::bingo {

void CardFitting::LateUpdate() {
    if (engine().screenSize() != fittedScreen_) {
        Fit();
    }
}

void CardFitting::Fit() {
    fittedScreen_ = engine().screenSize();
    engine::DisplayObject* root = board.get();
    if (root == nullptr || top <= bottom) {
        return;
    }
    // The counters keep their place at the top of the view; the board's top moves with its fitting.
    const float boardTop = root->TransformPoint({0, bottom, 0}).y;
    const float roomScale = (top - boardTop) / (top - bottom);
    // Sideways the panel has as much room as the board has grown.
    const float scale = std::max(0.0f, std::min(roomScale, root->lossyScale().x));
    object().SetLocalScale({scale, scale, scale});
    object().SetLocalPosition({0, top * (1 - scale), 0});
}

} // namespace game::bingo
