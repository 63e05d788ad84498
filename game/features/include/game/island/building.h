#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/display_object.h"
#include "engine/core/math.h"
#include "engine/ui/particle_effect.h"
#include "game/data/reward_kinds.h"

namespace game::island {

/// A building that turns on its site (the windmill's sails, the Ferris wheel's wheel).
struct BuildingRotor {
    std::string sprite;
    /// The hub in the building art's picture units (its 256 × 320 view box), where the rotor turns.
    engine::Vec2 hub;
    /// Width of the rotor picture in the same units.
    float width = 0;
    /// Degrees per second; negative turns clockwise.
    float speed = 0;
    /// Drawn between the base and the body (the Ferris wheel turns behind its legs), else in front of the roof.
    bool behindBody = false;
};

/// One building site of the island. The names, prices, rewards and art are authored (content/buildings.json); the
/// objects are built on the island's world from them.
struct Building {
    enum class CurrencyType : int32_t { SoftCurrency = 0, HardCurrency = 1 };

    std::string buildingName;
    int32_t price = 0;
    CurrencyType currency = CurrencyType::SoftCurrency;
    /// The picture of the build popup's row.
    std::string buildingSprite;
    Data::RewardType rewardType = Data::RewardType::SoftCurrency;
    int32_t rewardValue = 0;
    /// Seconds between two rewards.
    int32_t frequency = 0;

    // Authored art and place.
    /// Where the building stands on the island, in world units (the middle of its pad).
    engine::Vec2 site;
    /// Drawn size of the building in world units.
    engine::Vec2 size;
    /// The picture files of the layers "<art>_base", "<art>_body" and "<art>_roof".
    std::string art;
    std::optional<BuildingRotor> rotor;

    // The site's objects, once the island is built.
    /// The building's layers as a group; hidden and flattened while unbuilt.
    engine::ObjectHandle meshes;
    /// The main layer; where it stands on screen places the site's button and the hammer.
    engine::ObjectHandle mainMesh;
    engine::Ref<engine::ui::ParticleEffect> fog;
    /// Where the reward bubble floats.
    engine::ObjectHandle rewardPosition;
    /// The button over the building that opens its timer popup.
    engine::ObjectHandle buildingButtonObject;
    /// The empty plot shown while the site is for sale.
    engine::ObjectHandle plot;
};

/// The icons of prices and reward kinds (content/buildings.json), held by the island's controllers.
struct RewardIcons {
    const std::string& soft;
    const std::string& hard;
    const std::string& balls;

    /// The icon of a reward kind, or nullptr for a kind the island does not pay (its picture is then left as it is).
    const std::string* Of(Data::RewardType kind) const {
        using RewardType = Data::RewardType;
        return kind == RewardType::SoftCurrency   ? &soft
               : kind == RewardType::HardCurrency ? &hard
               : kind == RewardType::Balls        ? &balls
                                                  : nullptr;
    }
};

} // namespace game::island
