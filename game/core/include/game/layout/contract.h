#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/layout/behaviour_catalogue.h"
#include "game/layout/bindings.h"
#include "game/layout/layout.h"
#include "game/layout/operations.h"

namespace game::layout {

/// What the code of a screen needs of its layouts: the layouts it builds, the objects its controllers bind and the
/// operations its buttons may name.
struct Contract {
    std::vector<std::string> layouts;
    std::vector<std::shared_ptr<const BindingList>> bindings;
    std::vector<std::shared_ptr<const OperationList>> operations;

    /// Adds another part's needs.
    void Join(const Contract& other);
};

/// Every layout the screens use, read and checked once when the game starts.
class LayoutLibrary {
public:
    /// Reads each layout the contract names and checks the contract against them: the first fault as one line.
    engine::Result<> Load(const std::filesystem::path& contentDir, const Contract& contract,
                          const BehaviourCatalogue& behaviours);
    /// A layout that Load read; an empty one for a name it did not.
    const Layout& Get(const std::string& name) const;

private:
    std::map<std::string, Layout, std::less<>> layouts_;
};

/// The first fault of a contract against layouts read: a bound object missing or of the wrong kind, a button whose
/// name gives no operation of the screen.
engine::Result<> CheckContract(const Contract& contract, const LayoutLibrary& library);

} // namespace game::layout
