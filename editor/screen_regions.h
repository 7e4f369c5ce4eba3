// The places on the main screen that answer the mouse, both ends inclusive.
#pragma once

struct ScreenRect {
    int x1, x2, y1, y2;
    constexpr bool Contains(int x, int y) const {
        return x >= x1 && x <= x2 && y >= y1 && y <= y2;
    }
};

constexpr ScreenRect paletteGridRegion{190, 228, 20, 178};
constexpr ScreenRect coordinateButtonRegion{30, 36, 188, 194};
// ">" and "<" side by side, right of the frame number; the speed rocker one band lower.
constexpr ScreenRect frameRockerRegion{255, 277, 104, 110};
constexpr ScreenRect playButtonRegion{280, 300, 104, 110};
constexpr ScreenRect speedRockerRegion{255, 277, 114, 120};
constexpr ScreenRect toolBarRegion{233, 311, 18, 33};
constexpr ScreenRect frameNumberRegion{239, 251, 104, 110};
constexpr ScreenRect menuPanelRegion{238, 301, 139, 188};
constexpr ScreenRect shiftArrowsRegion{305, 312, 41, 79};
constexpr ScreenRect cutButtonRegion{305, 311, 92, 96};
constexpr ScreenRect speedFieldRegion{239, 251, 114, 120};
constexpr ScreenRect previewRegion{240, 299, 40, 99};
// The message line's "OK".
constexpr ScreenRect messageOkRegion{293, 300, 126, 132};
