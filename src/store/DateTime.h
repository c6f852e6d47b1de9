#pragma once
// Points in time as the stored settings keep them: 100-nanosecond ticks since 0001-01-01 00:00:00
// and a kind (local, UTC or of no stated zone). A local or UTC time is held as its UTC instant, so
// comparing and subtracting never depend on the device's time zone or daylight-saving time; the
// local wall-clock reading is derived from the zone that applies at that instant.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ombrel {

// A length of time in ticks of 100 ns.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 864'000'000'000;
    // 9999-12-31 23:59:59.9999999, the last tick a time may hold.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00, where the system clock counts from.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00 of no stated zone.
    DateTime() = default;
    // The instant utcTicks (ticks since 0001-01-01 UTC), as a local or a UTC time.
    static DateTime FromUniversalTicks(int64_t utcTicks, DateTimeKind kind);
    // A wall-clock reading of no stated zone.
    static DateTime Unspecified(int64_t ticks);
    // The current local time, read from the installed clock (Clock.h).
    static DateTime Now();

    DateTimeKind Kind() const { return kind_; }
    // The wall-clock reading in ticks: local time for a local time, UTC for a UTC time.
    int64_t Ticks() const;
    // The UTC instant in ticks; a time of no stated zone is taken as local wall-clock time.
    int64_t UniversalTicks() const;
    // The same instant as a local time.
    DateTime ToLocalTime() const { return FromUniversalTicks(UniversalTicks(), DateTimeKind::Local); }

    // The stored 64-bit form: a local time as its UTC instant with bit 63 set (2^62 added first when
    // the instant is negative), a UTC time with bit 62 set, any other time as its bare ticks.
    int64_t ToBinary() const;
    // Reads the stored 64-bit form back; empty when it names no time from year 1 to 9999.
    static std::optional<DateTime> FromBinary(int64_t value);
    // ToBinary as signed decimal text, the way the settings store keeps it.
    std::string ToStoredText() const;
    // Reads stored text: only an optional minus sign and decimal digits for a signed 64-bit value
    // are accepted; empty for anything else, or for a value FromBinary refuses.
    static std::optional<DateTime> FromStoredText(std::string_view text);

    // Adding a length moves the instant; the kind is kept.
    friend DateTime operator+(DateTime t, TimeSpan d);
    friend DateTime operator-(DateTime t, TimeSpan d) { return t + (-d); }
    // The time between two instants.
    friend TimeSpan operator-(DateTime a, DateTime b) {
        return TimeSpan(a.UniversalTicks() - b.UniversalTicks());
    }
    // Same instant and same kind.
    friend bool operator==(DateTime a, DateTime b) {
        return a.kind_ == b.kind_ && a.UniversalTicks() == b.UniversalTicks();
    }

private:
    DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    int64_t ticks_ = 0;  // the UTC instant for local and UTC times, the wall-clock reading otherwise
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The offset of the device's local time from UTC, in ticks, at the instant utcTicks (the TZ setting
// of the process, daylight-saving time included).
int64_t LocalUtcOffsetTicks(int64_t utcTicks);

}  // namespace Ombrel
