#pragma once

#include "model/Geometry.h"

#include <QList>
#include <QRect>
#include <QSize>

// Where a window of the given place and size goes on a monitor: each axis
// that sticks out of the monitor (or starts left of / above it) is moved back
// so the window ends at the monitor's edge; if any axis had to move and centre
// is set, the window is centred on the monitor instead. Size never changes.
TRect FitRectToMonitor(const TRect& window, const TRect& monitor, bool centre);
// The same on a single screen of the given size at (0, 0).
TRect FitRectToScreen(const TRect& window, int screenWidth, int screenHeight, bool centre);

// The monitors of the desktop as the windowing system reports them, the
// primary first; empty without a screen.
QList<QRect> MonitorRects();
// The monitor a window is on: the one that holds the largest part of it; a
// window on none belongs to the monitor nearest to it. `monitors` lists the
// primary first (it wins a tie); an empty list gives an empty rectangle.
TRect MonitorOfWindow(const TRect& window, const QList<QRect>& monitors);

// The main window's size limits on a screen of the given size: at least
// 640 × 480, at most 1280 × 1024 and at most the screen.
inline constexpr QSize SmallestFormSize{640, 480};
QSize LargestFormSize(int screenWidth, int screenHeight);
