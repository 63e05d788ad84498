#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/layout/behaviour_catalogue.h"
#include "game/layout/layout.h"

namespace game::layout {

/// Reads content/ui/<name>.json into a checked tree in one pass. The file holds {"objects": [node, …]}; a node is
///   {"name": "TopBar",
///    "rect": {"anchor" | "anchorMin", "anchorMax", "pivot", "size", "position"},   (an interface object)
///    "position": [x, y],                                                            (or a world object)
///    "image": {"sprite", "color"}, "label": {"text", "size", "color", "align": "left|center|right"},
///    "sprite": {"sprite", "size", "order"}, "camera": {"size", "background", "backdrop"},
///    "button": {"deactivatedByPopups": true}, "opacity": 1,
///    "layout": {"spacing": -228, "align": "left|center|right", "fitLabels": true}, "active": true,
///    "behaviours": ["Name"], "children": [node, …]}
/// with every member but "name" optional. A node {"piece": "counter", "args": {"prefix": "Balls"}, …} is the piece
/// content/ui/pieces/counter.json ({"parameters": ["prefix"], "object": node}) with "${prefix}" replaced in its texts
/// and the node's other members merged over it. Any fault (an unknown key, a wrong value, an unknown behaviour) is
/// one line naming the file and the field.
/// The same from a layout's text; the pieces it uses are read from `contentDir`.
engine::Result<Layout> ParseLayout(std::string_view text, const std::string& name,
                                   const std::filesystem::path& contentDir, const BehaviourCatalogue& behaviours);
/// The layouts named, from content/ui; each piece they use is read once for all of them.
engine::Result<std::vector<Layout>> ReadLayouts(const std::filesystem::path& contentDir,
                                                const std::vector<std::string>& names,
                                                const BehaviourCatalogue& behaviours);

} // namespace game::layout
