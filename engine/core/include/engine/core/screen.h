#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/display_object.h"

namespace engine {

class Engine;

/// A per-screen service driven by the frame (the physics world, the interface event system…).
class ScreenSystem {
public:
    virtual ~ScreenSystem() = default;
    /// One fixed step of game time (frame step 2).
    virtual void FixedStep(float /*seconds*/) {}
    /// After physics, before the behaviours' updates (pointer dispatch).
    virtual void EarlyUpdate() {}
    /// An object (with its subtree) was shown or hidden.
    virtual void OnActiveChanged(DisplayObject& /*object*/, bool /*active*/) {}
    /// An object is about to go (end of frame, or the screen unloads).
    virtual void OnRemoving(DisplayObject& /*object*/) {}
};

/// Builds the content of a template copy into a fresh object already named "<template>(Clone)".
using TemplateFactory = std::function<void(DisplayObject& copy)>;

/// One loaded screen: its objects, templates and systems. Everything in it goes with it.
class Screen {
public:
    Screen(Engine& engine, std::string name);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    /// A new object at the root or under a parent.
    DisplayObject& CreateObject(std::string name, DisplayObject* parent = nullptr);
    void RegisterTemplate(std::string name, TemplateFactory factory);
    bool HasTemplate(std::string_view name) const;
    /// A copy of a template, named after it with "(Clone)"; its behaviours are awake when this returns.
    DisplayObject& Spawn(std::string_view templateName, DisplayObject* parent = nullptr, Vec3 position = {});

    const std::vector<std::shared_ptr<DisplayObject>>& roots() const { return roots_; }
    /// The first object with that name (active or not), or a path "A/B/C" from a root.
    DisplayObject* Find(std::string_view nameOrPath) const;
    /// Every object with that name, active or not, in tree order.
    std::vector<DisplayObject*> FindAll(std::string_view name) const;
    /// The active objects carrying the tag.
    std::vector<DisplayObject*> FindWithTag(std::string_view tag) const;
    /// Every object, depth first.
    void ForEachObject(const std::function<void(DisplayObject&)>& visit) const;

    /// The screen's system of that type, made on first use.
    template <typename T> T& System();
    template <typename T> T* FindSystem() const;
    const std::vector<std::unique_ptr<ScreenSystem>>& systems() const { return systems_; }

private:
    friend class DisplayObject;
    friend class Behaviour;
    friend class Engine;

    void RegisterBehaviour(Behaviour& behaviour);
    void ForgetBehaviour(Behaviour& behaviour);
    void RequestRemoval(DisplayObject& object);
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void CarryOutRemovals();
    void Remove(DisplayObject& object);
    /// A template, not a std::function: the frame walks every behaviour three times.
    template <typename Visit> void ForEachBehaviour(Visit visit);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<ScreenSystem>> systems_;
    std::map<std::type_index, ScreenSystem*> systemsByType_;
    std::map<std::string, TemplateFactory, std::less<>> templates_;
    std::vector<std::shared_ptr<DisplayObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<ObjectHandle> pendingRemovals_;
};

template <typename T> T& Screen::System() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    auto system = std::make_unique<T>(*this);
    T& made = *system;
    systemsByType_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    return made;
}

template <typename T> T* Screen::FindSystem() const {
    auto found = systemsByType_.find(std::type_index(typeid(T)));
    return found == systemsByType_.end() ? nullptr : static_cast<T*>(found->second);
}

template <typename Visit> void Screen::ForEachBehaviour(Visit visit) {
    // Behaviours added during the walk are visited from the next walk on.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = behaviours_[i]) {
            visit(*behaviour);
        }
    }
}

} // namespace engine
