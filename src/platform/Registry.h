#pragma once
// The one set of platform services the game uses, chosen at program start (tests install fakes).
// Main thread only. The set never holds an empty service.
#include <memory>

#include "platform/Services.h"

namespace platform {

// The current set. Before any Install it is a set of recording fakes with an in-memory settings
// store, so a headless run reaches nothing outside.
const Services& Registry();
// Replaces the current set (the old one is destroyed) and gives the new one; throws
// std::invalid_argument naming the first empty service, leaving the current set in place.
const Services& Install(Services services);
// The desktop set around settings (normally a SqliteSettingsStore the host opened). The desktop
// versions of the other services do not exist yet: recording fakes stand in for them, so nothing
// is shown, played or sent, no advertisement is ever ready and no callback ever comes.
Services DesktopServices(std::unique_ptr<SettingsStore> settings);

}  // namespace platform
