#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Local time as 64-bit ticks of 100 ns since 1 January of year 1 (the save file's time stamps).
using Ticks = int64_t;

constexpr Ticks kTicksPerSecond = 10'000'000;

/// Ticks of a local civil date and time (proleptic Gregorian calendar).
Ticks TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
/// Parses "YYYY-MM-DDTHH:MM:SS" (or with a space instead of T); nothing on a malformed text.
std::optional<Ticks> ParseTicks(std::string_view text);
/// "YYYY-MM-DDTHH:MM:SS" of a tick count.
std::string FormatTicks(Ticks ticks);
/// Seconds from `from` to `to`. Saved time stamps are untrusted and may lie anywhere in the 64-bit range: a
/// difference beyond it is taken in doubles instead of overflowing.
double SecondsBetween(Ticks from, Ticks to);

/// The source of local time for the game. Game code reads it here, never from the system directly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Ticks Now() const = 0;
    /// Called once a frame with the frame's unscaled duration; a fake clock moves with the frames.
    virtual void AdvanceFrame(double /*seconds*/) {}
};

/// The device's local clock.
class SystemClock final : public Clock {
public:
    Ticks Now() const override;
};

/// A settable clock for tests and scripted runs; it moves forward with the frames.
class FakeClock final : public Clock {
public:
    explicit FakeClock(Ticks start = TicksFromCivil(2027, 1, 1, 9, 0, 0)) : now_(start) {}

    Ticks Now() const override { return now_; }
    void AdvanceFrame(double seconds) override { Advance(seconds); }

    void Set(Ticks ticks) { now_ = ticks; }
    void Advance(double seconds) { now_ += static_cast<Ticks>(seconds * static_cast<double>(kTicksPerSecond)); }

private:
    Ticks now_;
};

} // namespace engine
