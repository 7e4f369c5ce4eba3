// PNG pictures read with libpng: an indexed picture as its indices and colour table, any other as
// 8-bit colours with full transparency marked. Only the pixels the layout keeps are stored; the
// rows come one at a time, and the passes of an interlaced picture are placed by hand, so no
// buffer of the whole picture is ever needed.
#include <cstring>
#include <png.h>

#include "exchange/decoded_pictures.h"
#include "exchange/png_errors.h"

namespace {

// No side longer than this is read; the area limit comes first for all but the thinnest pictures.
constexpr png_uint_32 pngSideLimit = 1u << 20;
// The chunks libpng still reads into memory are PLTE and tRNS, both under 1 KB; anything it would
// allocate beyond this is an attack, not a picture.
constexpr png_alloc_size_t pngChunkMemoryLimit = 1 << 20;
constexpr png_uint_32 pngChunkCacheLimit = 32;

// What libpng's callbacks and the reading share. Its address goes to libpng, so after a long jump
// back out of libpng its contents are as the reading left them; the buffers live here for that
// reason, where the jump cannot skip their freeing.
struct PngReading {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
    PngError error;
    std::vector<uint8_t> row;
    std::vector<int> sourceX;  // the picture column of each kept column
    std::vector<uint8_t> rgba; // a true-colour picture's kept pixels, before they become colours
};

void OnPngRead(png_structp png, png_bytep out, size_t length) {
    auto* input = static_cast<PngReading*>(png_get_io_ptr(png));
    if (input->size - input->at < length) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, input->bytes + input->at, length);
    input->at += length;
}

uint32_t BigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// Walks the chunks up to IEND: each must fit in the bytes that follow it. Done before libpng
// sees the file, so that a length field claiming a gigabyte is refused at once instead of being
// allocated and waited for.
bool ChunksFitTheFile(const uint8_t* bytes, size_t size) {
    size_t at = 8;
    for (;;) {
        if (size - at < 12) {
            return false;
        }
        const uint32_t length = BigEndian32(bytes + at);
        if (length > size - at - 12) {
            return false;
        }
        const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += 12 + size_t{length};
        if (end) {
            return true;
        }
    }
}

// Reads every row of every pass and stores the kept pixels, pixelBytes each, into kept.
void ReadKeptPixels(png_structp png, png_infop info, const PictureLayout& layout, size_t pixelBytes,
                    PngReading& reading, std::vector<uint8_t>& kept) {
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    std::vector<uint8_t>& row = reading.row;
    reading.sourceX = layout.across.Sources();
    const std::vector<int>& sourceX = reading.sourceX;
    const int keptWidth = static_cast<int>(sourceX.size());
    row.resize(width * pixelBytes);
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const png_uint_32 passWidth = interlaced ? PNG_PASS_COLS(width, pass) : width;
        const png_uint_32 passHeight = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        if (passWidth == 0 || passHeight == 0) {
            continue; // libpng sends no rows for an empty pass
        }
        for (png_uint_32 r = 0; r < passHeight; ++r) {
            png_read_row(png, row.data(), nullptr);
            const int y = static_cast<int>(interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r);
            const int keptY = layout.down.KeptIndex(y);
            if (keptY < 0) {
                continue;
            }
            uint8_t* out = &kept[static_cast<size_t>(keptY) * keptWidth * pixelBytes];
            for (int k = 0; k < keptWidth; ++k) {
                png_uint_32 x = static_cast<png_uint_32>(sourceX[static_cast<size_t>(k)]);
                if (interlaced) {
                    const png_uint_32 first = PNG_PASS_START_COL(pass);
                    const png_uint_32 step = 1u << PNG_PASS_COL_SHIFT(pass);
                    if (x < first || (x - first) % step != 0) {
                        continue; // another pass brings this one
                    }
                    x = (x - first) / step;
                }
                std::memcpy(out + k * pixelBytes, &row[x * pixelBytes], pixelBytes);
            }
        }
    }
}

} // namespace

bool DecodePng(const uint8_t* bytes, size_t size, const PictureRules& rules,
               DecodedPictures& pictures, std::string& problem) {
    pictures = DecodedPictures{};
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        problem = "not a PNG file";
        return false;
    }
    if (!ChunksFitTheFile(bytes, size)) {
        problem = "damaged PNG file (the file ends early)";
        return false;
    }
    PngReading reading;
    reading.bytes = bytes;
    reading.size = size;
    std::string layoutProblem;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading.error, KeepPngError,
                                             IgnorePngWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        problem = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        problem = "damaged PNG file (" + std::string(reading.error.message) + ")";
        return false;
    }
    png_set_read_fn(png, &reading, OnPngRead);
    png_set_user_limits(png, pngSideLimit, pngSideLimit);
    png_set_chunk_malloc_max(png, pngChunkMemoryLimit);
    png_set_chunk_cache_max(png, pngChunkCacheLimit);
    // Text, colour profiles and the rest are passed over unread: none of them changes a pixel
    // here, and some of them are compressed.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!PlanLayout(rules, static_cast<int>(width), static_cast<int>(height), pictures.layout,
                    layoutProblem)) {
        png_destroy_read_struct(&png, &info, nullptr);
        problem = layoutProblem;
        return false;
    }
    pictures.pictureCount = 1;
    const size_t keptPixels =
        static_cast<size_t>(pictures.layout.across.Length()) * pictures.layout.down.Length();

    const int colourType = png_get_color_type(png, info);
    pictures.indexed = colourType == PNG_COLOR_TYPE_PALETTE && !rules.asColours;
    size_t pixelBytes = 1;
    if (pictures.indexed) {
        png_colorp table = nullptr;
        int entries = 0;
        png_get_PLTE(png, info, &table, &entries);
        for (int i = 0; i < entries && i < 256; ++i) {
            pictures.colourTable[3 * i] = table[i].red;
            pictures.colourTable[3 * i + 1] = table[i].green;
            pictures.colourTable[3 * i + 2] = table[i].blue;
        }
        png_set_packing(png); // 1, 2 and 4 bits per index become one byte each
    } else {
        // Every other kind becomes 8-bit red, green, blue and alpha.
        png_set_strip_16(png);
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        pixelBytes = 4;
    }
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * pixelBytes) {
        png_error(png, "unexpected row layout");
    }

    std::vector<uint8_t>& kept = pictures.indexed ? pictures.indices.emplace_back() : reading.rgba;
    kept.resize(keptPixels * pixelBytes);
    ReadKeptPixels(png, info, pictures.layout, pixelBytes, reading, kept);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    if (!pictures.indexed) {
        std::vector<uint32_t>& colours = pictures.colours.emplace_back(keptPixels);
        for (size_t p = 0; p < colours.size(); ++p) {
            const uint8_t* pixel = &reading.rgba[4 * p];
            colours[p] = pixel[3] == 0
                             ? transparentColour
                             : static_cast<uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
        }
    }
    return true;
}
