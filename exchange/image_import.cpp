#include "exchange/image_import.h"

#include <cstring>
#include <unordered_map>

#include "exchange/decoded_pictures.h"

namespace {

std::string SizeText(int64_t width, int64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Which picture and which cell of it frame n comes from, and whether a pixel is in a kept cell.
struct CellGrid {
    int columns = 1;
    int cells = 1;
    int cellWidth = 0;
    int cellHeight = 0;

    int CellOf(int x, int y) const {
        return (y / cellHeight) * columns + x / cellWidth;
    }
};

// Numbers the colours of a true-colour file's kept pixels: index 0 for full transparency when
// there is any, then the colours in order of first appearance, row by row. False with problem
// set when they need more than 256 entries.
bool NumberColours(const DecodedPictures& pictures, const CellGrid& grid, int kept,
                   std::vector<std::vector<uint8_t>>& indices, PaletteBytes& palette,
                   std::string& problem) {
    const auto forEachKept = [&](auto visit) {
        for (size_t n = 0; n < pictures.colours.size(); ++n) {
            const int keptHere = kept - static_cast<int>(n) * grid.cells;
            for (int y = 0; y < pictures.height; ++y) {
                for (int x = 0; x < pictures.width; ++x) {
                    if (grid.CellOf(x, y) < keptHere) {
                        visit(n, static_cast<size_t>(y) * pictures.width + x);
                    }
                }
            }
        }
    };
    // Counted first, so that a file of too many colours is named with their number, and so that
    // index 0 is known to be taken before the numbering starts.
    bool anyTransparent = false;
    std::vector<uint64_t> seen(size_t{1} << 18); // one bit for each 24-bit colour
    size_t opaque = 0;
    forEachKept([&](size_t n, size_t p) {
        const uint32_t colour = pictures.colours[n][p];
        if (colour == transparentColour) {
            anyTransparent = true;
        } else if (!(seen[colour >> 6] >> (colour & 63) & 1)) {
            seen[colour >> 6] |= uint64_t{1} << (colour & 63);
            ++opaque;
        }
    });
    const size_t needed = opaque + (anyTransparent ? 1 : 0);
    if (needed > 256) {
        problem = "too many colours (" + std::to_string(needed) +
                  (anyTransparent ? " with transparent" : "") + ", at most 256)";
        return false;
    }

    std::unordered_map<uint32_t, uint8_t> numbers;
    if (anyTransparent) {
        numbers[transparentColour] = 0; // palette entry 0 stays (0, 0, 0)
    }
    palette.fill(0);
    indices.assign(pictures.colours.size(), {});
    for (size_t n = 0; n < indices.size(); ++n) {
        indices[n].assign(pictures.colours[n].size(), 0);
    }
    forEachKept([&](size_t n, size_t p) {
        const uint32_t colour = pictures.colours[n][p];
        const auto [at, added] = numbers.try_emplace(colour, static_cast<uint8_t>(numbers.size()));
        if (added) {
            palette[3 * at->second] = NarrowColour(static_cast<uint8_t>(colour >> 16));
            palette[3 * at->second + 1] = NarrowColour(static_cast<uint8_t>(colour >> 8));
            palette[3 * at->second + 2] = NarrowColour(static_cast<uint8_t>(colour));
        }
        indices[n][p] = at->second;
    });
    return true;
}

} // namespace

bool PictureRules::Check(int width, int height, std::string& problem) const {
    if (int64_t{width} * height > pictureAreaLimit) {
        problem = "image too large (" + SizeText(width, height) + ")";
        return false;
    }
    if (cellWidth == 0) {
        if (width > importSideLimit || height > importSideLimit) {
            problem = "frame too large (" + SizeText(width, height) + ", at most 60x60)";
            return false;
        }
        return true;
    }
    if (width % cellWidth != 0 || height % cellHeight != 0) {
        problem = "cells of " + SizeText(cellWidth, cellHeight) + " do not fit the " +
                  SizeText(width, height) + " image";
        return false;
    }
    return true;
}

int PictureRules::CellsPerPicture(int width, int height) const {
    return cellWidth == 0 ? 1 : (width / cellWidth) * (height / cellHeight);
}

int PictureRules::PicturesWanted(int width, int height) const {
    const int cells = CellsPerPicture(width, height);
    return (framesWanted + cells - 1) / cells;
}

bool ImportImage(const uint8_t* bytes, size_t size, const ImportOptions& options,
                 SpriteImage& image, std::string& problem) {
    PictureRules rules;
    rules.cellWidth = options.cellWidth;
    rules.cellHeight = options.cellHeight;
    // One frame past the limit is kept so that too many frames are seen as such.
    rules.framesWanted = options.count > 0 ? options.count : importFrameLimit + 1;

    DecodedPictures pictures;
    const bool png = size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool gif =
        size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0);
    if (!png && !gif) {
        problem = "unknown format (not a PNG or GIF file)";
        return false;
    }
    if (!(png ? DecodePng : DecodeGif)(bytes, size, rules, pictures, problem)) {
        return false;
    }

    CellGrid grid;
    grid.cellWidth = options.cellWidth > 0 ? options.cellWidth : pictures.width;
    grid.cellHeight = options.cellHeight > 0 ? options.cellHeight : pictures.height;
    grid.columns = pictures.width / grid.cellWidth;
    grid.cells = grid.columns * (pictures.height / grid.cellHeight);
    const int64_t total = int64_t{pictures.pictureCount} * grid.cells;
    if (options.count > total) {
        problem = "holds only " + std::to_string(total) + " frames";
        return false;
    }
    if (options.count == 0 && total > importFrameLimit) {
        problem = "too many frames (" + std::to_string(total) + ", at most 999)";
        return false;
    }
    const int kept = options.count > 0 ? options.count : static_cast<int>(total);

    std::vector<std::vector<uint8_t>> indices;
    if (pictures.indexed) {
        for (size_t i = 0; i < image.palette.size(); ++i) {
            image.palette[i] = NarrowColour(pictures.colourTable[i]);
        }
        indices = std::move(pictures.indices);
    } else if (!NumberColours(pictures, grid, kept, indices, image.palette, problem)) {
        return false;
    }

    image.width = grid.cellWidth;
    image.height = grid.cellHeight;
    image.frameCount = kept;
    image.pixels.resize(image.FrameSize() * kept);
    uint8_t* out = image.pixels.data();
    for (int n = 0; n < kept; ++n) {
        const std::vector<uint8_t>& picture = indices[static_cast<size_t>(n / grid.cells)];
        const int cell = n % grid.cells;
        const int left = (cell % grid.columns) * grid.cellWidth;
        const int top = (cell / grid.columns) * grid.cellHeight;
        for (int y = 0; y < grid.cellHeight; ++y) {
            std::memcpy(out, &picture[static_cast<size_t>(top + y) * pictures.width + left],
                        static_cast<size_t>(grid.cellWidth));
            out += grid.cellWidth;
        }
    }
    return true;
}
