#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/display_object.h"
#include "engine/core/screen.h"
#include "game/content/content_reader.h"

namespace game {

/// Builds interface objects from authored layout nodes:
///   {"name": "TopBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 200],
///    "position": [0, 0]}, "image": {"sprite": "hud/top_bar", "color": "#ffffff"},
///    "label": {"text": "0", "size": 60, "color": "#333333", "align": "left|center|right"},
///    "button": true, "opacity": 1, "layout": {"spacing": -228}, "active": true, "children": [ … ]}
/// Every member but "name" is optional. Faults are recorded in the reader with their field path.
void BuildLayout(engine::Screen& screen, engine::DisplayObject* parent, const nlohmann::json& nodes,
                 content::ContentReader& reader, const std::string& path);

/// Builds world pictures from authored nodes: {"name", "sprite", "size": [w, h], "position": [x, y], "order": 0}
/// ("order", the drawing order among world pictures, is optional).
void BuildWorldSprites(engine::Screen& screen, const nlohmann::json& nodes, content::ContentReader& reader,
                       const std::string& path);

} // namespace game
