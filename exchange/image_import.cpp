#include "exchange/image_import.h"

#include <cstring>
#include <unordered_map>

#include "exchange/colour_reduction.h"
#include "exchange/decoded_pictures.h"
#include "exchange/palette_mapping.h"

namespace {

// The cell of a picture that its kept pixel (x, y) belongs to: the frame it goes into, counted
// from the picture's first.
int CellOf(const PictureLayout& layout, int x, int y) {
    return (y / layout.down.frame) * layout.across.cells + x / layout.across.frame;
}

// The first count frames, cut from the pictures' kept pixels, one after another: frame n is cell
// n % cellsPerPicture of picture n / cellsPerPicture.
template <typename Pixel>
std::vector<Pixel> Cut(const PictureLayout& layout, const std::vector<std::vector<Pixel>>& pictures,
                       int count) {
    const int frameWidth = layout.across.frame;
    const int frameHeight = layout.down.frame;
    const int keptWidth = layout.across.Length();
    std::vector<Pixel> frames(static_cast<size_t>(frameWidth) * frameHeight * count);
    Pixel* out = frames.data();
    for (int n = 0; n < count; ++n) {
        const std::vector<Pixel>& picture =
            pictures[static_cast<size_t>(n / layout.cellsPerPicture)];
        const int cell = n % layout.cellsPerPicture;
        const int left = (cell % layout.across.cells) * frameWidth;
        const int top = (cell / layout.across.cells) * frameHeight;
        for (int y = 0; y < frameHeight; ++y) {
            std::memcpy(out, &picture[static_cast<size_t>(top + y) * keptWidth + left],
                        sizeof(Pixel) * static_cast<size_t>(frameWidth));
            out += frameWidth;
        }
    }
    return frames;
}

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
template <typename Visit> void ForEachKept(const DecodedPictures& pictures, int kept, Visit visit) {
    const PictureLayout& layout = pictures.layout;
    const int width = layout.across.Length();
    const int height = layout.down.Length();
    for (size_t n = 0; n < pictures.colours.size(); ++n) {
        const int keptHere = kept - static_cast<int>(n) * layout.cellsPerPicture;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (CellOf(layout, x, y) < keptHere) {
                    visit(n, static_cast<size_t>(y) * width + x);
                }
            }
        }
    }
}

ColourCount CountColours(const DecodedPictures& pictures, int kept) {
    ColourCount count;
    std::vector<uint64_t> seen(size_t{1} << 18); // one bit for each 24-bit colour
    ForEachKept(pictures, kept, [&](size_t n, size_t p) {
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
void NumberColours(DecodedPictures& pictures, int kept, const ColourCount& count,
                   uint8_t transparent, PaletteBytes& palette) {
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
    ForEachKept(pictures, kept, [&](size_t n, size_t p) {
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
bool IndexColours(DecodedPictures& pictures, int kept, const ImportOptions& options,
                  SpriteImage& image, std::string& problem) {
    const PictureLayout& layout = pictures.layout;
    const auto transparent = static_cast<uint8_t>(options.transparent);
    if (options.palette) {
        image.palette = *options.palette;
        image.pixels =
            MapToPalette(Cut(layout, pictures.colours, kept), image.palette, transparent);
        return true;
    }
    const ColourCount count = CountColours(pictures, kept);
    const size_t limit = options.colours > 0 ? static_cast<size_t>(options.colours) : 256;
    if (count.Entries() <= limit) {
        NumberColours(pictures, kept, count, transparent, image.palette);
        image.pixels = Cut(layout, pictures.indices, kept);
        return true;
    }
    if (options.colours == 0) {
        problem = "too many colours (" + std::to_string(count.Entries()) +
                  (count.anyTransparent ? " with transparent" : "") +
                  ", at most 256: --colours or --palette takes more)";
        return false;
    }
    ReductionRequest request;
    request.width = layout.across.frame;
    request.height = layout.down.frame;
    request.maxColours = options.colours;
    request.transparent = options.transparent;
    request.dither = options.dither;
    return ReduceColours(Cut(layout, pictures.colours, kept), request, image.pixels, image.palette,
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

    const PictureLayout& layout = pictures.layout;
    const int64_t total = int64_t{pictures.pictureCount} * layout.cellsPerPicture;
    if (options.count > total) {
        problem = "holds only " + std::to_string(total) + " frames";
        return false;
    }
    if (options.count == 0 && total > importFrameLimit) {
        problem = "too many frames (" + std::to_string(total) + ", at most 999)";
        return false;
    }
    const int kept = options.count > 0 ? options.count : static_cast<int>(total);

    image.width = layout.across.frame;
    image.height = layout.down.frame;
    image.frameCount = kept;
    if (!pictures.indexed) {
        return IndexColours(pictures, kept, options, image, problem);
    }
    for (size_t i = 0; i < image.palette.size(); ++i) {
        image.palette[i] = NarrowColour(pictures.colourTable[i]);
    }
    image.pixels = Cut(layout, pictures.indices, kept);
    return true;
}
