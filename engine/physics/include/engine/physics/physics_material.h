#pragma once

#include <vector>

namespace engine::physics {

class Collider;

/// Friction and bounciness shared by every collider that refers to it (hold it in a std::shared_ptr). A write
/// reaches all of those colliders at once, contacts already under way included.
///
/// Two colliders in contact mix their values: friction sqrt(f1 * f2), bounciness max(b1, b2). Impacts slower than
/// 1 m/s along the contact normal do not bounce.
class PhysicsMaterial {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    explicit PhysicsMaterial(float friction = kDefaultFriction, float bounciness = kDefaultBounciness);
    PhysicsMaterial(const PhysicsMaterial&) = delete;
    PhysicsMaterial& operator=(const PhysicsMaterial&) = delete;

    float friction() const { return friction_; }
    /// Negative or non-finite values are refused with a warning.
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

private:
    friend class Collider;
    void Refresh() const;

    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
    std::vector<Collider*> users_;
};

} // namespace engine::physics
