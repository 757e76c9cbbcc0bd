// gksl set and gksl restart: a gateway's settings changed as its model's settings dialog changes
// them when the same values are typed and OK is pressed, then written and the gateway restarted
// as the finder does it; or the gateway only restarted. The finder's messages go to the report.
#pragma once

#include <string>

#include "gateway/ZelvorChannel.h"
#include "tools/gksl/GkslOptions.h"

// `password` is the DIN model's access password.
int RunSet(const TGkslOptions& options, const TZelvorOptions& finderOptions, TZelvorReport& report,
           const std::string& password);
int RunRestart(const TGkslOptions& options, const TZelvorOptions& finderOptions,
               TZelvorReport& report, const std::string& password);
