/*
 * Keeps windows on screen. FitRectToMonitor repositions a rectangle against one monitor,
 * MonitorRects lists Qt's screens with the primary first, and MonitorOfWindow picks a monitor by
 * largest overlap, else by smallest gap. Areas and distances are computed in 64 bits on TRects
 * with exclusive right and bottom.
 */
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

TRect FromQRect(const QRect& r) {
    // QRect's right() is inclusive, so the exclusive right is left + width.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

qint64 Overlap(const TRect& a, const TRect& b) {
    const qint64 w = qint64(std::min(a.Right, b.Right)) - std::max(a.Left, b.Left);
    const qint64 h = qint64(std::min(a.Bottom, b.Bottom)) - std::max(a.Top, b.Top);
    // A zero or negative extent means no shared area; (0,0,100,100) and (50,50,200,200) overlap 50
    // × 50 = 2500.
    return w > 0 && h > 0 ? w * h : 0;
}

// How far apart two rectangles lie, squared; 0 when they touch or overlap.
qint64 GapSquared(const TRect& a, const TRect& b) {
    // Per axis the positive one of the two gaps is taken, or 0 when the ranges overlap.
    const qint64 dx = std::max<qint64>({0, qint64(b.Left) - a.Right, qint64(a.Left) - b.Right});
    const qint64 dy = std::max<qint64>({0, qint64(b.Top) - a.Bottom, qint64(a.Top) - b.Bottom});
    return dx * dx + dy * dy;
}

} // namespace

TRect FitRectToMonitor(const TRect& window, const TRect& monitor, bool centre) {
    const int w = window.Width();
    const int h = window.Height();
    int left = window.Left;
    int top = window.Top;
    bool moved = false;
    if (window.Right > monitor.Right || window.Left < monitor.Left) {
        // The window is aligned to the right edge even when it stuck out on the left: a 300-wide
        // window at 100 on a 0…300 monitor gets left 0.
        left = monitor.Right - w;
        moved = true;
    }
    if (window.Bottom > monitor.Bottom || window.Top < monitor.Top) {
        top = monitor.Bottom - h;
        moved = true;
    }
    if (moved && centre) {
        left = monitor.Left + monitor.Width() / 2 - w / 2;
        top = monitor.Top + monitor.Height() / 2 - h / 2;
    }
    return {left, top, left + w, top + h};
}

TRect FitRectToScreen(const TRect& window, int screenWidth, int screenHeight, bool centre) {
    return FitRectToMonitor(window, {0, 0, screenWidth, screenHeight}, centre);
}

QList<QRect> MonitorRects() {
    QList<QRect> rects;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        rects << primary->geometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            rects << screen->geometry();
    return rects;
}

TRect MonitorOfWindow(const TRect& window, const QList<QRect>& monitors) {
    TRect best;
    qint64 bestOverlap = 0;
    for (const QRect& m : monitors) {
        const qint64 o = Overlap(window, FromQRect(m));
        // Strictly greater, so on a tie the earlier monitor, the primary, is kept.
        if (o > bestOverlap) {
            bestOverlap = o;
            best = FromQRect(m);
        }
    }
    if (bestOverlap > 0)
        return best;
    // No monitor overlaps, so the closest one by squared gap is chosen.
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect& m : monitors) {
        const qint64 gap = GapSquared(window, FromQRect(m));
        if (gap < nearest) {
            nearest = gap;
            best = FromQRect(m);
        }
    }
    return best;
}

QSize LargestFormSize(int screenWidth, int screenHeight) {
    // A 3000 × 2000 screen gives 1280 × 1024, an 800 × 600 screen gives 800 × 600, and a 500 × 400
    // screen gives 640 × 480.
    return QSize(1280, 1024)
        .boundedTo(QSize(screenWidth, screenHeight))
        .expandedTo(SmallestFormSize);
}
