#include "exchange/gif_export.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <gif_lib.h>
#include <thread>
#include <vector>

namespace {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// Where giflib's output goes: into the file being written, or into memory.
struct Sink {
    OutputFile* file = nullptr;
    std::vector<uint8_t>* memory = nullptr;
    int failure = 0; // errno of a failed write, else 0
};

int PutBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<Sink*>(gif->UserData);
    if (sink->memory != nullptr) {
        sink->memory->insert(sink->memory->end(), data, data + length);
    } else if (!WriteBlock(*sink->file, data, static_cast<size_t>(length))) {
        sink->failure = errno != 0 ? errno : EIO;
        return 0;
    }
    return length;
}

// One image of the file: where it lies, its pixels (unscaled) and its transparent index.
struct GifImage {
    Rect rect;
    std::vector<uint8_t> pixels;
    int transparent = NO_TRANSPARENT_COLOR;
};

// A giflib stream with the screen descriptor written: the logical screen and the palette as the
// global colour table.
class GifStream {
  public:
    GifStream(Sink& sink, const SpriteImage& image, const GifExportOptions& options)
        : scale(options.scale), delay(options.delay) {
        int error = 0;
        gif = EGifOpen(&sink, PutBytes, &error);
        if (gif == nullptr) {
            return;
        }
        GifColorType colours[256];
        for (int i = 0; i < 256; ++i) {
            colours[i] = {WidenColour(image.palette[3 * i]), WidenColour(image.palette[3 * i + 1]),
                          WidenColour(image.palette[3 * i + 2])};
        }
        ColorMapObject* map = GifMakeMapObject(256, colours);
        EGifSetGifVersion(gif, true);
        // A viewer that fills cleared areas with the background colour fills them transparent.
        const int background = std::max(options.transparent, 0);
        good = map != nullptr && EGifPutScreenDesc(gif, image.width * scale, image.height * scale,
                                                   8, background, map) == GIF_OK;
        GifFreeMapObject(map);
    }

    ~GifStream() {
        Close();
    }
    GifStream(const GifStream&) = delete;
    GifStream& operator=(const GifStream&) = delete;

    bool Good() const {
        return gif != nullptr && good;
    }

    void PutLoopForever() {
        static const char application[] = "NETSCAPE2.0";
        static const uint8_t loopCount[] = {1, 0, 0}; // sub-block 1: loop count 0, for ever
        good = good && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
               EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
               EGifPutExtensionBlock(gif, 3, loopCount) == GIF_OK &&
               EGifPutExtensionTrailer(gif) == GIF_OK;
    }

    void PutControl(int disposal, int transparent) {
        GraphicsControlBlock control{};
        control.DisposalMode = disposal;
        control.UserInputFlag = false;
        control.DelayTime = delay;
        control.TransparentColor = transparent;
        GifByteType bytes[4];
        const size_t length = EGifGCBToExtension(&control, bytes);
        good = good && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                                        bytes) == GIF_OK;
    }

    // The image descriptor and the compressed pixels, scaled.
    void PutImage(const GifImage& image) {
        const Rect& r = image.rect;
        good = good && EGifPutImageDesc(gif, r.x * scale, r.y * scale, r.width * scale,
                                        r.height * scale, false, nullptr) == GIF_OK;
        row.resize(static_cast<size_t>(r.width * scale));
        for (int y = 0; good && y < r.height; ++y) {
            const uint8_t* source = &image.pixels[static_cast<size_t>(y * r.width)];
            if (scale == 1) {
                std::copy_n(source, r.width, row.begin());
            } else {
                for (int x = 0; x < r.width; ++x) {
                    std::fill_n(row.begin() + x * scale, scale, source[x]);
                }
            }
            for (int repeat = 0; good && repeat < scale; ++repeat) {
                good = EGifPutLine(gif, row.data(), static_cast<int>(row.size())) == GIF_OK;
            }
        }
    }

    // Ends the stream; false when anything on the way failed.
    bool Close() {
        if (gif == nullptr) {
            return false;
        }
        int error = 0;
        good = EGifCloseFile(gif, &error) == GIF_OK && good;
        gif = nullptr;
        return good;
    }

  private:
    const int scale;
    const int delay;
    GifFileType* gif = nullptr;
    bool good = false;
    std::vector<GifPixelType> row;
};

// The picture a frame is drawn over: the frame before it, or nothing once that was cleared.
struct Canvas {
    const uint8_t* frame = nullptr; // null: nothing painted
};

