#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/screen.h"
#include "game/layout/behaviour_catalogue.h"
#include "game/layout/layout.h"

namespace game::layout {

/// The objects built from one layout: found by name for the controllers' bindings, the buttons for the operations.
struct BuiltLayout {
    const Layout* layout = nullptr;
    std::map<std::string, engine::DisplayObject*, std::less<>> objects;
    struct Button {
        engine::DisplayObject* object;
        bool deactivatedByPopups;
    };
    std::vector<Button> buttons;

    /// The first object of that name, or nullptr.
    engine::DisplayObject* Find(std::string_view name) const;
};

/// Builds the layout's objects under `parent` (nullptr: the screen's root), in tree order.
BuiltLayout BuildLayout(engine::Screen& screen, engine::DisplayObject* parent, const Layout& layout,
                        const BehaviourCatalogue& behaviours);

} // namespace game::layout
