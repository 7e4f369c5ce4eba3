#include "exchange/png_export.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <png.h>
#include <vector>

#include "exchange/png_errors.h"

namespace {

// What libpng's callbacks share with the writer. Plain data only: libpng leaves its callbacks by
// a long jump.
struct PngOutput {
    OutputFile* file = nullptr;
    int failure = 0; // errno of a failed write
    PngError error;
};

void OnPngWrite(png_structp png, png_bytep data, size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (!WriteBlock(*output->file, data, length)) {
        output->failure = errno != 0 ? errno : EIO;
        png_error(png, "write failed");
    }
}

void OnPngFlush(png_structp) {}

// Row y of the sheet. The frames of a row of cells are decoded into frames when the row starts.
void FillSheetRow(const SpriteImage& image, const PngExportOptions& options,
                  const SheetLayout& layout, int y, std::vector<uint8_t>& frames,
                  std::vector<png_byte>& row) {
    const int cellWidth = image.width * options.scale;
    const int cellHeight = image.height * options.scale;
    const int cellRow = y / cellHeight;
    const int frameRow = (y % cellHeight) / options.scale;
    const size_t frameSize = image.FrameSize();
    if (y % cellHeight == 0) {
        for (int column = 0; column < layout.columns; ++column) {
            const int n = cellRow * layout.columns + column;
            if (n < options.count) {
                image.CopyFrame(options.first + n, &frames[frameSize * column]);
            }
        }
    }
    for (int column = 0; column < layout.columns; ++column) {
        png_byte* out = row.data() + static_cast<size_t>(column) * cellWidth;
        const int n = cellRow * layout.columns + column;
        if (n >= options.count) {
            std::fill_n(out, cellWidth, 0);
            continue;
        }
        const uint8_t* source = &frames[frameSize * column + frameRow * image.width];
        for (int x = 0; x < image.width; ++x) {
            std::fill_n(out + x * options.scale, options.scale, source[x]);
        }
    }
}

} // namespace

SheetLayout LayOutSheet(int count, int columns) {
    SheetLayout layout;
    layout.columns = columns > 0 ? columns : std::clamp(count, 1, 16);
    layout.rows = std::max(1, (count + layout.columns - 1) / layout.columns);
    return layout;
}

bool WritePngSheet(OutputFile& file, const SpriteImage& image, const PngExportOptions& options,
                   std::string& problem) {
    const SheetLayout layout = LayOutSheet(options.count, options.columns);
    const int64_t width = int64_t{layout.columns} * image.width * options.scale;
    const int64_t height = int64_t{layout.rows} * image.height * options.scale;
    if (width > pngSideLimit || height > pngSideLimit) {
        problem =
            "too large for a PNG (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }

    png_color colours[256];
    png_byte alpha[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] = {WidenColour(image.palette[3 * i]), WidenColour(image.palette[3 * i + 1]),
                      WidenColour(image.palette[3 * i + 2])};
        alpha[i] = i == options.transparent ? 0 : 255;
    }
    std::vector<png_byte> row(static_cast<size_t>(width));
    std::vector<uint8_t> frames(image.FrameSize() * layout.columns);
    PngOutput output;
    output.file = &file;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output.error, KeepPngError,
                                              IgnorePngWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        problem = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        problem = output.failure != 0
                      ? "cannot write: " + std::string(std::strerror(output.failure))
                      : "cannot encode the PNG: " + std::string(output.error.message);
        return false;
    }
    png_set_write_fn(png, &output, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 256);
    if (options.transparent >= 0) {
        // Entries past the last one listed stay opaque.
        png_set_tRNS(png, info, alpha, options.transparent + 1, nullptr);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        FillSheetRow(image, options, layout, y, frames, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
