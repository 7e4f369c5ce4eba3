#include "exchange/colour_reduction.h"

#include <libimagequant.h>
#include <memory>

#include "exchange/decoded_pictures.h"

namespace {

struct LiqDeleter {
    void operator()(liq_attr* attr) const {
        liq_attr_destroy(attr);
    }
    void operator()(liq_histogram* histogram) const {
        liq_histogram_destroy(histogram);
    }
    void operator()(liq_image* image) const {
        liq_image_destroy(image);
    }
    void operator()(liq_result* result) const {
        liq_result_destroy(result);
    }
};
template <typename T> using LiqPointer = std::unique_ptr<T, LiqDeleter>;

std::string LiqProblem(const char* step, liq_error error) {
    return std::string("colour reduction failed (") + step + ", error " +
           std::to_string(static_cast<int>(error)) + ")";
}

} // namespace

bool ReduceColours(const std::vector<uint32_t>& frames, const ReductionRequest& request,
                   std::vector<uint8_t>& indices, PaletteBytes& palette, std::string& problem) {
    const size_t frameSize = static_cast<size_t>(request.width) * request.height;
    const size_t frameCount = frameSize == 0 ? 0 : frames.size() / frameSize;
    std::vector<uint8_t> rgba(frames.size() * 4);
    bool anyTransparent = false;
    for (size_t p = 0; p < frames.size(); ++p) {
        const uint32_t colour = frames[p];
        if (colour == transparentColour) {
            anyTransparent = true; // (0, 0, 0, 0), as the rgba vector starts
            continue;
        }
        rgba[4 * p] = static_cast<uint8_t>(colour >> 16);
        rgba[4 * p + 1] = static_cast<uint8_t>(colour >> 8);
        rgba[4 * p + 2] = static_cast<uint8_t>(colour);
        rgba[4 * p + 3] = 255;
    }

    const LiqPointer<liq_attr> attr(liq_attr_create());
    if (!attr) {
        problem = "out of memory";
        return false;
    }
    liq_error error = liq_set_max_colors(attr.get(), request.maxColours);
    if (error != LIQ_OK) {
        problem = LiqProblem("colours", error);
        return false;
    }
    // The palette keeps six bits of each value, and the library's rounding to six bits widens
    // them back exactly as the editor's window does: the colours are chosen as they will show.
    liq_set_min_posterization(attr.get(), 2);

    // The frames one below the other make one picture for the library: one histogram and one
    // pass over all of them, as over a sheet of the frames.
    const int stackedHeight = request.height * static_cast<int>(frameCount);
    const LiqPointer<liq_histogram> histogram(liq_histogram_create(attr.get()));
    const LiqPointer<liq_image> stacked(
        liq_image_create_rgba(attr.get(), rgba.data(), request.width, stackedHeight, 0));
    if (!histogram || !stacked) {
        problem = "out of memory";
        return false;
    }
    error = liq_histogram_add_image(histogram.get(), attr.get(), stacked.get());
    if (error != LIQ_OK) {
        problem = LiqProblem("histogram", error);
        return false;
    }
    // Full transparency keeps one entry of its own, counted among the colours.
    if (anyTransparent) {
        liq_histogram_add_fixed_color(histogram.get(), liq_color{0, 0, 0, 0}, 0);
    }
    liq_result* quantized = nullptr;
    error = liq_histogram_quantize(histogram.get(), attr.get(), &quantized);
    const LiqPointer<liq_result> result(quantized);
    if (error != LIQ_OK || !result) {
        problem = LiqProblem("palette", error);
        return false;
    }
    liq_set_dithering_level(result.get(), request.dither ? 1.0f : 0.0f);

    // The library's entries in its order; the transparent one goes to its index, the others to
    // the indices from 0 up around it.
    const liq_palette chosen = *liq_get_palette(result.get());
    uint8_t ours[256] = {};
    palette.fill(0);
    int next = 0;
    for (unsigned i = 0; i < chosen.count && i < 256; ++i) {
        const liq_color& c = chosen.entries[i];
        if (anyTransparent && c.a == 0) {
            ours[i] = static_cast<uint8_t>(request.transparent);
            continue;
        }
        if (anyTransparent && next == request.transparent) {
            ++next;
        }
        if (next > 255) { // only if the library lost the entry it was told to keep
            problem = LiqProblem("palette", LIQ_UNSUPPORTED);
            return false;
        }
        ours[i] = static_cast<uint8_t>(next);
        palette[3 * next] = NarrowColour(c.r);
        palette[3 * next + 1] = NarrowColour(c.g);
        palette[3 * next + 2] = NarrowColour(c.b);
        ++next;
    }

    // Without dithering every pixel takes its nearest entry, so the frames are remapped together;
    // dithering spreads each pixel's error to its neighbours, which must not reach from one
    // frame into the next, so each frame is remapped on its own.
    indices.assign(frames.size(), 0);
    for (size_t f = 0; f < (request.dither ? frameCount : 1); ++f) {
        LiqPointer<liq_image> frame;
        liq_image* image = stacked.get();
        size_t size = frames.size();
        if (request.dither) {
            frame.reset(liq_image_create_rgba(attr.get(), &rgba[f * frameSize * 4], request.width,
                                              request.height, 0));
            image = frame.get();
            size = frameSize;
        }
        error = image == nullptr
                    ? LIQ_OUT_OF_MEMORY
                    : liq_write_remapped_image(result.get(), image, &indices[f * frameSize], size);
        if (error != LIQ_OK) {
            problem = LiqProblem("remapping", error);
            return false;
        }
    }
    for (size_t p = 0; p < indices.size(); ++p) {
        indices[p] = frames[p] == transparentColour ? static_cast<uint8_t>(request.transparent)
                                                    : ours[indices[p]];
    }
    return true;
}
