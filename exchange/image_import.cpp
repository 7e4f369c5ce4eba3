#include "exchange/image_import.h"

#include <cstring>
#include <unordered_map>

#include "exchange/colour_reduction.h"
#include "exchange/decoded_pictures.h"
#include "exchange/palette_mapping.h"

namespace {

// Which picture and which cell of its kept pixels frame n comes from.
struct CellGrid {
    int columns = 1;
    int cellsPerPicture = 1; // frames each picture gives: every cell of its crop
    int frameWidth = 0;
    int frameHeight = 0;
    int keptWidth = 0; // of a picture's kept pixels

    explicit CellGrid(const DecodedPictures& pictures)
        : columns(pictures.layout.across.cells), cellsPerPicture(pictures.layout.cellsPerPicture),
          frameWidth(pictures.layout.across.frame), frameHeight(pictures.layout.down.frame),
          keptWidth(pictures.width) {}

    int CellOf(int x, int y) const {
        return (y / frameHeight) * columns + x / frameWidth;
    }

    // The first count frames, cut from the pictures' kept pixels, one after another.
    template <typename Pixel>
    std::vector<Pixel> Cut(const std::vector<std::vector<Pixel>>& pictures, int count) const {
        std::vector<Pixel> frames(static_cast<size_t>(frameWidth) * frameHeight * count);
        Pixel* out = frames.data();
        for (int n = 0; n < count; ++n) {
            const std::vector<Pixel>& picture = pictures[static_cast<size_t>(n / cellsPerPicture)];
            const int cell = n % cellsPerPicture;
            const int left = (cell % columns) * frameWidth;
            const int top = (cell / columns) * frameHeight;
            for (int y = 0; y < frameHeight; ++y) {
                std::memcpy(out, &picture[static_cast<size_t>(top + y) * keptWidth + left],
                            sizeof(Pixel) * static_cast<size_t>(frameWidth));
                out += frameWidth;
            }
        }
        return frames;
    }
};

// The colours of a true-colour file's kept frames, counted: how many opaque ones, and whether
// any pixel is fully transparent.
struct ColourCount {
    size_t opaque = 0;
    bool anyTransparent = false;

