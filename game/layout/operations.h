#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
    /// Binds each named operation to a member of `target` that takes no argument, run while the target lives.
    template <typename T>
    void AddEach(const engine::Ref<T>& target, std::initializer_list<std::pair<const char*, void (T::*)()>> members) {
        for (const auto& [name, member] : members) {
            Add(name, [target, member = member](const std::string&) {
                if (T* shown = target.get()) {
                    (shown->*member)();
                }
            });
        }
    }
    /// Binds an operation whose argument is an index ("BuyItem 3") to a member of `target` that takes it; a name
    /// without a whole-number argument runs nothing.
    template <typename T, typename Index>
    void AddIndexed(std::string name, const engine::Ref<T>& target, void (T::*member)(Index)) {
        Add(std::move(name), [target, member](const std::string& argument) {
            const std::optional<int> index = IndexOf(argument);
            if (T* shown = target.get(); shown != nullptr && index) {
                (shown->*member)(static_cast<Index>(*index));
            }
        });
    }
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

} // namespace game::layout
