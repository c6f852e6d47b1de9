/*
 * Turns a fixed-form UTC text into ticks and provides a clock that adds the game's time to such a
 * start. Parsing checks the shape, then the digits, then the ranges, and only then counts days.
 */
#include "app/WallClock.h"

#include <cctype>

#include "engine/Time.h"
#include "store/DateTime.h"

namespace app {

namespace {

// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysFromYearOne(int64_t y, int64_t m, int64_t d) {
    // January and February count as months of the year before, which puts the leap day last. For
    // 0001-01-01, y becomes 0, doy 306 and the result 0.
    y -= m <= 2;
    int64_t era = y / 400;
    int64_t yoe = y - era * 400;
    // Day of a year that begins in March: 1 March gives 0, 1 April gives 31.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe counts from 0000-03-01; 0001-01-01 lies 306 days later.
    return era * 146097 + doe - 306;
}

// The caller must have checked the length; out is meaningful only when this returns true.
bool Digits(std::string_view s, size_t at, size_t n, int64_t& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<int64_t> ParseUtcInstant(std::string_view s) {
    // The length test comes first, as it makes the fixed positions valid to read.
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
        s[19] != 'Z')
        return std::nullopt;
    int64_t y, mo, d, h, mi, se;
    if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
        !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
        return std::nullopt;
    static constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes DAYS. The table allows 29 February, so 2023-02-29 is
    // refused by the leap test.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DAYS[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 ||
        mi > 59 || se > 59)
        return std::nullopt;
    int64_t seconds = DaysFromYearOne(y, mo, d) * 86400 + h * 3600 + mi * 60 + se;
    return seconds * Ombrel::DateTime::TICKS_PER_SECOND;
}

// Multiplied as double and then truncated: half a second of game time adds 5,000,000 ticks.
int64_t GameTimeClock::UtcNowTicks() const {
    return start_ + static_cast<int64_t>(static_cast<double>(engine::Time::time) *
                                         static_cast<double>(Ombrel::DateTime::TICKS_PER_SECOND));
}

}  // namespace app
