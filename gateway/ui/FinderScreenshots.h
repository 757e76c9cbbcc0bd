// The finder for the screenshots program: virtual gateways (gksl-sim) on loopback are found and
// listed, one is switched off and the availability check marks it; a second picture is taken
// while a check waits for that gateway, and a third after a gateway was configured through its
// settings dialog and restarted.
#pragma once

class TScreenshotList;

void AddFinderWindow(TScreenshotList& list);
