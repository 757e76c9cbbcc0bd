// The commands of gksl: the finder's work, with its messages on standard error and the results on
// standard output.
#pragma once

#include <string>

#include "gateway/ZelvorChannel.h"
#include "tools/gksl/GkslOptions.h"

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // not found, not answering, differences, file missing
inline constexpr int kExitUsage = 2;   // bad options, or an endpoint that cannot be opened

// Runs the command; workFolder (ending with "/") holds the default description files.
int RunCommand(const TGkslOptions& options, const TZelvorOptions& finderOptions,
               const std::string& workFolder);
