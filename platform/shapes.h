// Shape stepping shared by screen pixels, preview pixels and grid cells: each algorithm is
// written once and hands its points or spans to a callback.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

// The straight line from (x1, y1) to (x2, y2), both ends included, each point once.
// A Bresenham variant whose start error is -dx/2 rounded with halves away from zero.
template <class Plot> void TraceLine(int x1, int y1, int x2, int y2, Plot&& plot) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    int err = -((dx + 1) / 2);
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    int x = x1;
    int y = y1;
    plot(x, y);
    while (x != x2 || y != y2) {
        if (err < 0) {
            x += sx;
            err += dy;
        }
        if (err >= 0 && y != y2) {
            y += sy;
            err -= dx;
        }
        plot(x, y);
    }
}

// A rectangle's outline as four lines, from (x1, y1) along the top, down the right, back along
// the bottom and up the left; each corner comes twice.
template <class Plot> void TraceBox(int x1, int y1, int x2, int y2, Plot&& plot) {
    TraceLine(x1, y1, x2, y1, plot);
    TraceLine(x2, y1, x2, y2, plot);
    TraceLine(x2, y2, x1, y2, plot);
    TraceLine(x1, y2, x1, y1, plot);
}

// sqrt(r^2 - i^2) rounded to the nearest whole number (an exact half cannot occur).
inline int64_t CircleHalfWidth(int64_t r, int64_t i) {
    return std::llround(std::sqrt(static_cast<double>(r * r - i * i)));
}

// How far each of the two circle passes runs: r minus r div 4, a little past the diagonal.
inline int64_t CirclePassLength(int64_t r) {
    return r - (r >> 2);
}

// The circle outline of radius |r| in two overlapping passes, one near the horizontal axis and
// one near the vertical axis; points near the diagonals and on the axes come more than once.
template <class Plot> void TraceCircle(int64_t cx, int64_t cy, int64_t r, Plot&& plot) {
    r = r < 0 ? -r : r;
    const int64_t n = CirclePassLength(r);
    for (int64_t i = 0; i <= n; ++i) {
        const int64_t j = CircleHalfWidth(r, i);
        plot(cx + j, cy + i);
        plot(cx - j, cy + i);
        plot(cx + j, cy - i);
        plot(cx - j, cy - i);
    }
    for (int64_t i = 0; i <= n; ++i) {
        const int64_t j = CircleHalfWidth(r, i);
        plot(cx + i, cy + j);
        plot(cx - i, cy + j);
        plot(cx + i, cy - j);
        plot(cx - i, cy - j);
    }
}

// The horizontal spans of a filled circle of radius |r|, by the same two passes:
// span(rowOffset, halfWidth, lower) for the row below the centre first, then the row above.
template <class Span> void TraceDiscSpans(int64_t r, Span&& span) {
    r = r < 0 ? -r : r;
    const int64_t n = CirclePassLength(r);
    for (int64_t i = 0; i <= n; ++i) {
        const int64_t j = CircleHalfWidth(r, i);
        span(i, j, true);
        span(-i, j, false);
    }
    for (int64_t i = 0; i <= n; ++i) {
        const int64_t j = CircleHalfWidth(r, i);
        span(j, i, true);
        span(-j, i, false);
    }
}
