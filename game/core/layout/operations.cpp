/*
 * Reads a button's name as an operation and an argument split at the first space, and hooks the
 * handler registered for that operation to the button's click.
 */
#include "game/layout/operations.h"

#include <charconv>

#include "engine/ui/button.h"

namespace game::layout {

std::string_view Operations::OperationOf(std::string_view buttonName) {
    return buttonName.substr(0, buttonName.find(' '));
}

std::string_view Operations::ArgumentOf(std::string_view buttonName) {
    const size_t space = buttonName.find(' ');
    return space == std::string_view::npos ? std::string_view() : buttonName.substr(space + 1);
}

std::optional<int> Operations::IndexOf(std::string_view argument) {
    int index = 0;
    const char* end = argument.data() + argument.size();
    const auto [rest, fault] = std::from_chars(argument.data(), end, index);
    // The whole argument must be one number: "12" gives 12, while "12x" leaves a rest and gives
    // nothing, as does a number too large for int.
    if (fault != std::errc{} || rest != end || argument.empty()) {
        return std::nullopt;
    }
    return index;
}

bool Operations::Bind(engine::ui::Button& button, std::string_view buttonName) const {
    auto found = handlers_.find(OperationOf(buttonName));
    if (found == handlers_.end()) {
        return false;
    }
    // The handler and the argument are copied into the listener, because the viewed name may be
    // gone by the time of a click.
    button.onClick.AddPersistentListener(
        [handler = found->second, argument = std::string(ArgumentOf(buttonName))] { handler(argument); });
    return true;
}

} // namespace game::layout
