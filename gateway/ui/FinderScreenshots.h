// The finder for the screenshots program: virtual gateways (gksl-sim) on loopback are found and
// listed, one is switched off and the availability check marks it; a second picture is taken
// while a check waits for that gateway.
#pragma once

class TScreenshotList;

void AddFinderWindow(TScreenshotList& list);
