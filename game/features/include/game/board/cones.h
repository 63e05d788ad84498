#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "game/board/cone.h"

namespace game {
class ScreenMain;
class ScreenManager;
} // namespace game

namespace game::board {

/// One slot during an inventory check: its kind when the check began, and whether a matching cone was found on it.
struct ConesInventoryDetails {
    ConeType coneType = ConeType::Empty;
    bool check = false;
};

/// The cones on their slots. It keeps the model of the board (`conesOrder`, the kind of every slot), lays the cones
/// out when the board starts and, every `interval` frames, makes the cones on the board follow the model: what does
/// not belong goes, what is missing grows in. Spent currency cones are replaced elsewhere, so the board's mix stays.
class Cones : public engine::Behaviour {
public:
    /// Cones grow in over this long.
    static constexpr float kGrowSeconds = 0.5f;

    engine::Ref<ScreenManager> screenManager;
    /// Handed to every cone grown, which would otherwise search the whole screen for it when it starts.
    engine::Ref<ScreenMain> main;
    /// The four kinds at the index of their ConeType. Set once, before the board starts: the model points into it.
    std::vector<Cone> conesTypes;
    /// The slots in slot order, hidden markers.
    std::vector<engine::ObjectHandle> ConesPlaceHolders;
    /// The model: the kind of every slot.
    std::vector<const Cone*> conesOrder;
    /// Set while the first layout is built: cones then appear at full size.
    bool initCones = false;
    std::vector<ConesInventoryDetails> conesInventory;
    /// Frames between two inventory checks.
    int32_t interval = 100;

    void Start() override { InitCones(); }
    void Update() override;

    /// The first layout: the kinds by their quotas, shuffled over the slots.
    void InitCones();
    /// Makes the board follow the model, pulling the currency and empty counts back toward their quotas first.
    void InventoryCheck();
    /// The cone on slot `_id` is spent: its slot becomes empty and a soft-currency cone grows on a random empty slot.
    void SwipeConesForSoft(int _id, std::function<void()> _atTheEnd);
    /// Turns `_number` soft-currency cones into hard-currency ones, one pass per whole unit (2.5 gives three).
    void SwipeConesForHard(float _number);
    /// Soft-currency cones take the blocks' places at once; as many blocks go to random soft-currency slots.
    void RemoveBlocks();
    /// Spawns a cone of `_cone`'s kind for slot `_id` at the placeholder's position (growing in after the first
    /// layout). `_atTheEnd` runs first; a removal it asks for happens at the end of the frame.
    void SetCone(engine::DisplayObject& _conePlaceHolder, const Cone& _cone, int _id, std::function<void()> _atTheEnd);

    const Cone& Kind(ConeType type) const { return conesTypes[static_cast<size_t>(type)]; }
    int32_t Quota(ConeType type) const { return Kind(type).probability; }
    /// Slots of that kind in the model.
    int CountInModel(ConeType type) const;

private:
    /// The cones already placed take the size of new ones when the screen fitting has changed it.
    void FollowScreenFitting();
    /// The slot of the `ordinal`-th (from 0) slot of that kind in the model, or -1.
    int NthSlotOf(ConeType type, int ordinal) const;
    /// The live cone on a slot that is not spent, or nullptr.
    engine::DisplayObject* ActiveConeOn(int id) const;

    /// The cones' world scale as last followed; the first update sets it.
    engine::Vec3 placedScale_{};
};

} // namespace game::board
