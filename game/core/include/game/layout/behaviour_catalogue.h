#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/display_object.h"

namespace game::layout {

/// The behaviours a layout may attach to its objects by name ("behaviours": ["AnimatedButton"]). A name the
/// catalogue does not hold is a fault of the layout when it is read.
class BehaviourCatalogue {
public:
    using Factory = std::function<void(engine::DisplayObject&)>;

    void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
    bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    /// Adds the named behaviour to the object; a name never registered adds nothing.
    void Attach(std::string_view name, engine::DisplayObject& object) const {
        if (auto found = factories_.find(name); found != factories_.end()) {
            found->second(object);
        }
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace game::layout
