// GIF pictures read with giflib: every image composed over the ones before it as a viewer shows
// them. A file whose images all use the global colour table keeps its indices; one with local
// colour tables becomes colours.
#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <unordered_set>

#include "exchange/decoded_pictures.h"

namespace {

struct GifInput {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
};

// A read is granted whole or not at all: giflib then stops at once on a record that claims more
// bytes than the file has left.
int ReadGifBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<GifInput*>(gif->UserData);
    if (length <= 0 || static_cast<size_t>(length) > input->size - input->at) {
        return 0;
    }
    std::memcpy(out, input->bytes + input->at, static_cast<size_t>(length));
    input->at += static_cast<size_t>(length);
    return length;
}

// The pixels decoded from one file, all its kept images together. LZW packs a run of one colour
// into a few bits per thousand pixels, so a small file could otherwise claim billions; a larger
// file may decode proportionally more.
int64_t DecodeBudget(size_t fileSize) {
    return std::max(int64_t{1} << 25, int64_t{32} * static_cast<int64_t>(fileSize));
}

std::string GifProblem(int error) {
    switch (error) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
        return "damaged GIF file (the file ends early)";
    case D_GIF_ERR_NOT_GIF_FILE:
        return "not a GIF file";
    default: {
        const char* text = GifErrorString(error);
        return "damaged GIF file (" + std::string(text != nullptr ? text : "unknown error") + ")";
    }
    }
}

// Reads the data sub-blocks after a record's first one, up to its terminator, with next
// (DGifGetExtensionNext or DGifGetCodeNext); what they hold is passed over.
bool PassBlocks(GifFileType* gif, GifByteType* first, int (*next)(GifFileType*, GifByteType**),
                std::string& problem) {
    for (GifByteType* block = first; block != nullptr;) {
        if (next(gif, &block) == GIF_ERROR) {
            problem = GifProblem(gif->Error);
            return false;
        }
    }
    return true;
}

// A composed pixel: 0 where nothing is painted, else the colour table (0 global, n local table
// of image n) and the index in it.
using PixelRef = uint32_t;
constexpr PixelRef painted = 1u << 31;

