/*
 * Checks ShrinkToFit, which gives the share of its size at which a text fits its box, over a table
 * of texts and boxes.
 */
#include "engine/ui/label.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::ui::ShrinkToFit;

namespace {

struct FitCase {
    Vec2 text;
    Vec2 box;
    float share;
};

class LabelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFit, shrinks_a_text_that_runs_over_to_its_box_and_leaves_one_that_fits) {
    EXPECT_FLOAT_EQ(ShrinkToFit(GetParam().text, GetParam().box), GetParam().share);
}

// The share is the smaller of box over text on the two axes, kept between 0.1 and 1: 400 × 240 in
// 200 × 60 gives 0.5 and 0.25, so 0.25. A box without width gives 0.1 instead of 0.
INSTANTIATE_TEST_SUITE_P(Texts, LabelFit,
                         ::testing::Values(FitCase{{100, 50}, {200, 60}, 1},     // fits
                                           FitCase{{200, 60}, {200, 60}, 1},     // just fits
                                           FitCase{{400, 50}, {200, 60}, 0.5f},  // too wide
                                           FitCase{{100, 120}, {200, 60}, 0.5f}, // too tall (lines)
                                           FitCase{{400, 240}, {200, 60}, 0.25f},
                                           FitCase{{400, 50}, {0, 60}, 0.1f}, // a box of no width
                                           FitCase{{0, 0}, {0, 0}, 1}));      // nothing to draw

} // namespace
