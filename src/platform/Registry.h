#pragma once
// The one set of platform services the game uses, chosen at program start (tests install fakes).
// Main thread only. The set never holds an empty service.
#include <memory>

#include "platform/Services.h"
#include "platform/desktop/DesktopOptions.h"

namespace platform {

// The current set. Before any Install it is the desktop set around an in-memory settings store
// that writes no files, so a headless run reaches nothing outside.
const Services& Registry();
// Replaces the current set (the old one is destroyed) and gives the new one; throws
// std::invalid_argument naming the first empty service, leaving the current set in place.
const Services& Install(Services services);
// The desktop set around settings (normally a SqliteSettingsStore the host opened): house
// advertisements, in-game alert and rating dialogs, analytics as JSON lines and the leaderboard in
// options.dataDir (none when it is empty), sharing into the pictures folder, https links. Audio,
// vibration, clips and screenshots are silent until a window puts its own in. Throws
// std::runtime_error when a file in dataDir cannot be opened; problems the player should hear of
// (a file kept aside) are in desktop->warnings.
Services DesktopServices(std::unique_ptr<SettingsStore> settings, const DesktopOptions& options = {});

}  // namespace platform
