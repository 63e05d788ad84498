/*
 * Checks that the last queued pointer event, be it a press, a move or a release, decides the mouse
 * position once a frame begins. Each table row queues its events on a new Input, and the position
 * is read after that frame and again after an empty one.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"

namespace engine {
namespace {

TEST(Input, the_pointer_is_where_it_was_last_seen_whatever_reported_it) {
    struct Case {
        const char* what;
        // A plain function pointer is enough as long as the lambdas capture nothing.
        void (*queue)(Input& input);
        Vec2 expected;
    };
    const Case cases[] = {
        {"press",
         [](Input& input) {
             input.QueuePointer({10, 20}, true);
         },
         {10, 20}},
        {"press then move",
         [](Input& input) {
             input.QueuePointer({10, 20}, true);
             input.QueueMove({30, 40});
         },
         {30, 40}},
        {"move then release",
         [](Input& input) {
             input.QueueMove({30, 40});
             input.QueuePointer({50, 60}, false);
         },
         {50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input input;
        c.queue(input);
        input.BeginFrame();
        EXPECT_EQ(input.mousePosition(), c.expected);
        // A frame without news keeps it there.
        input.BeginFrame();
        EXPECT_EQ(input.mousePosition(), c.expected);
    }
}

} // namespace
} // namespace engine
