// Storing a point in time under any key: stored as text in the stored time format and saved; read
// back as the same instant in whatever zone the device is in by then; anything unreadable is absent.
#include <gtest/gtest.h>

#include <string>

#include "ScopedTimeZone.h"
#include "platform/fakes/FakeServices.h"
#include "store/Utilities.h"

namespace {

using namespace Ombrel;
using testsupport::ScopedTimeZone;

constexpr int64_t INSTANT = 638'456'616'000'000'000;  // 2024-03-10 10:00:00 UTC

class UtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override { fakes = platform::InstallFakes(); }
    platform::FakeServices fakes;
};

TEST_F(UtilitiesTest, StoreTimeWritesTheFormatAndSaves) {
    ScopedTimeZone zone(testsupport::TOKYO);
    int saves = fakes.settings->SaveCount();
    Utilities::StoreTime("SOME_TIME", DateTime::FromUniversalTicks(INSTANT, DateTimeKind::Local));
    EXPECT_EQ(fakes.settings->GetString("SOME_TIME", ""), "-8584915420854775808");
    EXPECT_EQ(fakes.settings->SaveCount(), saves + 1);
}

TEST_F(UtilitiesTest, SameInstantAfterTheTimeZoneChanges) {
    const std::pair<const char*, const char*> moves[] = {
        {testsupport::TOKYO, testsupport::NEW_YORK},
        {testsupport::NEW_YORK, testsupport::TOKYO},
        {testsupport::UTC, testsupport::NEW_YORK},
    };
    for (auto [from, to] : moves) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        ScopedTimeZone zone(from);
        DateTime stored = DateTime::FromUniversalTicks(INSTANT + 123, DateTimeKind::Local);
        Utilities::StoreTime("SOME_TIME", stored);
        ScopedTimeZone::Set(to);
        DateTime read = Utilities::GetTime("SOME_TIME", DateTime());
        EXPECT_EQ(read.Kind(), DateTimeKind::Local);
        EXPECT_EQ(read.UniversalTicks(), stored.UniversalTicks());
        EXPECT_EQ(read - stored, TimeSpan::zero());
    }
}

TEST_F(UtilitiesTest, AbsentEmptyOrUnreadableGivesTheDefault) {
    ScopedTimeZone zone(testsupport::UTC);
    DateTime fallback = DateTime::FromUniversalTicks(INSTANT, DateTimeKind::Local);
    EXPECT_EQ(Utilities::GetTime("NOTHING_HERE", fallback), fallback);
    fakes.settings->SetString("EMPTY", "");
    EXPECT_EQ(Utilities::GetTime("EMPTY", fallback), fallback);
    fakes.settings->SetString("DAMAGED", "12:00 tomorrow");
    EXPECT_EQ(Utilities::GetTime("DAMAGED", fallback), fallback);
    fakes.settings->SetInt("NUMBER", 5);  // a key of another type reads as absent
    EXPECT_EQ(Utilities::GetTime("NUMBER", fallback), fallback);
}

}  // namespace
