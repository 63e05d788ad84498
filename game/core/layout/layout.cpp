/*
 * Finds an object by name in a layout's tree, depth-first with parents before children. The walk
 * goes on after the first match, so count covers the whole tree: two matches give the first and 2.
 */
#include "game/layout/layout.h"

namespace game::layout {
namespace {

void Search(const std::vector<Node>& nodes, const std::string& name, const Node*& first, int& count) {
    for (const Node& node : nodes) {
        if (node.name == name) {
            first = first != nullptr ? first : &node;
            ++count;
        }
        Search(node.children, name, first, count);
    }
}

} // namespace

const Node* Layout::Find(const std::string& objectName, int* count) const {
    const Node* first = nullptr;
    int found = 0;
    Search(objects, objectName, first, found);
    if (count != nullptr) {
        *count = found;
    }
    return first;
}

} // namespace game::layout
