#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class DisplayObject;
class Screen;
class Engine;

/// Something attached to a display object: a behaviour, a sprite, a collider, a button…
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    DisplayObject& object() const { return *object_; }
    Screen& screen() const;
    Engine& engine() const;

protected:
    /// Right after the component joins its object, before a behaviour's Awake (systems register it here).
    virtual void OnAttached() {}

private:
    friend class DisplayObject;
    DisplayObject* object_ = nullptr;
};

/// A component with the lifecycle the game relies on. All calls run on the frame thread.
class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Right after the behaviour is added (inside the spawn of a template copy).
    virtual void Awake() {}
    /// Each time it becomes enabled on an active object (first time right after Awake).
    virtual void OnEnable() {}
    /// Once, before its first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// When the object goes at the end of the frame, or its screen unloads.
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Physics reports, dispatched after the physics step, also to disabled behaviours.
    virtual void OnTriggerEnter(DisplayObject& /*other*/) {}
    virtual void OnTriggerExit(DisplayObject& /*other*/) {}
    virtual void OnCollisionEnter(DisplayObject& /*other*/) {}

private:
    friend class DisplayObject;
    friend class Screen;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
};

/// A weak reference to a display object: knows when its object is gone.
class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(const std::shared_ptr<DisplayObject>& object) : object_(object) {}

    DisplayObject* get() const { return object_.lock().get(); }
    bool alive() const { return !object_.expired(); }
    explicit operator bool() const { return alive(); }
    DisplayObject* operator->() const { return get(); }

    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
        return !a.object_.owner_before(b.object_) && !b.object_.owner_before(a.object_);
    }

private:
    std::weak_ptr<DisplayObject> object_;
};

/// A weak reference to a component, or to an interface that a component implements: valid while its object lives.
/// A target that is no component gives an empty reference.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* target); // NOLINT(google-explicit-constructor): a component converts to its reference

    T* get() const { return owner_.alive() ? component_ : nullptr; }
    bool alive() const { return owner_.alive() && component_ != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }

private:
    ObjectHandle owner_;
    T* component_ = nullptr;
};

/// A named object of a screen with a 2D transform (rotation about z) and its components.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject(Screen& screen, std::string name);
    ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Screen& screen() const { return *screen_; }
    ObjectHandle handle() { return ObjectHandle(shared_from_this()); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Hiding takes effect at once: updates stop, colliders leave the world, searches skip it.
    void SetActive(bool active);

    DisplayObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    DisplayObject* FindChild(std::string_view name) const;
    /// Moves the object under a new parent (nullptr: the screen's root), keeping its world transform.
    void SetParent(DisplayObject* parent);
    /// Asks for removal of the object and its children at the end of the frame.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation about z, in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    /// World scale, ignoring the shear of rotated parents.
    Vec3 lossyScale() const;
    /// A local point of this object in world coordinates.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    template <typename T, typename... Args> T& AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    /// The first component of exactly type T (not of a type derived from it): a type comparison in place of a cast,
    /// for the passes over every object of a frame.
    template <typename T> T* GetExactComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Screen;
    void Attach(std::unique_ptr<Component> component);
    void NotifyActiveChanged(bool nowActive);

    Screen* screen_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyPending_ = false;
    DisplayObject* parent_ = nullptr;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
};

template <typename T> Ref<T>::Ref(T* target) : component_(target) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (target != nullptr) {
            owner_ = target->object().handle();
        }
    } else if (const auto* component = dynamic_cast<const Component*>(target)) {
        owner_ = component->object().handle();
    }
}

template <typename T, typename... Args> T& DisplayObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <typename T> T* DisplayObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> T* DisplayObject::GetExactComponent() const {
    for (const auto& component : components_) {
        const Component& held = *component;
        if (typeid(held) == typeid(T)) {
            return static_cast<T*>(component.get());
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> DisplayObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T> T* DisplayObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> T* DisplayObject::GetComponentInParent() const {
    for (const DisplayObject* at = this; at != nullptr; at = at->parent_) {
        if (T* found = at->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