    size_t Entries() const {
        return opaque + (anyTransparent ? 1 : 0);
    }
};

// Visits the pixels of the kept frames in each picture, row by row, as (picture, pixel).
template <typename Visit>
void ForEachKept(const DecodedPictures& pictures, const CellGrid& grid, int kept, Visit visit) {
    for (size_t n = 0; n < pictures.colours.size(); ++n) {
        const int keptHere = kept - static_cast<int>(n) * grid.cellsPerPicture;
        for (int y = 0; y < pictures.height; ++y) {
            for (int x = 0; x < pictures.width; ++x) {
                if (grid.CellOf(x, y) < keptHere) {
                    visit(n, static_cast<size_t>(y) * pictures.width + x);
                }
            }
        }
    }
}

ColourCount CountColours(const DecodedPictures& pictures, const CellGrid& grid, int kept) {
    ColourCount count;
    std::vector<uint64_t> seen(size_t{1} << 18); // one bit for each 24-bit colour
    ForEachKept(pictures, grid, kept, [&](size_t n, size_t p) {
        const uint32_t colour = pictures.colours[n][p];
        if (colour == transparentColour) {
            count.anyTransparent = true;
        } else if (!(seen[colour >> 6] >> (colour & 63) & 1)) {
            seen[colour >> 6] |= uint64_t{1} << (colour & 63);
            ++count.opaque;
        }
    });
    return count;
}

// Numbers the colours of a true-colour file's kept pixels: the transparent index for full
// transparency when there is any, then the colours in order of first appearance, row by row,
// from index 0 up, passing over the transparent index. The pictures become indices.
void NumberColours(DecodedPictures& pictures, const CellGrid& grid, int kept,
                   const ColourCount& count, uint8_t transparent, PaletteBytes& palette) {
    std::unordered_map<uint32_t, uint8_t> numbers;
    if (count.anyTransparent) {
        numbers[transparentColour] = transparent; // its palette entry stays (0, 0, 0)
    }
    int next = 0;
    palette.fill(0);
    pictures.indices.assign(pictures.colours.size(), {});
    for (size_t n = 0; n < pictures.indices.size(); ++n) {
        pictures.indices[n].assign(pictures.colours[n].size(), 0);
    }
    ForEachKept(pictures, grid, kept, [&](size_t n, size_t p) {
        const uint32_t colour = pictures.colours[n][p];
        const auto [at, added] = numbers.try_emplace(colour, static_cast<uint8_t>(next));
        if (added) {
            if (count.anyTransparent && next == transparent) {
                at->second = static_cast<uint8_t>(++next);
            }
            palette[3 * next] = NarrowColour(static_cast<uint8_t>(colour >> 16));
            palette[3 * next + 1] = NarrowColour(static_cast<uint8_t>(colour >> 8));
            palette[3 * next + 2] = NarrowColour(static_cast<uint8_t>(colour));
            ++next;
        }
        pictures.indices[n][p] = at->second;
    });
}

// Makes the kept frames of a true-colour file (or of any file when a palette or a number of
// colours is given) palette indices: mapped to the given palette, numbered when they are few
// enough, else reduced. False with problem set when there are too many and no reduction was
// asked for, or the reduction failed.
bool IndexColours(DecodedPictures& pictures, const CellGrid& grid, int kept,
                  const ImportOptions& options, SpriteImage& image, std::string& problem) {
    const auto transparent = static_cast<uint8_t>(options.transparent);
    if (options.palette) {
        image.palette = *options.palette;
        image.pixels = MapToPalette(grid.Cut(pictures.colours, kept), image.palette, transparent);
        return true;
    }
    const ColourCount count = CountColours(pictures, grid, kept);
    const size_t limit = options.colours > 0 ? static_cast<size_t>(options.colours) : 256;
    if (count.Entries() <= limit) {
        NumberColours(pictures, grid, kept, count, transparent, image.palette);
        image.pixels = grid.Cut(pictures.indices, kept);
        return true;
    }
    if (options.colours == 0) {
        problem = "too many colours (" + std::to_string(count.Entries()) +
                  (count.anyTransparent ? " with transparent" : "") +
                  ", at most 256: --colours or --palette takes more)";
        return false;
    }
    ReductionRequest request;
    request.width = grid.frameWidth;
    request.height = grid.frameHeight;
    request.maxColours = options.colours;
    request.transparent = options.transparent;
    request.dither = options.dither;
    return ReduceColours(grid.Cut(pictures.colours, kept), request, image.pixels, image.palette,
                         problem);
}

} // namespace

bool ImportImage(const uint8_t* bytes, size_t size, const ImportOptions& options,
                 SpriteImage& image, std::string& problem) {
    PictureRules rules;
    rules.cut = options.cut;
    // One frame past the limit is kept so that too many frames are seen as such.
    rules.framesWanted = options.count > 0 ? options.count : importFrameLimit + 1;
    rules.asColours = options.palette.has_value() || options.colours > 0;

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

    const CellGrid grid(pictures);
    const int64_t total = int64_t{pictures.pictureCount} * grid.cellsPerPicture;
    if (options.count > total) {
        problem = "holds only " + std::to_string(total) + " frames";
        return false;
    }
    if (options.count == 0 && total > importFrameLimit) {
        problem = "too many frames (" + std::to_string(total) + ", at most 999)";
        return false;
    }
    const int kept = options.count > 0 ? options.count : static_cast<int>(total);

    image.width = grid.frameWidth;
    image.height = grid.frameHeight;
    image.frameCount = kept;
    if (!pictures.indexed) {
        return IndexColours(pictures, grid, kept, options, image, problem);
    }
    for (size_t i = 0; i < image.palette.size(); ++i) {
        image.palette[i] = NarrowColour(pictures.colourTable[i]);
    }
    image.pixels = grid.Cut(pictures.indices, kept);
    return true;
}
