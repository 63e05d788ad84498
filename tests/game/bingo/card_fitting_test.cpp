#include "game/bingo/bingo_fixture.h"

namespace game::bingo {
namespace {

using testing::BingoFixture;

class CardFittingTest : public BingoFixture {};

TEST_F(CardFittingTest, the_card_stays_between_the_counters_and_the_board_on_every_screen_shape) {
    struct Case {
        engine::Vec2 screenSize;
        bool shrinks;
    };
    // The reference shape; the widest handled one (16:9), where the board grows into the room above it; a narrower
    // one, where the board and the panel lose width alike.
    const Case cases[] = {{{1242, 2688}, false}, {{1080, 1920}, true}, {{1080, 2400}, true}};
    for (const Case& c : cases) {
        engine.SetScreenSize(c.screenSize);
        Open();
        const engine::DisplayObject& panel = *screen().Find("BingoPanel");
        const engine::DisplayObject& board = *screen().Find("Board");
        const engine::DisplayObject& card = grid().object();
        const float cardTop = card.position().y + card.lossyScale().y * content.card.size.y / 2;
        const float cardBottom = card.position().y - card.lossyScale().y * content.card.size.y / 2;
        EXPECT_LE(cardTop, content.panel.top + 1e-4f) << c.screenSize.x << "x" << c.screenSize.y;
        EXPECT_GE(cardBottom, board.TransformPoint({0, content.panel.bottom, 0}).y - 1e-4f) << c.screenSize.y;
        EXPECT_EQ(panel.localScale().x < 0.999f, c.shrinks) << c.screenSize.y;
        EXPECT_LE(panel.localScale().x, board.lossyScale().x + 1e-6f) << c.screenSize.y;
    }
}

} // namespace
} // namespace game::bingo
