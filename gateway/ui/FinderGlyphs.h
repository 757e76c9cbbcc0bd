// The pictures of the finder's buttons, drawn at 32 pixels: search, search by address (a globe),
// clear (a bin), settings (a gear), test (application tiles), availability check (an arrow turning
// right), close (a red cross), and the stop sign the check button shows while a check can be
// cancelled.
#pragma once

#include <QIcon>

QIcon SearchGlyph();
QIcon WebGlyph();
QIcon TrashGlyph();
QIcon ConfigureGlyph();
QIcon ApplicationsGlyph();
QIcon RotateRightGlyph();
QIcon CloseGlyph();
QIcon StopGlyph();
