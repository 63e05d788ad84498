#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/display_object.h"

namespace engine::ui {
class Button;
}

namespace game::layout {

/// The screen's table from operation name to handler. A button is named after the operation it is bound to, with
/// its argument after a space when it takes one: "ChestPopupOpen", "BuyItem 3", "LoadingActivate Island".
class Operations {
public:
    using Handler = std::function<void(const std::string& argument)>;

    void Add(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }
    bool Has(std::string_view operation) const { return handlers_.find(operation) != handlers_.end(); }
    /// Binds the button's clicks to the operation its name gives; false when the table has no such operation.
    bool Bind(engine::ui::Button& button, std::string_view buttonName) const;

    /// "BuyItem" of "BuyItem 3".
    static std::string_view OperationOf(std::string_view buttonName);
    /// "3" of "BuyItem 3", empty without an argument.
    static std::string_view ArgumentOf(std::string_view buttonName);
    /// 3 of "3"; nothing for a text that is not a whole number.
    static std::optional<int> IndexOf(std::string_view argument);

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

/// The names of the operations one controller handles, which the layouts' buttons may name: checked against the
/// layouts when the game starts.
class OperationList {
public:
    explicit OperationList(std::vector<std::string> names) : names_(std::move(names)) {}
    virtual ~OperationList() = default;

    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

/// The operations of one controller, each named once: the names serve the check at start, the handlers the screen's
/// table when the screen is built.
///   const auto kOperations = MakeOperations<Shop>({{"ShopPopupOpen", &Shop::ShopPopupOpen}, {"BuyItem",
///   &Shop::BuyItem}}); kOperations->AddTo(context.operations, engine::Ref<Shop>(&shop));
template <typename Target> class OperationTable : public OperationList {
public:
    using Run = std::function<void(Target& target, const std::string& argument)>;

    class Entry {
    public:
        Entry(std::string name, void (Target::*member)())
            : name_(std::move(name)), run_([member](Target& target, const std::string&) { (target.*member)(); }) {}
        Entry(std::string name, void (Target::*member)() const)
            : name_(std::move(name)), run_([member](Target& target, const std::string&) { (target.*member)(); }) {}
        /// The argument as it is ("LoadingActivate Island").
        Entry(std::string name, void (Target::*member)(const std::string&))
            : name_(std::move(name)),
              run_([member](Target& target, const std::string& argument) { (target.*member)(argument); }) {}
        /// The argument is an index ("BuyItem 3"); a name without a whole-number argument runs nothing.
        template <std::integral Index>
        Entry(std::string name, void (Target::*member)(Index))
            : name_(std::move(name)), run_([member](Target& target, const std::string& argument) {
                  if (const std::optional<int> index = Operations::IndexOf(argument)) {
                      (target.*member)(static_cast<Index>(*index));
                  }
              }) {}
        /// More than one member's call.
        Entry(std::string name, Run run) : name_(std::move(name)), run_(std::move(run)) {}

    private:
        friend class OperationTable;
        std::string name_;
        Run run_;
    };

    explicit OperationTable(std::initializer_list<Entry> entries)
        : OperationList(NamesOf(entries)), entries_(entries) {}

    /// Adds every handler to the screen's table, run while `target` (an engine::Ref, or a shared_ptr to a value the
    /// handlers share) still holds its controller.
    template <typename Holder> void AddTo(Operations& operations, Holder target) const {
        for (const Entry& entry : entries_) {
            operations.Add(entry.name_, [target, run = entry.run_](const std::string& argument) {
                if (Target* held = target.get()) {
                    run(*held, argument);
                }
            });
        }
    }

private:
    static std::vector<std::string> NamesOf(std::initializer_list<Entry> entries) {
        std::vector<std::string> names;
        for (const Entry& entry : entries) {
            names.push_back(entry.name_);
        }
        return names;
    }

    std::vector<Entry> entries_;
};

template <typename Target>
std::shared_ptr<const OperationTable<Target>>
MakeOperations(std::initializer_list<typename OperationTable<Target>::Entry> entries) {
    return std::make_shared<const OperationTable<Target>>(entries);
}

} // namespace game::layout
