#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Why something could not be done, as the one line a player or developer reads: the file, the field and what was
/// expected ("content/board.json: cones[2].probability: expected a whole number >= 0"), or the thing and its fault.
struct Fault {
    std::string line;

    bool operator==(const Fault&) const = default;
};

/// What anything that can fail gives: its value, or the fault that stopped it. `Result<>` carries no value.
///   Result<Settings> settings = LoadSettings(file);
///   if (!settings) { return settings.fault(); }
template <typename T = void> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Fault fault) : state_(std::in_place_index<1>, std::move(fault)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// The value; only when it worked.
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }

    /// Why it did not work; an empty line when it did.
    const Fault& fault() const {
        static const Fault kNone;
        return ok() ? kNone : std::get<1>(state_);
    }

private:
    std::variant<T, Fault> state_;
};

template <> class [[nodiscard]] Result<void> {
public:
    /// It worked.
    Result() = default;
    Result(Fault fault) : fault_(std::move(fault)) {}

    bool ok() const { return !fault_.has_value(); }
    explicit operator bool() const { return ok(); }

    /// Why it did not work; an empty line when it did.
    const Fault& fault() const {
        static const Fault kNone;
        return fault_ ? *fault_ : kNone;
    }

private:
    std::optional<Fault> fault_;
};

} // namespace engine
