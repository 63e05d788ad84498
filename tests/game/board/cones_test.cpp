/*
 * Checks how cones pay, wear out, regrow and change kind. Two things have to agree: the model,
 * conesOrder, which holds a kind for each slot, and the cone objects standing on the slots. Hits
 * go through the cone's trigger, which pays and may alter the model; the swap methods change model
 * and objects, and the inventory check brings the objects back in line with the model. Destroyed
 * objects stay findable until a frame has run, so tests step a frame before counting them.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/ui/graphic.h"
#include "game/data/game_data.h"

namespace game::board {
namespace {

using testing::BoardFixture;

// A soft cone shows its wear in its alpha: 0.66 after one hit, 0.33 after two. The object must
// carry a sprite.
float AlphaOf(engine::DisplayObject* cone) {
    return cone->GetComponent<engine::ui::Sprite>()->color.a;
}

// Starts the board at construction, so changes a test makes to the content come too late for
// loading. Cases that need another amount use ConePays, which starts later.
class Cones : public BoardFixture {
protected:
    Cones() { StartBoard(); }
};

TEST_F(Cones, first_layout_puts_one_cone_of_the_model_on_every_slot_at_full_size) {
    for (int slot = 0; slot < 4; ++slot) {
        engine::DisplayObject* cone = ConeOn(slot);
        ASSERT_NE(cone, nullptr);
        // Compared by address: the trigger holds the very kind object that the model lists for its
        // slot, not an equal copy.
        EXPECT_EQ(cone->GetComponent<ConeTrigger>()->cone, cones().conesOrder[slot]);
        EXPECT_EQ(cone->tag(), "Cone");
        EXPECT_NEAR(cone->lossyScale().x, screenManager->ConesScale().x, 1e-6);
        EXPECT_EQ(cone->parent(), &cones().object());
    }
    EXPECT_EQ(screen().FindAll("SoftCurrencyCone(Clone)").size(), 2u);
    EXPECT_EQ(screen().FindAll("BlockCone(Clone)").size(), 1u);
    EXPECT_EQ(screen().FindAll("EmptyCone(Clone)").size(), 1u);
}

// Walks a soft cone through its whole life. Hits one to three each pay the amount and show a
// popup; the third also marks it as dying, swaps its slot with the empty one in the model and
// starts a new cone there.
TEST_F(Cones, soft_cone_pays_three_hits_fading_then_grows_again_on_the_empty_slot) {
    const int soft = SlotOf(ConeType::SoftCurrency);
    const int empty = SlotOf(ConeType::Empty);
    engine::DisplayObject* cone = ConeOn(soft);
    engine::DisplayObject& ball = FakeBall();
    // The kinds are indexed by cone type: 0 is soft currency, 1 hard currency and 2 block.
    const float amount = content.cones.kinds[0].cone.amount;

    Enter(soft, ball);
    EXPECT_FLOAT_EQ(AlphaOf(cone), 0.66f);
    Enter(soft, ball);
    EXPECT_FLOAT_EQ(AlphaOf(cone), 0.33f);
    EXPECT_EQ(popups(), 2);
    cone->GetComponent<ConeTrigger>()->OnTriggerEnter(ball);
    EXPECT_EQ(popups(), 3);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 3 * amount);
    EXPECT_TRUE(cone->GetComponent<ConeTrigger>()->dying);
    // The spent slot is empty now and a fresh soft-currency cone grows where the empty one stood.
    EXPECT_EQ(cones().conesOrder[soft]->coneType, ConeType::Empty);
    EXPECT_EQ(cones().conesOrder[empty]->coneType, ConeType::SoftCurrency);
    engine::DisplayObject* grown = ConeOn(empty, "SoftCurrencyCone(Clone)");
    ASSERT_NE(grown, nullptr);
    // A grown cone starts at size zero and reaches the board's cone scale within 0.6 s, so its
    // size can't be checked in the frame it appears.
    EXPECT_EQ(grown->localScale().x, 0.0f);
    engine.RunSeconds(0.6);
    EXPECT_NEAR(grown->lossyScale().x, screenManager->ConesScale().x, 1e-5);

    // The spent cone waits at 0.33 until its ball leaves.
    EXPECT_FALSE(cone->destroyPending());
    // The pointer taken at the start is needed here, since ConeOn passes over spent cones and the
    // model already calls this slot empty.
    cone->GetComponent<ConeTrigger>()->OnTriggerExit(ball);
    EXPECT_TRUE(cone->destroyPending());
}

// The dying cone still accepts one more ball: four payments but three popups. That ball also
// removes the cone at once, without waiting for the first ball to leave.
TEST_F(Cones, a_further_ball_in_a_spent_soft_cone_pays_once_more_without_popup_and_removes_it) {
    const int soft = SlotOf(ConeType::SoftCurrency);
    engine::DisplayObject* cone = ConeOn(soft);
    ConeTrigger& trigger = *cone->GetComponent<ConeTrigger>();
    engine::DisplayObject& ball = FakeBall();
    for (int hit = 0; hit < 3; ++hit) {
        trigger.OnTriggerEnter(ball);
    }
    trigger.OnTriggerEnter(FakeBall());
    EXPECT_EQ(popups(), 3);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 4 * content.cones.kinds[0].cone.amount);
    EXPECT_TRUE(cone->destroyPending());
}

// Destruction takes effect only at the end of the frame, so both sides need a check: a cone that
// is going must not pay a new ball, and a live cone must not pay a ball that is going.
TEST_F(Cones, a_cone_or_a_ball_taken_away_this_frame_pays_no_more) {
    const int soft = SlotOf(ConeType::SoftCurrency);
    ConeTrigger& trigger = TriggerOn(soft);
    engine::DisplayObject& ball = FakeBall();
    for (int hit = 0; hit < 4; ++hit) {
        trigger.OnTriggerEnter(ball);
    }
    // The fourth ball took the cone away; it stays in the world until the frame ends.
    trigger.OnTriggerEnter(FakeBall());
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 4 * content.cones.kinds[0].cone.amount);

    // The model now lists the spent slot as empty, so this search lands on a different slot, whose
    // cone has not been hit.
    const int other = SlotOf(ConeType::SoftCurrency);
    engine::DisplayObject& caught = FakeBall();
    caught.Destroy(); // a bucket caught it earlier in the frame
    Enter(other, caught);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 4 * content.cones.kinds[0].cone.amount);
}

// One hit and its expected outcome: the cone's plain amount, the double-reward switch and the shop
// item in use go in, the player's soft and hard totals come out. The text in what becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct PayCase {
    const char* what;
    ConeType type;
    float amount;
    bool x2;
    int skin;
    double soft;
    float hard;
};

// Leaves the start to the test body, because the amount has to be written into the content first.
class ConePays : public BoardFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ConePays, by_kind_double_rewards_and_skin) {
    const PayCase& c = GetParam();
    // The cast relies on the kinds being listed in the order of the enum.
    content.cones.kinds[static_cast<size_t>(c.type)].cone.amount = c.amount;
    StartBoard();
    // The small board has no hard cone, so one is made from a soft cone; the other kinds are
    // already in place.
    const int slot = c.type == ConeType::HardCurrency ? MakeHardCone() : SlotOf(c.type);
    // Has to follow StartBoard, which clears the double-reward switch.
    gameData.ChangeX2(c.x2);
    playerData.SetShopItemUsed(c.skin);
    Enter(slot, FakeBall());
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), c.soft);
    EXPECT_FLOAT_EQ(playerData.HardCurrencyNumber(), c.hard);
}

INSTANTIATE_TEST_SUITE_P(Cones, ConePays,
                         ::testing::Values(PayCase{"soft_plain", ConeType::SoftCurrency, 5, false, 0, 5, 0},
                                           PayCase{"soft_x2", ConeType::SoftCurrency, 5, true, 0, 10, 0},
                                           PayCase{"soft_skin7", ConeType::SoftCurrency, 5, false, 7, 10, 0},
                                           PayCase{"soft_x2_skin8", ConeType::SoftCurrency, 5, true, 8, 100, 0},
                                           PayCase{"soft_hard_skin_ignored", ConeType::SoftCurrency, 5, false, 5, 5, 0},
                                           PayCase{"hard_plain", ConeType::HardCurrency, 0.1f, false, 0, 0, 0.1f},
                                           PayCase{"hard_skin4", ConeType::HardCurrency, 0.1f, false, 4, 0, 0.2f},
                                           PayCase{"hard_skin5", ConeType::HardCurrency, 0.1f, false, 5, 0, 1.0f},
                                           PayCase{"hard_soft_skin_ignored", ConeType::HardCurrency, 0.1f, false, 8, 0,
                                                   0.1f},
                                           PayCase{"block", ConeType::Block, 5, true, 8, 0, 0},
                                           PayCase{"empty", ConeType::Empty, 5, true, 8, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// One hit spends a hard cone. Unlike a spent soft cone, it gives a second ball nothing and is not
// removed by it; it goes when the first ball leaves.
TEST_F(Cones, hard_cone_pays_once_and_goes_when_its_ball_leaves) {
    engine::DisplayObject* cone = ConeOn(MakeHardCone());
    ConeTrigger& trigger = *cone->GetComponent<ConeTrigger>();
    engine::DisplayObject& ball = FakeBall();
    trigger.OnTriggerEnter(ball);
    trigger.OnTriggerEnter(FakeBall());
    EXPECT_FLOAT_EQ(playerData.HardCurrencyNumber(), content.cones.kinds[1].cone.amount);
    EXPECT_EQ(popups(), 1);
    EXPECT_FALSE(cone->destroyPending());
    trigger.OnTriggerExit(ball);
    EXPECT_TRUE(cone->destroyPending());
}

TEST_F(Cones, blocks_empty_cones_and_other_objects_pay_nothing_and_show_nothing) {
    Enter(SlotOf(ConeType::Block), FakeBall());
    Enter(SlotOf(ConeType::Empty), FakeBall());
    Enter(SlotOf(ConeType::SoftCurrency), FakeBall("DeadBall"));
    EXPECT_EQ(popups(), 0);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), 0);
    // A dead ball must leave the cone untouched, whereas a live ball marks even a block as
    // triggered though it pays nothing.
    EXPECT_FALSE(TriggerOn(SlotOf(ConeType::SoftCurrency)).triggered);
    EXPECT_TRUE(TriggerOn(SlotOf(ConeType::Block)).triggered);
}

// Puts the objects at odds with the model in both directions: one slot loses its cone, another
// gets a second. The model itself is not touched, so the check has to add one cone and remove one.
TEST_F(Cones, inventory_check_regrows_a_removed_cone_and_removes_a_doubled_one) {
    const int soft = SlotOf(ConeType::SoftCurrency);
    const int block = SlotOf(ConeType::Block);
    ConeOn(soft)->Destroy();
    engine::DisplayObject* placeholder = cones().ConesPlaceHolders[block].get();
    cones().SetCone(*placeholder, cones().Kind(ConeType::Block), block, nullptr);
    // Lets the destroyed cone really go. The two assertions after it make sure that no periodic
    // check has already repaired the board in this frame.
    engine.RunFrames(1);
    ASSERT_EQ(LiveConesOn(soft), 0);
    ASSERT_EQ(LiveConesOn(block), 2);

    cones().InventoryCheck();
    engine.RunFrames(1);
    EXPECT_EQ(LiveConesOn(soft), 1);
    EXPECT_EQ(ConeOn(soft)->name(), "SoftCurrencyCone(Clone)");
    EXPECT_EQ(LiveConesOn(block), 1);
}

// The check falls on frame numbers divisible by the interval. With an interval of 60 at frame 130,
// say, 60 - 10 leaves 50 frames: after 49 the slot is still bare, and the 50th fills it. On a
// multiple itself the wait is a full interval.
TEST_F(Cones, inventory_check_runs_every_interval_frames) {
    const int block = SlotOf(ConeType::Block);
    ConeOn(block)->Destroy();
    const int64_t frame = engine.time().frameCount;
    const int64_t toNextCheck = cones().interval - frame % cones().interval;
    engine.RunFrames(static_cast<int>(toNextCheck - 1));
    EXPECT_EQ(LiveConesOn(block), 0);
    engine.RunFrames(1);
    EXPECT_EQ(LiveConesOn(block), 1);
}

TEST_F(Cones, inventory_check_pulls_too_many_currency_slots_back_to_empty) {
    // A spent cone that found no empty slot leaves one currency slot too many once another grows.
    const int empty = SlotOf(ConeType::Empty);
    // The model now has three currency slots, one block and no empty slot. The check has to bring
    // it back to two currency slots and one empty.
    cones().conesOrder[empty] = &cones().Kind(ConeType::SoftCurrency);
    cones().InventoryCheck();
    EXPECT_EQ(cones().CountInModel(ConeType::Empty), 1);
    EXPECT_EQ(cones().CountInModel(ConeType::SoftCurrency) + cones().CountInModel(ConeType::HardCurrency), 2);
}

// Normally the spent slot trades places with an empty one. With no empty slot left there is no
// partner, so the slot keeps its soft kind and the model loses no currency cone. The callback may
// be null.
TEST_F(Cones, spent_cone_without_an_empty_slot_keeps_its_kind_in_the_model) {
    const int soft = SlotOf(ConeType::SoftCurrency);
    const int empty = SlotOf(ConeType::Empty);
    cones().conesOrder[empty] = &cones().Kind(ConeType::SoftCurrency);
    cones().SwipeConesForSoft(soft, nullptr);
    EXPECT_EQ(cones().conesOrder[soft]->coneType, ConeType::SoftCurrency);
}

// The model can turn a slot into a block while its old soft cone still stands there. Spending that
// cone must then grow a block, not trade with the empty slot, so the number of empty slots stays
// 1. The callback still runs exactly once.
TEST_F(Cones, spent_cone_on_a_slot_turned_block_gets_a_block_back) {
    const int soft = SlotOf(ConeType::SoftCurrency);
    cones().conesOrder[soft] = &cones().Kind(ConeType::Block);
    int ran = 0;
    cones().SwipeConesForSoft(soft, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cones().CountInModel(ConeType::Empty), 1);
    int blocks = 0;
    for (engine::DisplayObject* object : screen().FindAll("BlockCone(Clone)")) {
        // The board's original block is in this list too, so only the object whose trigger carries
        // this slot's number is counted.
        blocks += object->GetComponent<ConeTrigger>()->id == soft ? 1 : 0;
    }
    EXPECT_EQ(blocks, 1);
}

// Three passes are asked for but only two soft cones exist, so the surplus pass must end without
// effect. The old object is pending destruction while the new one already stands on the slot.
TEST_F(Cones, soft_to_hard_turns_soft_cones_into_hard_ones) {
    const int soft = SlotOf(ConeType::SoftCurrency);
    engine::DisplayObject* old = ConeOn(soft);
    cones().SwipeConesForHard(3);
    EXPECT_EQ(cones().CountInModel(ConeType::SoftCurrency), 0);
    EXPECT_EQ(cones().CountInModel(ConeType::HardCurrency), 2);
    EXPECT_TRUE(old->destroyPending());
    ASSERT_NE(ConeOn(soft), nullptr);
    EXPECT_EQ(ConeOn(soft)->name(), "HardCurrencyCone(Clone)");
    EXPECT_EQ(ConeOn(soft)->localScale().x, 0.0f); // grows in
}

// Marking both soft cones as dying leaves no usable one to draw. A pass that meets a dying cone is
// used up, not repeated; counts of 0 and -2 run no pass at all.
TEST_F(Cones, soft_to_hard_pass_that_draws_a_spent_cone_changes_nothing) {
    for (engine::DisplayObject* cone : screen().FindAll("SoftCurrencyCone(Clone)")) {
        cone->GetComponent<ConeTrigger>()->dying = true;
    }
    cones().SwipeConesForHard(1);
    cones().SwipeConesForHard(0);
    cones().SwipeConesForHard(-2);
    EXPECT_EQ(cones().CountInModel(ConeType::HardCurrency), 0);
    EXPECT_EQ(cones().CountInModel(ConeType::SoftCurrency), 2);
}

// The shipped content goes through the base constructor because the board starts right here;
// assigning it afterwards would leave the small board loaded.
class ConesOnTheFullBoard : public BoardFixture {
protected:
    ConesOnTheFullBoard() : BoardFixture(testing::ShippedBoard()) { StartBoard(); }
};

// A fraction counts as a full pass: 2.5 gives passes at 0, 1 and 2, so three soft cones turn. The
// probability field is used as a number of cones, here the hard cones present at the start.
TEST_F(ConesOnTheFullBoard, soft_to_hard_runs_one_pass_per_whole_unit_begun) {
    const int softBefore = cones().CountInModel(ConeType::SoftCurrency);
    cones().SwipeConesForHard(2.5f);
    EXPECT_EQ(cones().CountInModel(ConeType::SoftCurrency), softBefore - 3);
    EXPECT_EQ(static_cast<int>(screen().FindAll("HardCurrencyCone(Clone)").size()),
              content.cones.kinds[1].cone.probability + 3);
}

// The old slots are noted first, since the call rewrites the model. Soft cones appear on them at
// once, while the new block slots exist only in the model until an inventory check builds them.
TEST_F(ConesOnTheFullBoard, remove_blocks_swaps_blocks_for_soft_cones_and_moves_as_many_blocks_in_the_model) {
    const int quota = content.cones.kinds[2].cone.probability;
    std::vector<int> oldBlocks;
    for (size_t slot = 0; slot < cones().conesOrder.size(); ++slot) {
        if (cones().conesOrder[slot]->coneType == ConeType::Block) {
            oldBlocks.push_back(static_cast<int>(slot));
        }
    }
    cones().RemoveBlocks();
    EXPECT_EQ(cones().CountInModel(ConeType::Block), quota);
    for (int slot : oldBlocks) {
        ASSERT_NE(ConeOn(slot), nullptr);
        EXPECT_EQ(ConeOn(slot)->name(), "SoftCurrencyCone(Clone)");
    }
    engine.RunFrames(1);
    EXPECT_TRUE(screen().FindAll("BlockCone(Clone)").empty());
    // Within an interval the board follows: blocks grow where the model put them.
    engine.RunFrames(cones().interval);
    EXPECT_EQ(static_cast<int>(screen().FindAll("BlockCone(Clone)").size()), quota);
}

// The draw for new block slots takes soft slots only. With two left for a quota of five it has to
// stop at two instead of searching on for a third.
TEST_F(ConesOnTheFullBoard, remove_blocks_ends_when_fewer_soft_slots_remain_than_the_block_quota) {
    // Nearly every soft cone has turned hard; only two soft slots are left for five blocks.
    for (int left = cones().CountInModel(ConeType::SoftCurrency); left > 2; --left) {
        // Looping by reference to the pointers writes straight into the model. Each round turns
        // the first soft slot found into a hard one, until two remain.
        for (const Cone*& kind : cones().conesOrder) {
            if (kind->coneType == ConeType::SoftCurrency) {
                kind = &cones().Kind(ConeType::HardCurrency);
                break;
            }
        }
    }
    for (const Cone*& kind : cones().conesOrder) {
        if (kind->coneType == ConeType::Block) {
            kind = &cones().Kind(ConeType::HardCurrency);
        }
    }
    // The model no longer lists blocks, so their objects are removed too and the call starts from
    // a board without any.
    for (engine::DisplayObject* block : screen().FindAll("BlockCone(Clone)")) {
        block->Destroy();
    }
    engine.RunFrames(1);
    cones().RemoveBlocks();
    EXPECT_EQ(cones().CountInModel(ConeType::Block), 2);
    EXPECT_EQ(cones().CountInModel(ConeType::SoftCurrency), 0);
}

TEST_F(ConesOnTheFullBoard, bomb_pays_each_currency_cone_at_its_plain_amount_hides_it_then_replaces_it) {
    // The expected count of two hard cones below holds only if the shipped board starts without
    // any.
    cones().SwipeConesForHard(2);
    engine.RunSeconds(0.6);
    gameData.ChangeX2(true);
    playerData.SetShopItemUsed(8);
    // Handles are kept because the cones are destroyed during the test: a handle can report that
    // its object is gone, a plain pointer would dangle.
    std::vector<engine::ObjectHandle> bombed;
    for (engine::DisplayObject* cone : screen().FindWithTag(kConeTag)) {
        if (cone->name() == "SoftCurrencyCone(Clone)" || cone->name() == "HardCurrencyCone(Clone)") {
            bombed.push_back(cone->handle());
        }
    }
    const float hardCones = 2;
    const auto softCones = static_cast<double>(content.cones.kinds[0].cone.probability - 2);
    for (const engine::ObjectHandle& cone : bombed) {
        cone->GetComponent<ConeTrigger>()->BombExplosion();
    }
    // Double rewards and skin 8 together make a ball's hit pay twenty times the amount (5 gives
    // 100). The bomb is expected to pay only twice, so the skin does not count.
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), softCones * 2 * content.cones.kinds[0].cone.amount);
    EXPECT_NEAR(playerData.HardCurrencyNumber(), hardCones * 2 * content.cones.kinds[1].cone.amount, 0.011);
    EXPECT_EQ(static_cast<int>(screen().FindAll("BlockCone(Clone)").size()), content.cones.kinds[2].cone.probability);
    // Bombed cones are switched off at once but still exist; they are gone by 1.1 s, and the model
    // then has its full number of currency cones again.
    for (const engine::ObjectHandle& cone : bombed) {
        EXPECT_FALSE(cone->activeSelf());
    }
    engine.RunSeconds(1.1);
    for (const engine::ObjectHandle& cone : bombed) {
        EXPECT_FALSE(cone.alive());
    }
    EXPECT_EQ(cones().CountInModel(ConeType::SoftCurrency) + cones().CountInModel(ConeType::HardCurrency),
              content.cones.kinds[0].cone.probability + content.cones.kinds[1].cone.probability);
}

} // namespace
} // namespace game::board
