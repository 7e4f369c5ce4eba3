// PNG pictures read with libpng: an indexed picture as its indices and colour table, any other as
// 8-bit colours with full transparency marked.
#include <cstring>
#include <png.h>

#include "exchange/decoded_pictures.h"
#include "exchange/png_errors.h"

namespace {

// What libpng's callbacks share with the reader. Plain data only: libpng leaves its callbacks by
// a long jump.
struct PngInput {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
    PngError error;
};

void OnPngRead(png_structp png, png_bytep out, size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (input->size - input->at < length) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, input->bytes + input->at, length);
    input->at += length;
}

} // namespace

bool DecodePng(const uint8_t* bytes, size_t size, const PictureRules& rules,
               DecodedPictures& pictures, std::string& problem) {
    pictures = DecodedPictures{};
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        problem = "not a PNG file";
        return false;
    }
    PngInput input{bytes, size, 0, {}};
    std::vector<png_bytep> rows;
    std::string sizeProblem;

    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &input.error, KeepPngError, IgnorePngWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        problem = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        problem = "damaged PNG file (" + std::string(input.error.message) + ")";
        return false;
    }
    png_set_read_fn(png, &input, OnPngRead);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!rules.Check(static_cast<int>(width), static_cast<int>(height), sizeProblem)) {
        png_destroy_read_struct(&png, &info, nullptr);
        problem = sizeProblem;
        return false;
    }
    pictures.width = static_cast<int>(width);
    pictures.height = static_cast<int>(height);
    pictures.pictureCount = 1;

    const int colourType = png_get_color_type(png, info);
    pictures.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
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
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * pixelBytes) {
        png_error(png, "unexpected row layout");
    }

    std::vector<uint8_t>& picture = pictures.indices.emplace_back(width * height * pixelBytes);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = picture.data() + static_cast<size_t>(y) * width * pixelBytes;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    if (!pictures.indexed) {
        std::vector<uint32_t>& colours = pictures.colours.emplace_back(width * height);
        for (size_t p = 0; p < colours.size(); ++p) {
            const uint8_t* rgba = &picture[4 * p];
            colours[p] = rgba[3] == 0
                             ? transparentColour
                             : static_cast<uint32_t>(rgba[0] << 16 | rgba[1] << 8 | rgba[2]);
        }
        pictures.indices.clear();
    }
    return true;
}
