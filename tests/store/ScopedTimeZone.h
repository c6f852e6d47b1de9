#pragma once
// Sets the process's time zone (TZ, POSIX form such as "JST-9") for one test and puts the previous
// setting back afterwards. POSIX rules need no zone database, so the tests run the same everywhere.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// The web build's C library ignores TZ (its local time is the browser's, fixed for the process):
// a test that needs the zone to differ from UTC, or to move, is skipped there, saying why.
#if defined(__EMSCRIPTEN__)
#define OMBREL_NEEDS_TIME_ZONES() \
    GTEST_SKIP() << "the web build's C library ignores TZ: the device's time zone cannot be set or moved"
#else
#define OMBREL_NEEDS_TIME_ZONES() static_cast<void>(0)
#endif

namespace testsupport {

// POSIX zones used by the tests: fixed offsets on either side of UTC, and one with daylight saving.
inline constexpr const char* TOKYO = "JST-9";                      // UTC+9 all year
inline constexpr const char* NEW_YORK = "EST5EDT,M3.2.0,M11.1.0";  // UTC-5, UTC-4 in summer
inline constexpr const char* UTC = "UTC0";

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        Set(tz);
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // Moves the device to another zone, as a traveller or a settings change would.
    static void Set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace testsupport
