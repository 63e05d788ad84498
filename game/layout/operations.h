#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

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

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace game::layout