// The frames as a viewer must show them, and how each image builds one from the one before.
// With a transparent index, a pixel of that index is one nothing is painted on.
class FramePlanner {
  public:
    FramePlanner(const SpriteImage& image, const GifExportOptions& options)
        : image(image), width(image.width), height(image.height),
          size(static_cast<int>(image.FrameSize())), first(options.first), count(options.count),
          transparent(options.transparent) {
        for (Slot& slot : slots) {
            slot.pixels.resize(static_cast<size_t>(size));
        }
    }

    // Frame k (from the first exported), decoded into one of a few slots. A frame stays there
    // while fewer than four others are asked for; the export asks for at most four at a time.
    const uint8_t* Frame(int k) {
        Slot* oldest = &slots[0];
        for (Slot& slot : slots) {
            if (slot.frame == k) {
                slot.used = ++clock;
                return slot.pixels.data();
            }
            oldest = slot.used < oldest->used ? &slot : oldest;
        }
        image.CopyFrame(first + k, oldest->pixels.data());
        oldest->frame = k;
        oldest->used = ++clock;
        return oldest->pixels.data();
    }

    bool Clear(uint8_t value) const {
        return value == transparent;
    }

    // Whether pixel p of frame k differs from what the canvas shows.
    bool Differs(const Canvas& canvas, const uint8_t* frame, int p) const {
        return canvas.frame == nullptr ? !Clear(frame[p]) : canvas.frame[p] != frame[p];
    }

    // What a frame's image leaves for the next: the picture stays, or (only with a transparent
    // colour) its area is cleared because the next frame turns some painted pixel transparent.
    // The last frame looks at the first, which follows it when the animation loops.
    int Disposal(int k) {
        if (transparent < 0) {
            return DISPOSE_DO_NOT;
        }
        const uint8_t* now = Frame(k);
        const uint8_t* next = Frame((k + 1) % count);
        for (int p = 0; p < size; ++p) {
            if (Clear(next[p]) && !Clear(now[p])) {
                return DISPOSE_BACKGROUND;
            }
        }
        return DISPOSE_DO_NOT;
    }

    Canvas CanvasBefore(int k, bool previousCleared) {
        return {previousCleared ? nullptr : Frame(k - 1)};
    }

    // The rectangle frame k must paint over the canvas: every pixel that differs from it, and
    // every painted pixel when its area is cleared afterwards, so that clearing it clears all.
    Rect ChangedRect(int k, const Canvas& canvas, bool clearedAfter) {
        const uint8_t* frame = Frame(k);
        int left = width, top = height, right = 0, bottom = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int p = y * width + x;
                if (Differs(canvas, frame, p) || (clearedAfter && !Clear(frame[p]))) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        if (right <= left) {
            return {0, 0, 1, 1}; // nothing changed: one pixel as it is
        }
        return {left, top, right - left, bottom - top};
    }

    Rect Whole() const {
        return {0, 0, width, height};
    }

    // The rectangle's pixels as they are; the transparent index is the frame's own.
    void Plain(int k, const Rect& rect, GifImage& out) {
        out.rect = rect;
        out.transparent = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
        out.pixels.resize(static_cast<size_t>(rect.width * rect.height));
        uint8_t* put = out.pixels.data();
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            put = std::copy_n(Frame(k) + y * width + rect.x, rect.width, put);
        }
    }

    // The rectangle with every pixel the canvas shows already written as a transparent index,
    // which leaves longer runs for the compression. Needs an index that no changed pixel uses.
    // False when all 256 are taken, or when no painted pixel stays as it was: the rectangle as
    // it is holds the same pixels then.
    bool SameAsTransparent(int k, const Rect& rect, const Canvas& canvas, GifImage& out) {
        const uint8_t* frame = Frame(k);
        int index = transparent;
        if (index < 0) {
            std::bitset<256> used;
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    const int p = y * width + x;
                    if (Differs(canvas, frame, p)) {
                        used.set(frame[p]);
                    }
                }
            }
            if (used.all()) {
                return false;
            }
            index = 0;
            while (used.test(static_cast<size_t>(index))) {
                ++index;
            }
        }
        out.rect = rect;
        out.transparent = index;
        out.pixels.resize(static_cast<size_t>(rect.width * rect.height));
        uint8_t* put = out.pixels.data();
        bool showsCanvas = false;
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                const int p = y * width + x;
                const bool shown = !Differs(canvas, frame, p) || Clear(frame[p]);
                showsCanvas = showsCanvas || (shown && !Clear(frame[p]));
                *put++ = shown ? static_cast<uint8_t>(index) : frame[p];
            }
        }
        return showsCanvas;
    }

  private:
    struct Slot {
        int frame = -1;
        uint64_t used = 0;
        std::vector<uint8_t> pixels;
    };

    const SpriteImage& image;
    std::array<Slot, 4> slots;
    uint64_t clock = 0;
    const int width;
    const int height;
    const int size;
    const int first;
    const int count;
    const int transparent;
};

