/*
 * Keeps the tree of display objects, works out their world transforms and tells behaviours when
 * they become active or inactive. Each object is owned by its parent's child list or by the
 * screen's roots, while parent_ is a plain pointer back up. Only local transforms are stored;
 * world values are computed by walking up the parents on each call, so a change to a parent shows
 * at once. Showing, hiding and attaching call the behaviours' hooks directly, whereas removal is
 * only requested from the screen.
 */
#include "engine/core/display_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

// A collapsed axis (scale 0) maps everything to 0 rather than to infinity.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

} // namespace

// Works only once Attach has set object_, so not in a component's constructor.
Screen& Component::screen() const {
    return object_->screen();
}
Engine& Component::engine() const {
    return object_->screen().engine();
}

Behaviour::~Behaviour() {
    // However it goes (also as part of an object made while its parent was being removed), the screen must not
    // visit it again.
    object().screen().ForgetBehaviour(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // On a hidden object only the flag changes; OnEnable then comes from NotifyActiveChanged when
    // the object is shown.
    if (object().activeInHierarchy() && !destroyed_) {
        enabled ? OnEnable() : OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object().activeInHierarchy();
}

DisplayObject::DisplayObject(Screen& screen, std::string name) : screen_(&screen), name_(std::move(name)) {}

DisplayObject::~DisplayObject() = default;

bool DisplayObject::activeInHierarchy() const {
    for (const DisplayObject* at = this; at != nullptr; at = at->parent_) {
        if (!at->active_) {
            return false;
        }
    }
    return true;
}

void DisplayObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    // Under a hidden ancestor the object is inactive before and after the change, so only its own
    // flag is stored and nobody is notified.
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    active_ = active;
    if (parentActive) {
        NotifyActiveChanged(active);
    }
}

void DisplayObject::NotifyActiveChanged(bool nowActive) {
    // By index: a report handler run from here may make the screen's first system of a kind.
    const auto& systems = screen_->systems();
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnActiveChanged(*this, nowActive);
    }
    // Behaviours of the subtree whose own active flags let the change through.
    std::vector<DisplayObject*> stack{this};
    while (!stack.empty()) {
        DisplayObject* at = stack.back();
        stack.pop_back();
        // A descendant that is hidden by its own flag stays inactive either way, so its whole
        // branch is left out. The starting object is exempt because its flag is already false when
        // it is being hidden.
        if (at != this && !at->active_) {
            continue;
        }
        for (const auto& component : at->components_) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                behaviour != nullptr && behaviour->enabled_ && !behaviour->destroyed_) {
                nowActive ? behaviour->OnEnable() : behaviour->OnDisable();
            }
        }
        for (const auto& child : at->children_) {
            stack.push_back(child.get());
        }
    }
}

// Looks at direct children only, hidden ones included; the first match wins when names repeat.
DisplayObject* DisplayObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

void DisplayObject::SetParent(DisplayObject* parent) {
    if (parent == parent_) {
        return;
    }
    // The walk begins at the new parent itself, so putting an object under itself is refused too.
    for (const DisplayObject* at = parent; at != nullptr; at = at->parent_) {
        if (at == this) {
            // The tree would turn into a loop that every walk up or down would follow for ever.
            Log::Error("cannot put \"" + name_ + "\" under \"" + parent->name_ + "\", which is inside it");
            return;
        }
    }
    // Read before parent_ changes, as these values are computed through the old parent.
    const Vec3 worldPosition = position();
    const float worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    auto& from = parent_ ? parent_->children_ : screen_->roots_;
    auto self = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // The list may hold the only owning pointer, so this copy keeps the object alive between the
    // erase and the insertion below.
    std::shared_ptr<DisplayObject> keep = *self;
    from.erase(self);
    parent_ = parent;
    (parent ? parent->children_ : screen_->roots_).push_back(std::move(keep));

    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    // World scale 3 under a parent of scale 2 becomes local 1.5. Under a parent axis of 0 the
    // local scale becomes 0.
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
}

// The flag lets one request through, so repeated calls do nothing.
void DisplayObject::Destroy() {
    if (!destroyPending_) {
        destroyPending_ = true;
        screen_->RequestRemoval(*this);
    }
}

// Scales first, then rotates, then moves; InverseTransformPoint undoes these in the opposite
// order. z is scaled and moved but not rotated.
Vec3 DisplayObject::TransformPoint(Vec3 local) const {
    const Vec3 scale = lossyScale();
    const float radians = rotation() * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec3 scaled{local.x * scale.x, local.y * scale.y, local.z * scale.z};
    const Vec3 origin = position();
    return {origin.x + c * scaled.x - s * scaled.y, origin.y + s * scaled.x + c * scaled.y, origin.z + scaled.z};
}

Vec3 DisplayObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 scale = lossyScale();
    const float radians = -rotation() * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec3 d = world - position();
    // With the object at (10, 0), turned 90 degrees and scaled by 2, world (10, 4) gives d = (0,
    // 4), which turns back to (4, 0) and scales to local (2, 0).
    return {SafeDivide(c * d.x - s * d.y, scale.x), SafeDivide(s * d.x + c * d.y, scale.y), SafeDivide(d.z, scale.z)};
}

Vec3 DisplayObject::position() const {
    // Each level works out its rotation and scale by its own walk up, so the cost grows with the
    // square of the depth.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void DisplayObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float DisplayObject::rotation() const {
    // The sum is not wrapped: 350 under a parent at 20 reads 370.
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void DisplayObject::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
}

Vec3 DisplayObject::lossyScale() const {
    if (!parent_) {
        return localScale_;
    }
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void DisplayObject::Attach(std::unique_ptr<Component> component) {
    // Set before any hook runs, since OnAttached and Awake may ask for object().
    component->object_ = this;
    Component* attached = component.get();
    components_.push_back(std::move(component));
    attached->OnAttached();
    if (auto* behaviour = dynamic_cast<Behaviour*>(attached)) {
        screen_->RegisterBehaviour(*behaviour);
        behaviour->Awake();
        // Checked after Awake, so a behaviour that disabled itself there gets no OnEnable here.
        if (activeInHierarchy() && behaviour->enabled_) {
            behaviour->OnEnable();
        }
    }
}

} // namespace engine
