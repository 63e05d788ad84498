/*
 * Joins what the parts of a screen need of the layouts, loads the layouts so named and checks that
 * the two fit. Load must come before CheckContract, because the check takes its layouts from the
 * library, and Get answers an empty one for a name that was not loaded. Loading and checking both
 * stop at the first fault and return it; nullopt means none was found.
 */
#include "game/layout/contract.h"

#include <algorithm>

#include "game/layout/layout_reader.h"
#include "game/layout/operations.h"

namespace game::layout {
namespace {

// Walks the tree depth first, a node before its children, and returns the first fault in that
// order. Only the operation part of a name is compared: a button "BuyItem 3" passes when the
// contract lists "BuyItem".
std::optional<std::string> CheckButtons(const std::vector<Node>& nodes, const Layout& layout,
                                        const Contract& contract) {
    for (const Node& node : nodes) {
        const std::string operation(Operations::OperationOf(node.name));
        if (node.button &&
            std::find(contract.operations.begin(), contract.operations.end(), operation) == contract.operations.end()) {
            std::string known;
            for (const std::string& name : contract.operations) {
                known += (known.empty() ? "" : ", ") + name;
            }
            return layout.file + ": " + node.name + ": expected a button named after an operation of its screen (" +
                   (known.empty() ? "none" : known) + ")";
        }
        if (auto fault = CheckButtons(node.children, layout, contract)) {
            return fault;
        }
    }
    return std::nullopt;
}

void AddMissing(std::vector<std::string>& to, const std::vector<std::string>& from) {
    for (const std::string& name : from) {
        if (std::find(to.begin(), to.end(), name) == to.end()) {
            to.push_back(name);
        }
    }
}

} // namespace

void Contract::Join(const Contract& other) {
    AddMissing(layouts, other.layouts);
    AddMissing(operations, other.operations);
    // Bindings are appended without a duplicate test, so joining the same contract twice makes
    // CheckContract check them twice.
    bindings.insert(bindings.end(), other.bindings.begin(), other.bindings.end());
}

std::optional<std::string> LayoutLibrary::Load(const std::filesystem::path& contentDir, const Contract& contract,
                                               const BehaviourCatalogue& behaviours) {
    for (const std::string& name : contract.layouts) {
        // A layout already held is not read again for a later contract that names it. Layouts
        // stored before a fault also stay.
        if (layouts_.contains(name)) {
            continue;
        }
        auto read = ReadLayout(contentDir, name, behaviours);
        if (auto fault = content::FaultOf(read)) {
            return fault;
        }
        layouts_.emplace(name, std::get<Layout>(std::move(read)));
    }
    return std::nullopt;
}

const Layout& LayoutLibrary::Get(const std::string& name) const {
    // Static, so the returned reference outlives the call.
    static const Layout kEmpty;
    auto found = layouts_.find(name);
    return found != layouts_.end() ? found->second : kEmpty;
}

std::optional<std::string> CheckContract(const Contract& contract, const LayoutLibrary& library) {
    for (const auto& bindings : contract.bindings) {
        if (std::find(contract.layouts.begin(), contract.layouts.end(), bindings->layout()) == contract.layouts.end()) {
            return "content/ui/" + bindings->layout() + ".json: not built on the screen of " + bindings->controller() +
                   ", which binds it";
        }
        if (auto fault = bindings->Check(library.Get(bindings->layout()))) {
            return fault;
        }
    }
    for (const std::string& name : contract.layouts) {
        const Layout& layout = library.Get(name);
        if (auto fault = CheckButtons(layout.objects, layout, contract)) {
            return fault;
        }
    }
    return std::nullopt;
}

} // namespace game::layout
