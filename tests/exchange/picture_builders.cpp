#include "tests/exchange/picture_builders.h"

#include <gif_lib.h>
#include <png.h>

namespace {

std::vector<uint8_t> WritePng(png_image& image, const void* pixels, const void* colourMap) {
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(image, size, 0, pixels, 0, colourMap);
    std::vector<uint8_t> bytes(size);
    if (size == 0 ||
        !png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colourMap)) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

ColorMapObject* MakeMap(const std::vector<uint32_t>& table) {
    if (table.empty()) {
        return nullptr;
    }
    int entries = 2;
    while (entries < static_cast<int>(table.size())) {
        entries *= 2;
    }
    std::vector<GifColorType> colours(static_cast<size_t>(entries), GifColorType{0, 0, 0});
    for (size_t i = 0; i < table.size(); ++i) {
        colours[i] = {static_cast<GifByteType>(table[i] >> 16),
                      static_cast<GifByteType>(table[i] >> 8), static_cast<GifByteType>(table[i])};
    }
    return GifMakeMapObject(entries, colours.data());
}

void AppendPng(png_structp png, png_bytep data, size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// Writes rows of bytesPerPixel bytes with libpng's own writer, which can interlace. colours, when
// not empty, make it an indexed picture of that palette.
std::vector<uint8_t> WriteInterlaced(int width, int height, int colourType, int bytesPerPixel,
                                     const std::vector<uint8_t>& pixels,
                                     const std::vector<uint32_t>& colours) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, AppendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colourType, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (uint32_t c : colours) {
        palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                           static_cast<png_byte>(c)});
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(
            const_cast<png_bytep>(&pixels[static_cast<size_t>(y) * width * bytesPerPixel]));
    }
    png_write_image(png, rows.data()); // libpng sends the seven passes itself
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

int Append(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

} // namespace

std::vector<uint8_t> TrueColourPng(int width, int height, const std::vector<uint32_t>& rgba,
                                   bool withAlpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels;
    for (uint32_t p : rgba) {
        pixels.push_back(static_cast<uint8_t>(p >> 24));
        pixels.push_back(static_cast<uint8_t>(p >> 16));
        pixels.push_back(static_cast<uint8_t>(p >> 8));
        if (withAlpha) {
            pixels.push_back(static_cast<uint8_t>(p));
        }
    }
    return WritePng(image, pixels.data(), nullptr);
}

std::vector<uint8_t> IndexedPng(int width, int height, const std::vector<uint8_t>& indices,
                                const std::vector<uint32_t>& colours) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colours.size());
    std::vector<uint8_t> map;
    for (uint32_t c : colours) {
        map.push_back(static_cast<uint8_t>(c >> 16));
        map.push_back(static_cast<uint8_t>(c >> 8));
        map.push_back(static_cast<uint8_t>(c));
    }
    return WritePng(image, indices.data(), map.data());
}

std::vector<uint8_t> InterlacedIndexedPng(int width, int height,
                                          const std::vector<uint8_t>& indices,
                                          const std::vector<uint32_t>& colours) {
    return WriteInterlaced(width, height, PNG_COLOR_TYPE_PALETTE, 1, indices, colours);
}

std::vector<uint8_t> InterlacedTrueColourPng(int width, int height,
                                             const std::vector<uint32_t>& rgba) {
    std::vector<uint8_t> pixels;
    for (uint32_t p : rgba) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            pixels.push_back(static_cast<uint8_t>(p >> shift));
        }
    }
    return WriteInterlaced(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 4, pixels, {});
}

GifImagePart Part(int left, int top, int width, int height, std::vector<uint8_t> pixels) {
    GifImagePart part;
    part.left = left;
    part.top = top;
    part.width = width;
    part.height = height;
    part.pixels = std::move(pixels);
    return part;
}

std::vector<uint8_t> BuildGif(int width, int height, const std::vector<uint32_t>& globalTable,
                              const std::vector<GifImagePart>& images) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakeMap(globalTable);
    EGifPutScreenDesc(gif, width, height, 8, 0, global);
    GifFreeMapObject(global);
    for (const GifImagePart& part : images) {
        GraphicsControlBlock control{part.disposal, false, 10, part.transparent};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        ColorMapObject* local = MakeMap(part.localTable);
        EGifPutImageDesc(gif, part.left, part.top, part.width, part.height, part.interlaced, local);
        GifFreeMapObject(local);
        // Interlaced rows go in the order of the four passes.
        std::vector<int> rows;
        if (part.interlaced) {
            const int starts[] = {0, 4, 2, 1};
            const int steps[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (int y = starts[pass]; y < part.height; y += steps[pass]) {
                    rows.push_back(y);
                }
            }
        } else {
            for (int y = 0; y < part.height; ++y) {
                rows.push_back(y);
            }
        }
        for (int y : rows) {
            std::vector<GifPixelType> row(part.pixels.begin() + y * part.width,
                                          part.pixels.begin() + (y + 1) * part.width);
            EGifPutLine(gif, row.data(), part.width);
        }
    }
    EGifCloseFile(gif, &error);
    return bytes;
}
