// "gksl test" and "gksl terminal": the test window's tests and terminal for one gateway, run by the
// window's own logic and workers, with the window's texts: the workers' messages on standard
// error as they come, the results on standard output.
#pragma once

#include "gateway/FinderRow.h"
#include "gateway/ZelvorChannel.h"
#include "tools/gksl/GkslTestOptions.h"

// 0 when the test passed, 1 when it did not, 2 when the endpoint could not be opened.
int RunTest(const TFinderRow& row, const TGkslTestRequest& request, const TZelvorOptions& options);

// Standard input to the gateway's serial port until its end or SIGINT; the terminal's lines on
// standard output. 0 when all input went out.
int RunTerminal(const TFinderRow& row, const TGkslTestRequest& request,
                const TZelvorOptions& options);
