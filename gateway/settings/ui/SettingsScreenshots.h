// The two gateway settings dialogs for the screenshots program: every page of each, loaded with a
// gateway's record and with some settings changed, so that the changed colour, the revert buttons
// and the access grid's marked rows show.
#pragma once

class TScreenshotList;

void AddSettingsDialogs(TScreenshotList& list);
