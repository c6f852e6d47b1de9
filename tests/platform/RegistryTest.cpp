/*
 * Checks the shared set of platform services: what it holds at the start, how fakes or desktop
 * services replace it, and that a set with a gap is refused. Install takes a whole set by move,
 * and Registry() gives access to the current one. That set outlasts a single test, so tests that
 * need a known state install their own first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/MemorySettingsStore.h"
#include "platform/Registry.h"
#include "platform/fakes/FakeServices.h"

namespace platform::test {
namespace {

// Every slot of the set is filled.
bool Complete(const Services& s) {
    return s.settings && s.audio && s.vibration && s.advertising && s.analytics && s.gameServices &&
           s.storeReview && s.clipRecorder && s.screenshot && s.sharePanel && s.links && s.alert &&
           s.application;
}

TEST(RegistryTest, StartsWithAWholeSetThatReachesNothingOutside) {
    EXPECT_TRUE(Complete(Registry()));
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(Registry().settings.get()), nullptr);
}

TEST(RegistryTest, InstallFakesGivesPointersToTheInstalledSet) {
    // These pointers do not own the services; the registry does. Use them only while this set is
    // installed.
    const FakeServices fakes = InstallFakes();
    EXPECT_EQ(Registry().settings.get(), fakes.settings);
    EXPECT_EQ(Registry().advertising.get(), fakes.advertising);
    EXPECT_EQ(Registry().application.get(), fakes.application);

    Registry().vibration->Vibrate(60);
    Registry().settings->SetInt("VibrationPreference", 1);
    EXPECT_EQ(fakes.vibration->vibrations, std::vector<int64_t>{60});
    EXPECT_EQ(fakes.settings->GetInt("VibrationPreference", 0), 1);

    // A new set starts with empty settings, so nothing written through the earlier one remains.
    const FakeServices fresh = InstallFakes();
    EXPECT_FALSE(fresh.settings->HasKey("VibrationPreference"));
}

TEST(RegistryTest, InstallRefusesASetWithAnEmptyServiceAndKeepsTheCurrentOne) {
    const FakeServices current = InstallFakes();
    Services incomplete = MakeFakeServices();
    // One missing service is enough for a refusal, and the message has to name it.
    incomplete.alert.reset();
    try {
        Install(std::move(incomplete));
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("alert"), std::string::npos) << e.what();
    }
    // The check comes before the replacement, so a failed Install leaves the same alert object in
    // place.
    EXPECT_EQ(Registry().alert.get(), current.alert);
}

TEST(RegistryTest, DesktopServicesKeepTheGivenSettingsStore) {
    auto settings = std::make_unique<MemorySettingsStore>();
    // Taken before the move, which leaves settings null; it serves to compare identity afterwards.
    SettingsStore* given = settings.get();
    const Services& installed = Install(DesktopServices(std::move(settings)));
    EXPECT_EQ(installed.settings.get(), given);
    EXPECT_TRUE(Complete(installed));
}

}  // namespace
}  // namespace platform::test
