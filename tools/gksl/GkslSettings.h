// What gksl takes from the program's settings file, which it reads and never writes.
#pragma once

#include <string>

#include "gateway/ZelvorChannel.h"
#include "tools/gksl/GkslOptions.h"

// The finder's options: the command line first, then the settings file (a missing file counts as
// empty), then the finder's defaults; the time-out and the attempts with the finder's input rules.
TZelvorOptions ResolveOptions(const TGkslOptions& options, const std::string& settingsPath);

// --settings, else the work folder's (ending with "/") "Trevolk.ini".
std::string SettingsPath(const TGkslOptions& options, const std::string& workFolder);

// The DIN model's access password: --password, else "Pass" of [FindGKSL], else empty.
std::string DinPassword(const TGkslOptions& options, const std::string& settingsPath);
