/*
 * Gathers what the controllers of a screen need from its layouts and checks the loaded layouts
 * against it. Contracts are joined first, then LayoutLibrary::Load reads the layouts they name,
 * and CheckContract compares the two: bound objects first, then button names. The library is the
 * shared store: it reads a layout once and serves it by name afterwards.
 */
#include "game/layout/contract.h"

#include <algorithm>
#include <iterator>

#include "game/layout/layout_reader.h"
#include "game/layout/operations.h"

namespace game::layout {
namespace {

void AddMissing(std::vector<std::string>& to, const std::vector<std::string>& from) {
    for (const std::string& name : from) {
        if (std::find(to.begin(), to.end(), name) == to.end()) {
            to.push_back(name);
        }
    }
}

// Walks the tree depth-first and stops at the first button whose operation, as OperationOf takes
// it from the object's name, is not in the list. Objects without a button pass under any name, but
// their children are still checked.
engine::Result<> CheckButtons(const std::vector<Node>& nodes, const Layout& layout,
                              const std::vector<std::string>& operations) {
    for (const Node& node : nodes) {
        const std::string operation(Operations::OperationOf(node.name));
        if (node.button && std::find(operations.begin(), operations.end(), operation) == operations.end()) {
            std::string known;
            for (const std::string& name : operations) {
                known += (known.empty() ? "" : ", ") + name;
            }
            return engine::Fault{layout.file + ": " + node.name +
                                 ": expected a button named after an operation of its screen (" +
                                 (known.empty() ? "none" : known) + ")"};
        }
        if (auto checked = CheckButtons(node.children, layout, operations); !checked) {
            return checked;
        }
    }
    return {};
}

// Every operation the contract's controllers handle, each once.
std::vector<std::string> OperationNames(const Contract& contract) {
    std::vector<std::string> names;
    for (const auto& list : contract.operations) {
        AddMissing(names, list->names());
    }
    return names;
}

} // namespace

// Layouts are joined without repeats, since two controllers may share one. Bindings and operations
// are appended as they are; OperationNames drops repeated operation names later.
void Contract::Join(const Contract& other) {
    AddMissing(layouts, other.layouts);
    bindings.insert(bindings.end(), other.bindings.begin(), other.bindings.end());
    operations.insert(operations.end(), other.operations.begin(), other.operations.end());
}

engine::Result<> LayoutLibrary::Load(const std::filesystem::path& contentDir, const Contract& contract,
                                     const BehaviourCatalogue& behaviours) {
    std::vector<std::string> unread;
    std::copy_if(contract.layouts.begin(), contract.layouts.end(), std::back_inserter(unread),
                 [this](const std::string& name) { return !layouts_.contains(name); });
    // ReadLayouts gives all the layouts or a fault, so a failed load leaves the library as it was.
    auto read = ReadLayouts(contentDir, unread, behaviours);
    if (!read) {
        return read.fault();
    }
    for (Layout& layout : *read) {
        layouts_.emplace(layout.name, std::move(layout));
    }
    return {};
}

// An unknown name gives an empty layout, not a fault, so Load has to come before CheckContract:
// objects bound on an unloaded layout are reported as missing.
const Layout& LayoutLibrary::Get(const std::string& name) const {
    static const Layout kEmpty;
    auto found = layouts_.find(name);
    return found != layouts_.end() ? found->second : kEmpty;
}

engine::Result<> CheckContract(const Contract& contract, const LayoutLibrary& library) {
    for (const auto& bindings : contract.bindings) {
        if (std::find(contract.layouts.begin(), contract.layouts.end(), bindings->layout()) == contract.layouts.end()) {
            return engine::Fault{"content/ui/" + bindings->layout() + ".json: not built on the screen of " +
                                 bindings->controller() + ", which binds it"};
        }
        if (auto checked = bindings->Check(library.Get(bindings->layout())); !checked) {
            return checked;
        }
    }
    const std::vector<std::string> operations = OperationNames(contract);
    for (const std::string& name : contract.layouts) {
        const Layout& layout = library.Get(name);
        if (auto checked = CheckButtons(layout.objects, layout, operations); !checked) {
            return checked;
        }
    }
    return {};
}

} // namespace game::layout
