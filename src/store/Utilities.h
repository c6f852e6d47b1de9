#pragma once
// Storing points in time under any key of the settings store, in the one format the game uses for
// times (see DateTime: the signed decimal text of the 64-bit stored form).
#include <string>

#include "store/DateTime.h"

namespace Ombrel {

class Utilities {
public:
    // Stores time under key in the stored time format, then saves the store.
    static void StoreTime(const std::string& key, DateTime time);
    // The time stored under key, or defaultTime when the key is absent, holds the empty string or
    // holds text that is not a stored time (such text is treated as if nothing were stored).
    static DateTime GetTime(const std::string& key, DateTime defaultTime);
};

}  // namespace Ombrel
