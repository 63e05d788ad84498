/*
 * Keeps a screen's object tree and runs its behaviours through the frame. The tree owns objects
 * through shared pointers, while the behaviour list holds plain pointers in registration order,
 * with null holes where behaviours left. Removal requests only queue handles; CarryOutRemovals
 * later notifies systems and behaviours and then frees the subtrees. That delay lets code running
 * inside an update ask for its own object's removal.
 */
#include "engine/core/screen.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Screen::Screen(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Screen::~Screen() {
    // All OnDestroy calls run before any object is freed here, so a behaviour can still reach the
    // others. The flag is set first, so none gets the call twice.
    ForEachBehaviour([](Behaviour& behaviour) {
        if (!behaviour.destroyed_) {
            behaviour.destroyed_ = true;
            behaviour.OnDestroy();
        }
    });
    behaviours_.clear();
    roots_.clear(); // components go before the systems they are registered with
    systemsByType_.clear();
    systems_.clear();
}

DisplayObject& Screen::CreateObject(std::string name, DisplayObject* parent) {
    auto object = std::make_shared<DisplayObject>(*this, std::move(name));
    // Taken before the move below, which leaves the shared pointer empty.
    DisplayObject& made = *object;
    if (parent != nullptr) {
        made.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return made;
}

void Screen::RegisterTemplate(std::string name, TemplateFactory factory) {
    // Registering a name again replaces its earlier factory.
    templates_[std::move(name)] = std::move(factory);
}

bool Screen::HasTemplate(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

DisplayObject& Screen::Spawn(std::string_view templateName, DisplayObject* parent, Vec3 position) {
    DisplayObject& copy = CreateObject(std::string(templateName) + "(Clone)", parent);
    // Placed before the factory runs, so the factory sees the position and may change it. With an
    // unknown template the caller still gets a valid, empty object, and an error is logged.
    copy.SetPosition(position);
    auto found = templates_.find(templateName);
    if (found == templates_.end()) {
        Log::Error("no template named " + std::string(templateName));
    } else {
        found->second(copy);
    }
    return copy;
}

namespace {

// Checks a whole sibling list before going deeper, but then searches the first sibling's entire
// subtree before the second's. With roots A and B, A/X/T is found before B/T.
DisplayObject* FindInTree(const std::vector<std::shared_ptr<DisplayObject>>& level, std::string_view name) {
    for (const auto& object : level) {
        if (object->name() == name) {
            return object.get();
        }
    }
    for (const auto& object : level) {
        if (DisplayObject* found = FindInTree(object->children(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

DisplayObject* Screen::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        return FindInTree(roots_, nameOrPath);
    }
    // A path starts at any object with the first name, then follows direct children.
    for (DisplayObject* start : FindAll(nameOrPath.substr(0, slash))) {
        DisplayObject* at = start;
        std::string_view rest = nameOrPath.substr(slash + 1);
        // For "A/B/C", rest goes from "B/C" to "C" to empty, and one child is looked up each time.
        // A missing child ends this attempt and the next object named A is tried. "A/" leaves rest
        // empty at once and gives A itself.
        while (at != nullptr && !rest.empty()) {
            const auto next = rest.find('/');
            at = at->FindChild(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        if (at != nullptr) {
            return at;
        }
    }
    return nullptr;
}

void Screen::ForEachObject(const std::function<void(DisplayObject&)>& visit) const {
    std::vector<DisplayObject*> stack;
    // Pushed in reverse so that the stack pops them in list order: roots A and B, with C and D
    // under A, are visited as A, C, D, B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        DisplayObject* at = stack.back();
        stack.pop_back();
        // Runs before the children are read, so children the visit adds here are walked too. The
        // stack holds plain pointers, so a visit must not free objects still waiting.
        visit(*at);
        for (auto it = at->children().rbegin(); it != at->children().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

std::vector<DisplayObject*> Screen::FindAll(std::string_view name) const {
    std::vector<DisplayObject*> found;
    ForEachObject([&](DisplayObject& object) {
        if (object.name() == name) {
            found.push_back(&object);
        }
    });
    return found;
}

std::vector<DisplayObject*> Screen::FindWithTag(std::string_view tag) const {
    std::vector<DisplayObject*> found;
    ForEachObject([&](DisplayObject& object) {
        if (object.tag() == tag && object.activeInHierarchy()) {
            found.push_back(&object);
        }
    });
    return found;
}

void Screen::RegisterBehaviour(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
}

void Screen::ForgetBehaviour(Behaviour& behaviour) {
    // A hole, not an erase: a walk over the list may be under way.
    std::replace(behaviours_.begin(), behaviours_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
}

void Screen::RequestRemoval(DisplayObject& object) {
    pendingRemovals_.push_back(object.handle());
}

// Two walks, so every Start due this frame runs before the first Update. A behaviour registered
// during the first walk is met by the second, but is skipped there as not started; it waits for
// the next call.
void Screen::RunStartsAndUpdates() {
    ForEachBehaviour([](Behaviour& behaviour) {
        if (!behaviour.started_ && behaviour.isActiveAndEnabled()) {
            behaviour.started_ = true;
            behaviour.Start();
        }
    });
    ForEachBehaviour([](Behaviour& behaviour) {
        if (behaviour.started_ && behaviour.isActiveAndEnabled()) {
            behaviour.Update();
        }
    });
}

void Screen::RunLateUpdates() {
    ForEachBehaviour([](Behaviour& behaviour) {
        if (behaviour.started_ && behaviour.isActiveAndEnabled()) {
            behaviour.LateUpdate();
        }
    });
}

void Screen::CarryOutRemovals() {
    // OnDestroy may ask for more removals; they go in the same pass.
    while (!pendingRemovals_.empty()) {
        // Taking the queue as a batch lets OnDestroy add requests without disturbing the loop over
        // it; the outer loop then picks them up. A handle that gives null is skipped.
        std::vector<ObjectHandle> batch = std::move(pendingRemovals_);
        pendingRemovals_.clear();
        for (const auto& handle : batch) {
            if (DisplayObject* object = handle.get()) {
                Remove(*object);
            }
        }
    }
    // Closing the holes shifts later entries, so this must not run inside a walk over the
    // behaviours.
    std::erase(behaviours_, nullptr);
}

void Screen::Remove(DisplayObject& object) {
    // Children first, so a parent's OnDestroy still sees itself whole.
    std::vector<DisplayObject*> order;
    std::vector<DisplayObject*> stack{&object};
    while (!stack.empty()) {
        DisplayObject* at = stack.back();
        stack.pop_back();
        order.push_back(at);
        for (const auto& child : at->children()) {
            stack.push_back(child.get());
        }
    }
    // The walk lists each parent before its children, and reversing turns that round: P with
    // children A and B, and C under A, is collected as P, B, A, C and handled as C, A, B, P.
    std::reverse(order.begin(), order.end());
    for (DisplayObject* at : order) {
        // By index: a report handler run from here may make the screen's first system of a kind.
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->OnRemoving(*at);
        }
        // By index: OnDisable and OnDestroy may add components to their object. Each behaviour leaves the list of
        // behaviours when it is freed below.
        for (size_t i = 0; i < at->components().size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(at->components()[i].get());
            if (behaviour == nullptr || behaviour->destroyed_) {
                continue;
            }
            if (behaviour->isActiveAndEnabled()) {
                behaviour->OnDisable();
            }
            // Set before the call, so a removal that meets this behaviour again passes over it.
            behaviour->destroyed_ = true;
            behaviour->OnDestroy();
        }
    }
    // Only the top object leaves its list; its descendants are owned through it. The reference may
    // dangle after the erase, so nothing may use the object from here on.
    auto& siblings = object.parent() ? object.parent()->children_ : roots_;
    std::erase_if(siblings, [&object](const auto& p) { return p.get() == &object; });
}

} // namespace engine
