/*
 * Holds the cones twice: conesOrder is the model, with one kind per slot, and the tagged cone
 * objects on screen carry their slot number in a ConeTrigger. InitCones deals the model first. The
 * swipe and block methods then change it and spawn cones through SetCone, which can leave the two
 * out of step for a while. InventoryCheck, run from Update every interval frames, pulls the model
 * toward its quotas and then destroys or grows objects to match it.
 */
#include "game/board/cones.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/board/cone_trigger.h"
#include "game/fitting/screen_manager.h"
#include "game/hud/screen_main.h"

namespace game::board {
namespace {

bool IsCurrency(const Cone* cone) {
    return cone->coneType == ConeType::SoftCurrency || cone->coneType == ConeType::HardCurrency;
}

bool Is(const Cone* cone, ConeType type) {
    return cone->coneType == type;
}

} // namespace

void Cones::Update() {
    FollowScreenFitting();
    // An interval of 0 turns the check off, and testing it first keeps the modulo from dividing by
    // zero.
    if (interval > 0 && engine().time().frameCount % interval == 0) {
        InventoryCheck();
    }
}

void Cones::FollowScreenFitting() {
    const ScreenManager* fitting = screenManager.get();
    if (fitting == nullptr || fitting->ConesScale() == placedScale_) {
        return;
    }
    placedScale_ = fitting->ConesScale();
    // The cones hang from this object, which the board's fitting scales.
    const engine::Vec3 parent = object().lossyScale();
    // Dividing by the parent's world scale cancels it out: for a target of 2 under a parent scaled
    // 0.5 the local scale is 4, and 4 * 0.5 shows as 2.
    for (const auto& cone : object().children()) {
        cone->SetLocalScale({placedScale_.x / parent.x, placedScale_.y / parent.y, placedScale_.z / parent.z});
    }
}

int Cones::CountInModel(ConeType type) const {
    return static_cast<int>(
        std::count_if(conesOrder.begin(), conesOrder.end(), [type](const Cone* cone) { return Is(cone, type); }));
}

// Counts ordinal down on matching slots only, as the && skips the decrement elsewhere. With Empty,
// SoftCurrency, Empty and ordinal 1, slot 0 lowers it to 0 and slot 2 is returned. Too large an
// ordinal gives -1.
int Cones::NthSlotOf(ConeType type, int ordinal) const {
    for (size_t slot = 0; slot < conesOrder.size(); ++slot) {
        if (Is(conesOrder[slot], type) && ordinal-- == 0) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

engine::DisplayObject* Cones::ActiveConeOn(int id) const {
    for (engine::DisplayObject* object : screen().FindWithTag(kConeTag)) {
        const auto* trigger = object->GetComponent<ConeTrigger>();
        if (trigger != nullptr && trigger->id == id && !trigger->dying) {
            return object;
        }
    }
    return nullptr;
}

void Cones::InitCones() {
    initCones = true;
    conesOrder.clear();
    for (const Cone& kind : conesTypes) {
        // A kind with probability 3 gets three entries, all pointing at the same element of
        // conesTypes, so that list must not move while conesOrder is in use. The max keeps a
        // negative number from becoming a huge size_t.
        conesOrder.insert(conesOrder.end(), static_cast<size_t>(std::max(0, kind.probability)), &kind);
    }
    engine().random().Shuffle(conesOrder);
    const size_t slots = std::min(conesOrder.size(), ConesPlaceHolders.size());
    for (size_t i = 0; i < slots; ++i) {
        engine::DisplayObject* placeholder = ConesPlaceHolders[i].get();
        if (placeholder == nullptr) {
            continue;
        }
        if (auto* sprite = placeholder->GetComponent<engine::ui::Sprite>()) {
            sprite->color.a = 0.0f;
        }
        SetCone(*placeholder, *conesOrder[i], static_cast<int>(i), nullptr);
    }
    initCones = false;
}

void Cones::InventoryCheck() {
    // Hard and soft cones share the soft-currency quota, so a soft cone turned hard is not counted
    // as a surplus.
    int currencyExcess =
        CountInModel(ConeType::SoftCurrency) + CountInModel(ConeType::HardCurrency) - Quota(ConeType::SoftCurrency);
    int emptyExcess = CountInModel(ConeType::Empty) - Quota(ConeType::Empty);

    // Pull the two excesses toward each other, one slot at a time.
    conesInventory.clear();
    const std::vector<const Cone*> before = conesOrder;
    for (size_t slot = 0; slot < before.size(); ++slot) {
        // Each change closes the gap by two. With excesses of 1 and -1 the first currency slot
        // turns Empty, both become 0 and the remaining slots are left alone.
        if (currencyExcess > emptyExcess && IsCurrency(before[slot])) {
            conesOrder[slot] = &Kind(ConeType::Empty);
            --currencyExcess;
            ++emptyExcess;
        } else if (currencyExcess < emptyExcess && Is(before[slot], ConeType::Empty)) {
            conesOrder[slot] = &Kind(ConeType::SoftCurrency);
            ++currencyExcess;
            --emptyExcess;
        }
        conesInventory.push_back({before[slot]->coneType, false});
    }

    // Keep one cone of the model's kind per slot; anything else goes.
    for (engine::DisplayObject* object : screen().FindWithTag(kConeTag)) {
        // A cone already on its way out must not claim its slot, or nothing would be grown there.
        if (object->destroyPending()) {
            continue;
        }
        const auto* trigger = object->GetComponent<ConeTrigger>();
        const bool onSlot = trigger != nullptr && trigger->cone != nullptr && trigger->id >= 0 &&
                            static_cast<size_t>(trigger->id) < conesOrder.size();
        // onSlot is tested first because it proves the index valid for both vectors. The check
        // flag makes a second cone of the right kind on the same slot fail, so it is destroyed.
        if (onSlot && trigger->cone->coneType == conesOrder[trigger->id]->coneType &&
            !conesInventory[trigger->id].check) {
            conesInventory[trigger->id].check = true;
        } else {
            object->Destroy();
        }
    }

    // Grow what is missing.
    const size_t slots = std::min(conesInventory.size(), ConesPlaceHolders.size());
    for (size_t slot = 0; slot < slots; ++slot) {
        engine::DisplayObject* placeholder = ConesPlaceHolders[slot].get();
        if (!conesInventory[slot].check && placeholder != nullptr) {
            SetCone(*placeholder, *conesOrder[slot], static_cast<int>(slot), nullptr);
        }
    }
}

// Trades places in the model: a randomly drawn Empty slot becomes SoftCurrency and _id becomes
// Empty, which keeps the number of empties when _id held a currency. _atTheEnd runs only if a cone
// is spawned; the early returns drop it.
void Cones::SwipeConesForSoft(int _id, std::function<void()> _atTheEnd) {
    if (_id < 0 || static_cast<size_t>(_id) >= conesOrder.size() ||
        static_cast<size_t>(_id) >= ConesPlaceHolders.size()) {
        return;
    }
    const int drawn = engine().random().RangeInt(1, Quota(ConeType::Empty) + 1);
    if (Is(conesOrder[_id], ConeType::Block)) {
        // The blocks were moved onto this slot while its old cone still stood.
        if (engine::DisplayObject* placeholder = ConesPlaceHolders[_id].get()) {
            SetCone(*placeholder, Kind(ConeType::Block), _id, std::move(_atTheEnd));
        }
        return;
    }
    // drawn starts at 1 while the ordinal starts at 0. If fewer Empty slots exist than were drawn,
    // slot is -1 and nothing is swapped.
    const int slot = NthSlotOf(ConeType::Empty, drawn - 1);
    engine::DisplayObject* placeholder = slot >= 0 ? ConesPlaceHolders[slot].get() : nullptr;
    if (placeholder == nullptr) {
        return; // the model keeps its kind here; the inventory check regrows the slot once the spent cone is gone
    }
    conesOrder[slot] = &Kind(ConeType::SoftCurrency);
    conesOrder[_id] = &Kind(ConeType::Empty);
    SetCone(*placeholder, Kind(ConeType::SoftCurrency), slot, std::move(_atTheEnd));
}

void Cones::SwipeConesForHard(float _number) {
    // Each pass turns at most one cone, so more passes than slots would only spin.
    const float passes = std::min(_number, static_cast<float>(conesOrder.size()));
    // A fractional number rounds up: 2.5 runs passes 0, 1 and 2. Zero or less runs none.
    for (int pass = 0; static_cast<float>(pass) < passes; ++pass) {
        const int softSlots = CountInModel(ConeType::SoftCurrency);
        const int slot = NthSlotOf(ConeType::SoftCurrency, engine().random().RangeInt(0, softSlots));
        engine::DisplayObject* cone = slot >= 0 ? ActiveConeOn(slot) : nullptr;
        if (cone == nullptr) {
            continue; // a spent cone was drawn: this pass changes nothing
        }
        conesOrder[slot] = &Kind(ConeType::HardCurrency);
        const engine::ObjectHandle replaced = cone->handle();
        SetCone(*cone, Kind(ConeType::HardCurrency), slot, [replaced] {
            if (engine::DisplayObject* gone = replaced.get()) {
                gone->Destroy();
            }
        });
    }
}

void Cones::RemoveBlocks() {
    for (engine::DisplayObject* block : screen().FindWithTag(kConeTag)) {
        const auto* trigger = block->GetComponent<ConeTrigger>();
        if (block->name() != "BlockCone(Clone)" || trigger == nullptr || trigger->id < 0 ||
            static_cast<size_t>(trigger->id) >= conesOrder.size()) {
            continue;
        }
        SetCone(*block, Kind(ConeType::SoftCurrency), trigger->id, nullptr);
        conesOrder[trigger->id] = &Kind(ConeType::SoftCurrency);
        block->Destroy();
    }
    // As many blocks as the quota go back onto random soft-currency slots, while such slots remain: after many
    // cones turned hard there may be fewer of them than the quota.
    int toPlace = Quota(ConeType::SoftCurrency) + Quota(ConeType::Block);
    while (toPlace > Quota(ConeType::SoftCurrency) && CountInModel(ConeType::SoftCurrency) > 0) {
        const int slot = NthSlotOf(ConeType::SoftCurrency, engine().random().RangeInt(1, toPlace + 1) - 1);
        if (slot < 0) {
            continue; // fewer soft-currency slots than drawn: draw again
        }
        // Only the model changes here. The soft cone standing on the slot gives way to a block
        // later, through InventoryCheck or through SwipeConesForSoft for that slot.
        conesOrder[slot] = &Kind(ConeType::Block);
        --toPlace;
    }
}

// Spawns a cone at the given object's position but leaves conesOrder to the caller. The callback
// runs first; in SwipeConesForHard it destroys the very object whose position is read next, so
// that object must stay readable after Destroy.
void Cones::SetCone(engine::DisplayObject& _conePlaceHolder, const Cone& _cone, int _id,
                    std::function<void()> _atTheEnd) {
    if (_atTheEnd) {
        _atTheEnd();
    }
    engine::Vec3 position = _conePlaceHolder.position();
    position.z = 0.0f;
    engine::DisplayObject& copy = screen().Spawn(_cone.coneTemplate, nullptr, position);
    copy.SetLocalScale(screenManager ? screenManager->ConesScale() : engine::Vec3::One());
    copy.SetTag(kConeTag);
    copy.SetParent(&object());
    if (auto* trigger = copy.GetComponent<ConeTrigger>()) {
        trigger->cone = &_cone;
        trigger->id = _id;
        trigger->main = main;
    }
    if (!initCones) {
        // Read after the fitted scale and the parent are set and before the scale is zeroed,
        // because it is the end value of the growth.
        const float size = copy.localScale().x;
        copy.SetLocalScale({0.0f, 0.0f, 0.0f});
        engine().tweens().Scale(copy, size, kGrowSeconds);
    }
}

} // namespace game::board
