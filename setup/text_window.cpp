#include "setup/text_window.h"

#include <new>

// clang-format off
const std::array<ColorScheme, colorSchemeCount> colorSchemes = {{
    // 1, 2    3, 4    5, 6    7, 8    9, 10   11, 12  13, 14
    {7, 15,   7, 15,  7, 1,   7, 1,   7, 8,   10, 14, 10, 8},
    {1, 7,    1, 7,   1, 14,  1, 15,  1, 8,   2, 15,  2, 8},
    {3, 1,    3, 1,   3, 14,  3, 15,  3, 8,   4, 14,  4, 7},
    {1, 7,    1, 7,   1, 14,  7, 0,   1, 10,  3, 14,  3, 15},
    {4, 15,   4, 15,  4, 14,  2, 14,  0, 0,   0, 0,   0, 0},
    {3, 1,    3, 1,   3, 14,  7, 0,   0, 0,   1, 14,  4, 14},
}};

const std::array<FrameStyle, frameStyleCount> frameStyles = {{
    // corners TL, BL, TR, BR; horizontal, vertical; junctions; close box; fill
    {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA, 0xCC, 0xB9, '[', 0xFE, ']', ' '}, // double
    {0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4, '<', 0xEC, '>', ' '}, // single
    {0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xB3, 0xC6, 0xB5, '[', 0x0F, ']', ' '}, // double across
    {0xD6, 0xD3, 0xB7, 0xBD, 0xC4, 0xBA, 0xC7, 0xB6, '{', '*', '}', ' '},  // double down
}};
// clang-format on

int64_t injectedWindowMemoryLimit = -1;

namespace {

// The frame character at one position, as a one-character text.
std::string Frame(int style, int position) {
    return std::string(1, static_cast<char>(FrameChar(style, position)));
}

bool SaveAreaFits(size_t bytes, std::vector<TextCell>& cells, size_t cellCount) {
    if (injectedWindowMemoryLimit >= 0 && static_cast<int64_t>(bytes) > injectedWindowMemoryLimit) {
        return false;
    }
    try {
        cells.reserve(cellCount);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

uint8_t SchemeSlot(int scheme, int slot) {
    return colorSchemes[static_cast<size_t>(scheme)][static_cast<size_t>(slot - 1)];
}

void UseSchemeColors(int scheme, int backgroundSlot, int foregroundSlot) {
    SetBackground(SchemeSlot(scheme, backgroundSlot));
    SetForeground(SchemeSlot(scheme, foregroundSlot));
}

uint8_t FrameChar(int style, int position) {
    return frameStyles[static_cast<size_t>(style)][static_cast<size_t>(position - 1)];
}

int OpenTextWindow(int column, int row, int width, int height, int frameStyle, int scheme,
                   bool closeBox, bool shadow, std::string_view title, TextWindow& saveArea) {
    const bool withTitle = !title.empty();
    const int totalWidth = width + 2 + (shadow ? 1 : 0);
    const int totalHeight = height + 2 + (withTitle ? 2 : 0) + (shadow ? 1 : 0);

    // A window that starts left of or above the screen does not fit it either.
    if (column < 1 || row < 1 || width < 0 || height < 0 ||
        column + totalWidth > screenColumns + 1 || row + totalHeight > screenRows + 1) {
        return windowOffScreen;
    }
    if (frameStyle < 0 || frameStyle >= frameStyleCount) {
        return windowBadFrameStyle;
    }
    if (scheme < 0 || scheme >= colorSchemeCount) {
        return windowBadScheme;
    }
    if (static_cast<int>(title.size()) > width) {
        return windowTitleTooLong;
    }
    const size_t cellCount = static_cast<size_t>(totalWidth * totalHeight);
    std::vector<TextCell> cells;
    if (!SaveAreaFits(4 + 2 * cellCount, cells, cellCount)) {
        return windowNoMemory;
    }

    for (int i = 0; i < totalHeight; ++i) {
        for (int j = 0; j < totalWidth; ++j) {
            cells.push_back(CellAt(column + j, row + i));
        }
    }
    saveArea = TextWindow{static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                          static_cast<uint8_t>(totalWidth), static_cast<uint8_t>(totalHeight),
                          std::move(cells)};

    UseSchemeColors(scheme, 1, 2);
    std::string top = Frame(frameStyle, 1);
    // The close box takes three cells of the top line; a narrower window goes without it, so the
    // line never runs past its corner.
    if (closeBox && width >= 3) {
        top += Frame(frameStyle, 9) + Frame(frameStyle, 10) + Frame(frameStyle, 11);
        top += RepeatChar(FrameChar(frameStyle, 5), width - 3);
    } else {
        top += RepeatChar(FrameChar(frameStyle, 5), width);
    }
    top += Frame(frameStyle, 3);
    WriteAt(column, row, top);

    const int innerRows = height + (withTitle ? 2 : 0);
    for (int r = 1; r <= innerRows; ++r) {
        UseSchemeColors(scheme, 1, 2);
        WriteAt(column, row + r, Frame(frameStyle, 6));
        UseSchemeColors(scheme, 3, 4);
        WriteAt(column + 1, row + r, RepeatChar(FrameChar(frameStyle, 12), width));
        UseSchemeColors(scheme, 1, 2);
        WriteAt(column + width + 1, row + r, Frame(frameStyle, 6));
    }

    // The bottom-right corner goes straight into its cell: written through the cursor into the
    // last cell of the screen it would scroll the screen.
    const int bottom = row + innerRows + 1;
    UseSchemeColors(scheme, 1, 2);
    WriteAt(column, bottom, Frame(frameStyle, 2) + RepeatChar(FrameChar(frameStyle, 5), width));
    PutCell(column + width + 1, bottom, FrameChar(frameStyle, 4),
            static_cast<uint8_t>(16 * SchemeSlot(scheme, 1) + SchemeSlot(scheme, 2)));

    if (withTitle) {
        UseSchemeColors(scheme, 5, 6);
        WriteAt(column + 1, row + 1, RepeatChar(FrameChar(frameStyle, 12), width));
        WriteAt(column + (width - static_cast<int>(title.size())) / 2 + 1, row + 1, title);
        UseSchemeColors(scheme, 1, 2);
        WriteAt(column, row + 2,
                Frame(frameStyle, 7) + RepeatChar(FrameChar(frameStyle, 5), width) +
                    Frame(frameStyle, 8));
    }

    if (shadow) {
        for (int r = row + 1; r <= row + totalHeight - 1; ++r) {
            ShadowCell(column + width + 2, r);
        }
        for (int c = column + 1; c <= column + totalWidth - 2; ++c) {
            ShadowCell(c, row + totalHeight - 1);
        }
    }
    return windowFits;
}

void CloseTextWindow(TextWindow& saveArea) {
    size_t next = 0;
    for (int i = 0; i < saveArea.totalHeight; ++i) {
        for (int j = 0; j < saveArea.totalWidth && next < saveArea.savedCells.size(); ++j) {
            CellAt(saveArea.column + j, saveArea.row + i) = saveArea.savedCells[next++];
        }
    }
    saveArea = TextWindow{};
}
