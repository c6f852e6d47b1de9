// The stored time format: 100-ns ticks since 0001-01-01 with the kind in bits 62-63, a local time
// kept as its UTC instant with bit 63 set, written as signed decimal text; unreadable text is no time.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "ScopedTimeZone.h"
#include "store/DateTime.h"

namespace {

using namespace Ombrel;
using testsupport::ScopedTimeZone;

// 2024-03-10 10:00:00 UTC, which is 19:00 in Tokyo and 06:00 in New York (summer time began at 07:00 UTC).
constexpr int64_t INSTANT = 638'456'616'000'000'000;
constexpr int64_t HOUR = 3600 * DateTime::TICKS_PER_SECOND;

TEST(DateTime, StoredTextOfEachKind) {
    ScopedTimeZone zone(testsupport::TOKYO);
    EXPECT_EQ(DateTime::FromUniversalTicks(INSTANT, DateTimeKind::Local).ToStoredText(),
              "-8584915420854775808");
    EXPECT_EQ(DateTime::FromUniversalTicks(INSTANT, DateTimeKind::Utc).ToStoredText(), "5250142634427387904");
    EXPECT_EQ(DateTime::Unspecified(INSTANT).ToStoredText(), "638456616000000000");
    // A local time is written as its instant: the zone it was written in does not show.
    ScopedTimeZone::Set(testsupport::NEW_YORK);
    EXPECT_EQ(DateTime::FromUniversalTicks(INSTANT, DateTimeKind::Local).ToStoredText(),
              "-8584915420854775808");
}

TEST(DateTime, LocalTimeReadsBackAsTheSameInstantInAnotherZone) {
    OMBREL_NEEDS_TIME_ZONES();
    ScopedTimeZone zone(testsupport::TOKYO);
    DateTime written = DateTime::FromUniversalTicks(INSTANT, DateTimeKind::Local);
    EXPECT_EQ(written.Ticks(), INSTANT + 9 * HOUR);
    std::string text = written.ToStoredText();

    ScopedTimeZone::Set(testsupport::NEW_YORK);
    std::optional<DateTime> read = DateTime::FromStoredText(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind(), DateTimeKind::Local);
    EXPECT_EQ(read->UniversalTicks(), INSTANT);
    EXPECT_EQ(read->Ticks(), INSTANT - 4 * HOUR);  // New York summer time
    EXPECT_EQ(*read, written);
}

TEST(DateTime, InstantBeforeYearOneIsStoredWithTheCeilingAdded) {
    OMBREL_NEEDS_TIME_ZONES();
    ScopedTimeZone zone(testsupport::TOKYO);
    // 0001-01-01 03:00 in Tokyo is six hours before the first UTC tick.
    DateTime early = DateTime::FromUniversalTicks(-6 * HOUR, DateTimeKind::Local);
    EXPECT_EQ(early.Ticks(), 3 * HOUR);
    int64_t stored = early.ToBinary();
    EXPECT_EQ(static_cast<uint64_t>(stored),
              (uint64_t{1} << 63) | static_cast<uint64_t>((int64_t{1} << 62) - 6 * HOUR));
    std::optional<DateTime> read = DateTime::FromBinary(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->UniversalTicks(), -6 * HOUR);
    EXPECT_EQ(read->Ticks(), 3 * HOUR);
}

TEST(DateTime, OtherKindsReadAsTheirTicksWithTheirKind) {
    OMBREL_NEEDS_TIME_ZONES();
    ScopedTimeZone zone(testsupport::NEW_YORK);
    std::optional<DateTime> utc = DateTime::FromStoredText("5250142634427387904");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc->Ticks(), INSTANT);
    std::optional<DateTime> plain = DateTime::FromStoredText("638456616000000000");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(plain->Ticks(), INSTANT);
    // A reading of no stated zone is taken as local wall-clock time when compared.
    EXPECT_EQ(plain->UniversalTicks(), INSTANT + 4 * HOUR);
}

TEST(DateTime, TextThatIsNoStoredTimeIsRefused) {
    const char* texts[] = {
        "",
        "-",
        "abc",
        " 5",
        "5 ",
        "+5",
        "1.5",
        "1e5",
        "0x10",
        "--1",
        "9223372036854775808",  // beyond 64 bits
        "3155378976000000000",  // the tick after 9999-12-31 23:59:59.9999999
        "7767064994427387904",  // a UTC time past year 9999
    };
    ScopedTimeZone zone(testsupport::UTC);
    for (const char* text : texts) EXPECT_FALSE(DateTime::FromStoredText(text)) << '"' << text << '"';
    EXPECT_TRUE(DateTime::FromStoredText("3155378975999999999"));
    EXPECT_TRUE(DateTime::FromStoredText("0"));
}

TEST(DateTime, DifferencesAreBetweenInstants) {
    OMBREL_NEEDS_TIME_ZONES();
    ScopedTimeZone zone(testsupport::NEW_YORK);
    // Midnight before the spring change plus six hours is 07:00 on the wall clock.
    DateTime midnight = DateTime::FromUniversalTicks(INSTANT - 5 * HOUR, DateTimeKind::Local);
    EXPECT_EQ(midnight.Ticks() % (24 * HOUR), 0);
    DateTime later = midnight + std::chrono::hours(6);
    EXPECT_EQ(later - midnight, std::chrono::hours(6));
    EXPECT_EQ((later.Ticks() - midnight.Ticks()) / HOUR, 7);
}

}  // namespace
