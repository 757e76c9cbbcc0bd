// The test window for the screenshots program: every page of both gateway models with live
// figures from virtual gateways (gksl-sim) that the program starts on loopback, and the serial loop
// of a gateway without its loop plug.
#pragma once

class TScreenshotList;

void AddTestWindow(TScreenshotList& list);
