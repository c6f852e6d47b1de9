/*
 * Converts times between UTC instants, local wall-clock readings and the stored 64-bit text. Local
 * and UTC times hold their instant, and the zone offset is looked up only when a wall-clock
 * reading is needed. Reading stored text goes through FromStoredText and then FromBinary, and
 * either can refuse the value with an empty result.
 */
#include "store/DateTime.h"

#include <charconv>
#include <ctime>
#include <limits>

#include "store/Clock.h"

namespace Ombrel {

namespace {

constexpr uint64_t LOCAL_BIT = uint64_t{1} << 63;
constexpr uint64_t UTC_BIT = uint64_t{1} << 62;
// MAX_TICKS is below 2^62, so a valid tick count never touches the two kind bits.
constexpr uint64_t TICKS_MASK = UTC_BIT - 1;
constexpr int64_t TICKS_CEILING = int64_t{1} << 62;

// Whole seconds since 1970 (rounded down) of a tick count since 0001.
std::time_t UnixSeconds(int64_t ticks) {
    int64_t sinceEpoch = ticks - DateTime::UNIX_EPOCH_TICKS;
    int64_t seconds = sinceEpoch / DateTime::TICKS_PER_SECOND;
    // Division truncates toward zero: -1 tick gives 0 seconds with remainder -1, and this lowers
    // it to -1.
    if (sinceEpoch % DateTime::TICKS_PER_SECOND < 0) --seconds;
    return static_cast<std::time_t>(seconds);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands share a sign, so the sign of b tells which limit was
    // passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

int64_t LocalUtcOffsetTicks(int64_t utcTicks) {
    std::time_t seconds = UnixSeconds(utcTicks);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TICKS_PER_SECOND;
}

DateTime DateTime::FromUniversalTicks(int64_t utcTicks, DateTimeKind kind) {
    if (kind == DateTimeKind::Unspecified) return Unspecified(utcTicks);
    return DateTime(utcTicks, kind);
}

DateTime DateTime::Unspecified(int64_t ticks) {
    return DateTime(ticks, DateTimeKind::Unspecified);
}

DateTime DateTime::Now() {
    return FromUniversalTicks(CurrentClock().UtcNowTicks(), DateTimeKind::Local);
}

int64_t DateTime::Ticks() const {
    if (kind_ == DateTimeKind::Local) return ticks_ + LocalUtcOffsetTicks(ticks_);
    return ticks_;
}

int64_t DateTime::UniversalTicks() const {
    if (kind_ != DateTimeKind::Unspecified) return ticks_;
    // A wall-clock reading: the offset is that of the instant it names, found from a first guess.
    int64_t guess = ticks_ - LocalUtcOffsetTicks(ticks_);
    // The first lookup treats the reading as UTC and can land past a zone change. If +1 becomes +2
    // at 01:00 UTC, reading 01:30 first gets +2, guesses 23:30, then gets +1 and yields 00:30.
    return ticks_ - LocalUtcOffsetTicks(guess);
}

int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Local: {
            // East of UTC, the first hours of year 1 have negative instants; -1 becomes 2^62 - 1,
            // which leaves the kind bits clear.
            int64_t ticks = ticks_ < 0 ? ticks_ + TICKS_CEILING : ticks_;
            return static_cast<int64_t>(static_cast<uint64_t>(ticks) | LOCAL_BIT);
        }
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | UTC_BIT);
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks_;
}

std::optional<DateTime> DateTime::FromBinary(int64_t value) {
    uint64_t bits = static_cast<uint64_t>(value);
    int64_t ticks = static_cast<int64_t>(bits & TICKS_MASK);
    if (bits & LOCAL_BIT) {
        // Instants just before year 1 were stored with 2^62 added.
        if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
        int64_t wallClock = ticks + LocalUtcOffsetTicks(ticks);
        // The wall-clock reading is tested, not the instant, which may lie slightly outside the
        // range for a valid local time.
        if (wallClock < 0 || wallClock > MAX_TICKS) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks > MAX_TICKS) return std::nullopt;
    return DateTime(ticks, (bits & UTC_BIT) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToStoredText() const {
    return std::to_string(ToBinary());
}

std::optional<DateTime> DateTime::FromStoredText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Comparing ptr with end rejects trailing characters: "12x" parses as 12 but stops before the
    // x.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return FromBinary(value);
}

DateTime operator+(DateTime t, TimeSpan d) {
    return DateTime(SaturatingAdd(t.ticks_, d.count()), t.kind_);
}

}  // namespace Ombrel