// A frame's image as it goes into the file: its compressed bytes (descriptor and data), its
// transparent index and what it asks of the viewer once shown.
struct EncodedFrame {
    std::vector<uint8_t> bytes;
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSE_DO_NOT;
};

// Encodes frames begin..end-1 into their places in frames, each as the smallest of its
// candidates. A frame's image depends on the frames alone, never on how another was encoded, so
// parts of an animation can be encoded side by side. False when giflib failed.
bool EncodeFrames(const SpriteImage& image, const GifExportOptions& options, int begin, int end,
                  std::vector<EncodedFrame>& frames) {
    // Each candidate is compressed into memory, so that the candidates can be compared by their
    // size and the smallest copied into the file as it is.
    std::vector<uint8_t> encoded;
    Sink memorySink{nullptr, &encoded};
    GifStream encoder(memorySink, image, options);
    FramePlanner planner(image, options);
    GifImage candidate;
    // What the frame before leaves behind, handed on from one frame to the next.
    int previousDisposal = begin > 0 ? planner.Disposal(begin - 1) : DISPOSE_DO_NOT;
    for (int k = begin; k < end && encoder.Good(); ++k) {
        EncodedFrame& out = frames[static_cast<size_t>(k)];
        // Compresses the candidate and keeps it when it is the smallest so far.
        const auto consider = [&]() {
            encoded.clear();
            encoder.PutImage(candidate);
            if (out.bytes.empty() || encoded.size() < out.bytes.size()) {
                out.bytes.swap(encoded);
                out.transparent = candidate.transparent;
            }
        };
        const bool clearedBefore = previousDisposal == DISPOSE_BACKGROUND;
        out.disposal = planner.Disposal(k);
        previousDisposal = out.disposal;
        if (k == 0) {
            // The first frame is drawn whole, also when the animation comes round again.
            planner.Plain(0, planner.Whole(), candidate);
            consider();
            continue;
        }
        const Canvas canvas = planner.CanvasBefore(k, clearedBefore);
        const Rect rect = planner.ChangedRect(k, canvas, out.disposal == DISPOSE_BACKGROUND);
        if (planner.SameAsTransparent(k, rect, canvas, candidate)) {
            consider();
        }
        planner.Plain(k, rect, candidate);
        consider();
        // The whole frame can take fewer bytes than a rectangle that covers most of it; one
        // under half of it has always been the smaller in our measurements, and compressing the
        // whole frame costs more than every other candidate together.
        if (2 * rect.width * rect.height >= image.width * image.height &&
            !(rect == planner.Whole())) {
            planner.Plain(k, planner.Whole(), candidate);
            consider();
        }
    }
    return encoder.Good();
}

} // namespace

bool WriteAnimatedGif(OutputFile& file, const SpriteImage& image, const GifExportOptions& options,
                      std::string& problem) {
    if (image.width * options.scale > gifSideLimit || image.height * options.scale > gifSideLimit) {
        problem = "too large for a GIF";
        return false;
    }
    // The frames are encoded on every processor there is, in runs of neighbouring frames, each
    // run long enough to be worth a thread; the file is then written in order.
    constexpr int leastFramesPerRun = 16;
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int runs = std::clamp(options.count / leastFramesPerRun, 1, std::min(processors, 8));
    std::vector<EncodedFrame> frames(static_cast<size_t>(options.count));
    std::vector<char> encodedRun(static_cast<size_t>(runs), 0);
    const auto encodeRun = [&](int run) {
        const int begin = options.count * run / runs;
        const int end = options.count * (run + 1) / runs;
        encodedRun[static_cast<size_t>(run)] = EncodeFrames(image, options, begin, end, frames);
    };
    std::vector<std::thread> helpers;
    for (int run = 1; run < runs; ++run) {
        helpers.emplace_back(encodeRun, run);
    }
    encodeRun(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (std::find(encodedRun.begin(), encodedRun.end(), 0) != encodedRun.end()) {
        problem = "cannot encode the GIF";
        return false;
    }

    Sink fileSink{&file, nullptr};
    GifStream stream(fileSink, image, options);
    stream.PutLoopForever();
    for (const EncodedFrame& frame : frames) {
        if (!stream.Good() || fileSink.failure != 0) {
            break;
        }
        stream.PutControl(frame.disposal, frame.transparent);
        if (stream.Good() && !WriteBlock(file, frame.bytes.data(), frame.bytes.size())) {
            fileSink.failure = errno != 0 ? errno : EIO;
        }
    }
    if (!stream.Close() || fileSink.failure != 0) {
        problem = fileSink.failure != 0
                      ? "cannot write: " + std::string(std::strerror(fileSink.failure))
                      : "cannot encode the GIF";
        return false;
    }
    return true;
}
