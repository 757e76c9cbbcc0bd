// Icons the program draws itself, so that no picture files have to travel with it.
#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// A size × size icon on a transparent ground, drawn antialiased by `draw`. A disabled button greys
// it out itself (the icon's disabled mode).
QIcon PaintedIcon(int size, const std::function<void(QPainter&)>& draw);