PixelRef MakeRef(uint32_t table, uint8_t index) {
    return painted | table << 8 | index;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Holds(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// Reads the images one by one and composes them. Composing is done on the kept pixels only:
// what a viewer shows at one pixel depends on nothing but the images' pixels there and the
// rectangles they clear, so the pixels no frame takes need not be held at all.
class GifComposer {
  public:
    GifComposer(GifFileType* gif, const PictureLayout& layout, int64_t budget,
                DecodedPictures& pictures)
        : gif(gif), layout(layout), budget(budget), pictures(pictures),
          sourceX(layout.across.Sources()), sourceY(layout.down.Sources()) {
        canvas.assign(sourceX.size() * sourceY.size(), 0);
        tables.emplace_back();
        if (gif->SColorMap != nullptr) {
            tables[0].assign(gif->SColorMap->Colors,
                             gif->SColorMap->Colors + gif->SColorMap->ColorCount);
        }
    }

    // Reads every record up to the trailer. False with problem set on a damaged file.
    bool ReadAll(std::string& problem) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        while (type != TERMINATE_RECORD_TYPE) {
            if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
                problem = GifProblem(gif->Error);
                return false;
            }
            bool good = true;
            switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                good = ReadImage(problem);
                break;
            case EXTENSION_RECORD_TYPE:
                good = ReadExtension(problem);
                break;
            case TERMINATE_RECORD_TYPE:
                break;
            default:
                problem = "damaged GIF file (unknown record)";
                good = false;
                break;
            }
            if (!good) {
                return false;
            }
        }
        if (pictures.pictureCount == 0) {
            problem = "GIF file without images";
            return false;
        }
        return true;
    }

    // Turns the kept pictures into indices or colours. False when their colour tables hold more
    // than 256 colours and colours were not asked for.
    bool Finish(bool asColours, std::string& problem) {
        pictures.indexed = !usedLocalTable && !asColours;
        if (pictures.indexed) {
            for (size_t i = 0; i < tables[0].size() && i < 256; ++i) {
                pictures.colourTable[3 * i] = tables[0][i].Red;
                pictures.colourTable[3 * i + 1] = tables[0][i].Green;
                pictures.colourTable[3 * i + 2] = tables[0][i].Blue;
            }
            for (size_t n = 0; n < kept.size(); ++n) {
                auto& out = pictures.indices.emplace_back(kept[n].size());
                for (size_t p = 0; p < out.size(); ++p) {
                    out[p] = kept[n][p] & painted ? static_cast<uint8_t>(kept[n][p] & 0xFF)
                                                  : keptFill[n];
                }
            }
            return true;
        }
        if (!asColours) {
            std::unordered_set<uint32_t> distinct;
            for (const uint32_t table : usedTables) {
                for (const GifColorType& c : tables[table]) {
                    distinct.insert(ColourOf(c));
                }
            }
            if (distinct.size() > 256) {
                problem = "too many colours (the colour tables hold " +
                          std::to_string(distinct.size()) +
                          ", at most 256: --colours or --palette takes more)";
                return false;
            }
        }
        for (const std::vector<PixelRef>& picture : kept) {
            auto& out = pictures.colours.emplace_back(picture.size());
            for (size_t p = 0; p < out.size(); ++p) {
                out[p] = ColourOfRef(picture[p]);
            }
        }
        return true;
    }

  private:
    static uint32_t ColourOf(const GifColorType& c) {
        return static_cast<uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
    }

    // An index past the end of its table shows black.
    uint32_t ColourOfRef(PixelRef ref) const {
        if (!(ref & painted)) {
            return transparentColour;
        }
        const std::vector<GifColorType>& table = tables[(ref & ~painted) >> 8];
        const size_t index = ref & 0xFF;
        return index < table.size() ? ColourOf(table[index]) : 0;
    }

    bool ReadExtension(std::string& problem) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            problem = GifProblem(gif->Error);
            return false;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
            DGifExtensionToGCB(block[0], block + 1, &control);
        }
        return PassBlocks(gif, block, DGifGetExtensionNext, problem);
    }

    // An image after the wanted ones is only counted: its compressed blocks are passed over
    // without decoding them.
    bool SkipImage(std::string& problem) {
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) {
            problem = GifProblem(gif->Error);
            return false;
        }
        return PassBlocks(gif, block, DGifGetCodeNext, problem);
    }

    bool ReadImage(std::string& problem) {
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            problem = GifProblem(gif->Error);
            return false;
        }
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0) {
            problem = "damaged GIF file (an image without pixels)";
            return false;
        }
        ++pictures.pictureCount;
        if (static_cast<int>(kept.size()) >= layout.picturesWanted) {
            control = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
            return SkipImage(problem);
        }
        decoded += int64_t{desc.Width} * desc.Height;
        if (decoded > budget) {
            problem = "GIF images too large to decode (more than " + std::to_string(budget) +
                      " pixels in all; --count keeps fewer frames)";
            return false;
        }
        uint32_t table = 0;
        if (desc.ColorMap != nullptr) {
            table = static_cast<uint32_t>(tables.size());
            tables.emplace_back(desc.ColorMap->Colors,
                                desc.ColorMap->Colors + desc.ColorMap->ColorCount);
            usedLocalTable = true;
        }
        DisposePrevious();
        if (control.DisposalMode == DISPOSE_PREVIOUS) {
            saved = canvas;
        }
        // The kept columns this image covers, and where each lies in its rows.
        columns.clear();
        for (size_t k = 0; k < sourceX.size(); ++k) {
            if (sourceX[k] >= desc.Left && sourceX[k] - desc.Left < desc.Width) {
                columns.push_back({static_cast<int>(k), sourceX[k] - desc.Left});
            }
        }

        // Interlaced images send rows 0, 8, 16 ..., then 4, 12 ..., then 2, 6 ..., then 1, 3 ...
        static const int starts[] = {0, 4, 2, 1};
        static const int steps[] = {8, 8, 4, 2};
        const int passes = desc.Interlace ? 4 : 1;
        row.resize(static_cast<size_t>(desc.Width));
        bool drewAny = false;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = desc.Interlace ? starts[pass] : 0;
            const int step = desc.Interlace ? steps[pass] : 1;
            for (int y = start; y < desc.Height; y += step) {
                if (DGifGetLine(gif, row.data(), desc.Width) == GIF_ERROR) {
                    problem = GifProblem(gif->Error);
                    return false;
                }
                drewAny = DrawRow(desc.Top + y, table) || drewAny;
            }
        }
        if (drewAny) {
            usedTables.insert(table);
        }
        kept.push_back(canvas);
        keptFill.push_back(
            control.TransparentColor >= 0 ? static_cast<uint8_t>(control.TransparentColor) : 0);
        previousDisposal = control.DisposalMode;
        previousRect = Clipped(desc);
        control = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
        return true;
    }

    // Draws the kept pixels of one row of the image, at screenY on the screen; its transparent
    // index leaves the canvas as it is.
    bool DrawRow(int screenY, uint32_t table) {
        const int keptY = screenY < gif->SHeight ? layout.down.KeptIndex(screenY) : -1;
        if (keptY < 0) {
            return false;
        }
        PixelRef* out = &canvas[static_cast<size_t>(keptY) * sourceX.size()];
        bool drew = false;
        for (const KeptColumn& column : columns) {
            const GifPixelType index = row[static_cast<size_t>(column.inRow)];
            if (index == control.TransparentColor) {
                continue;
            }
            out[column.kept] = MakeRef(table, index);
            drew = true;
        }
        return drew;
    }

    Rect Clipped(const GifImageDesc& desc) const {
        const int left = std::clamp(desc.Left, 0, gif->SWidth);
        const int top = std::clamp(desc.Top, 0, gif->SHeight);
        const int right = std::clamp(desc.Left + desc.Width, 0, gif->SWidth);
        const int bottom = std::clamp(desc.Top + desc.Height, 0, gif->SHeight);
        return {left, top, right - left, bottom - top};
    }

    // What the previous image asked to happen once it had been shown.
    void DisposePrevious() {
        if (previousDisposal == DISPOSE_BACKGROUND) {
            for (size_t ky = 0; ky < sourceY.size(); ++ky) {
                for (size_t kx = 0; kx < sourceX.size(); ++kx) {
                    if (previousRect.Holds(sourceX[kx], sourceY[ky])) {
                        canvas[ky * sourceX.size() + kx] = 0;
                    }
                }
            }
        } else if (previousDisposal == DISPOSE_PREVIOUS && !saved.empty()) {
            canvas = saved;
        }
    }

    struct KeptColumn {
        int kept;  // the column among the kept ones
        int inRow; // the pixel of the image's row that lands there
    };

    GifFileType* gif;
    const PictureLayout& layout;
    const int64_t budget;
    int64_t decoded = 0;
    DecodedPictures& pictures;
    std::vector<int> sourceX; // the screen column of each kept column
    std::vector<int> sourceY;
    std::vector<PixelRef> canvas; // the kept pixels of the screen
    std::vector<PixelRef> saved;  // the canvas before an image that restores it afterwards
    std::vector<std::vector<GifColorType>> tables;
    std::unordered_set<uint32_t> usedTables;
    bool usedLocalTable = false;
    std::vector<std::vector<PixelRef>> kept;
    std::vector<uint8_t> keptFill; // what unpainted pixels of each kept picture become
    GraphicsControlBlock control{0, false, 0, NO_TRANSPARENT_COLOR};
    int previousDisposal = DISPOSAL_UNSPECIFIED;
    Rect previousRect;
    std::vector<GifPixelType> row;
    std::vector<KeptColumn> columns; // of the image being read
};

} // namespace

bool DecodeGif(const uint8_t* bytes, size_t size, const PictureRules& rules,
               DecodedPictures& pictures, std::string& problem) {
    pictures = DecodedPictures{};
    if (size < 6 ||
        (std::memcmp(bytes, "GIF87a", 6) != 0 && std::memcmp(bytes, "GIF89a", 6) != 0)) {
        problem = "not a GIF file";
        return false;
    }
    GifInput input{bytes, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadGifBytes, &error);
    if (gif == nullptr) {
        problem = GifProblem(error);
        return false;
    }
    bool good = gif->SWidth > 0 && gif->SHeight > 0;
    if (!good) {
        problem = "damaged GIF file (no picture size)";
    }
    good = good && PlanLayout(rules, gif->SWidth, gif->SHeight, pictures.layout, problem);
    if (good) {
        GifComposer composer(gif, pictures.layout, DecodeBudget(size), pictures);
        good = composer.ReadAll(problem) && composer.Finish(rules.asColours, problem);
    }
    DGifCloseFile(gif, &error);
    return good;
}
