// The real backend: an SDL2 window showing the 320x200 screen, integer-scaled with
// nearest-neighbour, the 6-bit palette widened to 8 bits; mouse, keys and time from SDL.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "platform/backend.h"
#include "platform/button_latch.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace {

constexpr int defaultScale = 3;
// After input the loop runs freely this long before polls start to rest.
constexpr uint32_t activeWindowMs = 5;
// How long a poll rests while a button is held, so handlers that repeat while it is held keep a
// steady pace.
constexpr uint32_t heldRestMs = 10;
// With no button held, polls rest one refresh at a time for this long after the last input, wait
// or picture, and then sleep until the next event. A loop that passes time through Wait can poll
// once before its first wait (the intro's loop asks for a key first); it must not sleep there.
constexpr uint32_t settleMs = 1000;

SDL_Window* window = nullptr;
bool graphicsOn = false;

std::array<uint8_t, screenSize> presented{};
uint32_t presentedPaletteVersion = 0;
bool mustPresent = true;
std::array<uint32_t, 256> colourOf{};
std::vector<uint32_t> scaledRow;
uint32_t frameIntervalMs = 16;
uint32_t nextPresentAt = 0;

// The last Wait: a loop paced by its waits polls right after each one and must not rest there.
uint32_t waitStartedAt = 0;
uint32_t waitEndedAt = 0;
// When the last picture went to the window.
uint32_t presentedAt = 0;

int pointerX = screenWidth / 2;
int pointerY = screenHeight / 2;
ButtonLatch buttons;
uint32_t lastInputAt = 0;

volatile std::sig_atomic_t pendingSignal = 0;
// The handler only writes a byte here; a thread of its own turns it into an SDL event, which
// wakes a poll that sleeps until the next event.
int signalPipe[2] = {-1, -1};
// One close of the window brings both SDL_WINDOWEVENT_CLOSE and SDL_QUIT: one request.
bool closeRequested = false;

void OnSignal(int signal) {
    pendingSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void* RelaySignals(void*) {
    char byte = 0;
    for (;;) {
        const ssize_t got = read(signalPipe[0], &byte, 1);
        if (got == 1) {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        } else if (got == 0 || errno != EINTR) {
            return nullptr;
        }
    }
}

void CatchEndSignals() {
    if (pipe(signalPipe) != 0) {
        return;
    }
    pthread_t relay;
    if (pthread_create(&relay, nullptr, RelaySignals, nullptr) == 0) {
        pthread_detach(relay);
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// The program ends without SDL_Quit. SDL wakes a waiting poll by sending an event to the window
// over a second connection to the X server; such a message can reach the server after the
// window is destroyed, and the error it earns surfaces when SDL_Quit closes that connection,
// where Xlib's handler turns it into exit status 1. Nothing of ours needs SDL_Quit: the display
// mode is never changed and the system takes the window away with the process.
void EndOnSignal() {
    const int signal = pendingSignal;
    // What the program must keep is written first; a second signal meanwhile changes nothing.
    RunExitHook(ExitCause::signal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

// The screen's place in a window of the given size: the largest whole scale that fits, centred.
struct Placement {
    int scale;
    int x;
    int y;
};

Placement PlaceScreen(int width, int height) {
    const int scale = std::max(1, std::min(width / screenWidth, height / screenHeight));
    return {scale, (width - screenWidth * scale) / 2, (height - screenHeight * scale) / 2};
}

// Where the last present put the screen; a new place means the border must be painted too.
Placement shownAt{0, 0, 0};

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void SetPointerFromWindow(int windowX, int windowY) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Placement p = PlaceScreen(width, height);
    pointerX = FloorDiv(windowX - p.x, p.scale);
    pointerY = FloorDiv(windowY - p.y, p.scale);
}

uint16_t ButtonBit(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

void ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    mustPresent = true;
}

void HandleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) {
            ToggleFullscreen();
        }
        return;
    }
    // Ctrl+Z and Ctrl+Y arrive as the control bytes a PC keyboard gives them; Ctrl+Shift+Z does
    // again what Ctrl+Z took back, as Ctrl+Y does.
    if ((key.keysym.mod & KMOD_CTRL) != 0 && (key.keysym.mod & KMOD_ALT) == 0) {
        if (code == SDLK_z) {
            PushKeyByte((key.keysym.mod & KMOD_SHIFT) != 0 ? keyRedo : keyUndo);
            return;
        }
        if (code == SDLK_y) {
            PushKeyByte(keyRedo);
            return;
        }
    }
    switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        PushKeyByte(keyEnter);
        return;
    case SDLK_BACKSPACE:
        PushKeyByte(keyBackspace);
        return;
    case SDLK_ESCAPE:
        PushKeyByte(keyEscape);
        return;
    case SDLK_TAB:
        PushKeyByte(9);
        return;
    case SDLK_UP:
        PushExtendedKey(scanUp);
        return;
    case SDLK_DOWN:
        PushExtendedKey(scanDown);
        return;
    case SDLK_LEFT:
        PushExtendedKey(scanLeft);
        return;
    case SDLK_RIGHT:
        PushExtendedKey(scanRight);
        return;
    case SDLK_HOME:
        PushExtendedKey(scanHome);
        return;
    case SDLK_END:
        PushExtendedKey(scanEnd);
        return;
    case SDLK_PAGEUP:
        PushExtendedKey(scanPageUp);
        return;
    case SDLK_PAGEDOWN:
        PushExtendedKey(scanPageDown);
        return;
    case SDLK_INSERT:
        PushExtendedKey(scanInsert);
        return;
    case SDLK_DELETE:
        PushExtendedKey(scanDelete);
        return;
    default:
        break;
    }
    if (code >= SDLK_F1 && code <= SDLK_F10) {
        PushExtendedKey(static_cast<uint8_t>(scanF1 + (code - SDLK_F1)));
    }
}

void HandleText(const char* text) {
    // Printable ASCII arrives as its code; other characters have no key byte here.
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte < 127) {
            PushKeyByte(byte);
        }
    }
}

void HandleEvent(const SDL_Event& event) {
    const uint32_t now = SDL_GetTicks();
    switch (event.type) {
    case SDL_QUIT:
        // Closing the window asks first: the request waits until the editor's main loop takes it.
        closeRequested = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            LatchReleaseAll(buttons, now);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
            mustPresent = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        SetPointerFromWindow(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        SetPointerFromWindow(event.button.x, event.button.y);
        LatchPress(buttons, ButtonBit(event.button.button), now);
        break;
    case SDL_MOUSEBUTTONUP:
        SetPointerFromWindow(event.button.x, event.button.y);
        LatchRelease(buttons, ButtonBit(event.button.button), now);
        break;
    case SDL_KEYDOWN:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        HandleText(event.text.text);
        break;
    default:
        break;
    }
}

// Takes in every waiting event without blocking; true when there was any.
bool PumpEvents() {
    if (pendingSignal != 0) {
        EndOnSignal();
    }
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        any = true;
    }
    if (any) {
        lastInputAt = SDL_GetTicks();
    }
    return any;
}

// A rest that ends only with the next event.
constexpr uint32_t forever = UINT32_MAX;

// Rests until an event arrives or the time is up; the event is taken in.
void RestForInput(uint32_t milliseconds) {
    SDL_Event event;
    const int timeout = milliseconds == forever
                            ? -1
                            : static_cast<int>(std::min<uint32_t>(milliseconds, INT32_MAX));
    if (SDL_WaitEventTimeout(&event, timeout)) {
        HandleEvent(event);
        PumpEvents();
        lastInputAt = SDL_GetTicks();
    }
    if (pendingSignal != 0) {
        EndOnSignal();
    }
}

#ifdef PW_PRESENT_LOG
// Benchmark builds only: one line on stderr for every picture sent to the window, with the time
// it was handed over and the time the window had it, in microseconds, and a checksum of the
// preview window, so a playback's frames can be timed.
int64_t Micros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LogPresent(int64_t handedAt) {
    uint32_t sum = 2166136261u;
    for (int y = 40; y < 100; ++y) {
        for (int x = 240; x < 300; ++x) {
            sum = (sum ^ screen[y * screenWidth + x]) * 16777619u;
        }
    }
    std::fprintf(stderr, "present %lld %08x %lld\n", static_cast<long long>(Micros()), sum,
                 static_cast<long long>(handedAt));
}
#endif

bool ScreenChanged() {
    return graphicsOn && (mustPresent || paletteVersion != presentedPaletteVersion ||
                          std::memcmp(presented.data(), screen.data(), screenSize) != 0);
}

// The 6-bit palette widened to 8 bits as 0xAARRGGBB; the registers use only the low 6 bits.
void WidenPalette() {
    for (int i = 0; i < 256; ++i) {
        colourOf[i] = 0xFF000000u | uint32_t{WidenColour(shadowPalette[i].red)} << 16 |
                      uint32_t{WidenColour(shadowPalette[i].green)} << 8 |
                      WidenColour(shadowPalette[i].blue);
    }
    presentedPaletteVersion = paletteVersion;
}

// The screen goes straight into the window's own surface, each pixel widened to a square of
// scale x scale: no texture and no renderer to keep, and only the rows that changed are sent.
void Present() {
#ifdef PW_PRESENT_LOG
    const int64_t handedAt = Micros();
#endif
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return;
    }
    const Placement p = PlaceScreen(surface->w, surface->h);
    const bool whole = mustPresent || paletteVersion != presentedPaletteVersion ||
                       p.scale != shownAt.scale || p.x != shownAt.x || p.y != shownAt.y;
    if (paletteVersion != presentedPaletteVersion) {
        WidenPalette();
    }
    int first = 0;
    int last = screenHeight - 1;
    if (!whole) {
        while (first <= last && std::memcmp(&presented[first * screenWidth],
                                            &screen[first * screenWidth], screenWidth) == 0) {
            ++first;
        }
        while (last >= first && std::memcmp(&presented[last * screenWidth],
                                            &screen[last * screenWidth], screenWidth) == 0) {
            --last;
        }
    }
    if (first <= last) {
        if (SDL_MUSTLOCK(surface)) {
            SDL_LockSurface(surface);
        }
        if (whole) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        const int rowPixels = screenWidth * p.scale;
        const Uint32 format = surface->format->format;
        const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        scaledRow.resize(static_cast<size_t>(rowPixels));
        for (int y = first; y <= last; ++y) {
            const uint8_t* source = &screen[y * screenWidth];
            uint32_t* out = scaledRow.data();
            for (int x = 0; x < screenWidth; ++x) {
                out = std::fill_n(out, p.scale, colourOf[source[x]]);
            }
            for (int k = 0; k < p.scale; ++k) {
                auto* target = static_cast<uint8_t*>(surface->pixels) +
                               (p.y + y * p.scale + k) * surface->pitch +
                               p.x * surface->format->BytesPerPixel;
                if (direct) {
                    std::memcpy(target, scaledRow.data(), scaledRow.size() * sizeof(uint32_t));
                } else {
                    SDL_ConvertPixels(rowPixels, 1, SDL_PIXELFORMAT_ARGB8888, scaledRow.data(),
                                      rowPixels * 4, format, target, surface->pitch);
                }
            }
        }
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
        if (whole) {
            SDL_UpdateWindowSurface(window);
        } else {
            const SDL_Rect rows{p.x, p.y + first * p.scale, rowPixels,
                                (last - first + 1) * p.scale};
            SDL_UpdateWindowSurfaceRects(window, &rows, 1);
        }
    }
#ifdef PW_PRESENT_LOG
    LogPresent(handedAt);
#endif
    std::memcpy(presented.data(), screen.data(), screenSize);
    shownAt = p;
    mustPresent = false;
    presentedAt = SDL_GetTicks();
    nextPresentAt = presentedAt + frameIntervalMs;
}

bool PresentDue() {
    return static_cast<int32_t>(SDL_GetTicks() - nextPresentAt) >= 0;
}

} // namespace

bool BackendOpenDisplay(const char* programName, std::string& reason) {
    // Our own handlers end the program on SIGINT, SIGTERM and SIGHUP from inside the next poll.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's surface is the display's own memory, not a texture of a graphics driver: the
    // picture is small, and no 3D library has to be loaded for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A drawing program has no reason to keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

    // Without a Wayland display, only X11 or the console can show a window; SDL would otherwise
    // settle on its invisible offscreen driver.
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    const bool x11 = SDL_getenv("DISPLAY") != nullptr;
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && !wayland) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reason = !wayland && !x11 ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        reason = "SDL found no display, only its " + driver + " driver";
        SDL_Quit();
        return false;
    }
    window = SDL_CreateWindow(programName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screenWidth * defaultScale, screenHeight * defaultScale,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        reason = SDL_GetError();
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(window, screenWidth, screenHeight);
    if (SDL_GetWindowSurface(window) == nullptr) {
        reason = SDL_GetError();
        SDL_Quit();
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) {
        frameIntervalMs = static_cast<uint32_t>(std::max(1, 1000 / mode.refresh_rate));
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    CatchEndSignals();
    return true;
}

void BackendSetGraphicsMode(bool on) {
    graphicsOn = on;
    if (window == nullptr) {
        return;
    }
    if (on) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
        mustPresent = true;
        Present();
    } else {
        SDL_HideWindow(window);
    }
}

void BackendPoll() {
    const bool input = PumpEvents();
    if (ScreenChanged()) {
        // A loop that draws on every pass is paced by the display: it presents at most once per
        // refresh and rests until the next one, waking at once for input.
        if (!PresentDue() && !input) {
            RestForInput(nextPresentAt - SDL_GetTicks());
        }
        if (PresentDue()) {
            Present();
        }
        return;
    }
    if (input || SDL_GetTicks() - lastInputAt < activeWindowMs) {
        return;
    }
    const uint32_t now = SDL_GetTicks();
    uint32_t rest = heldRestMs;
    if (buttons.down == 0) {
        // Nothing is held and nothing waits to be shown. Once all has been quiet for a while,
        // whatever the caller waits for can only come as an event: the poll sleeps until one
        // arrives, and an idle editor costs no processor time.
        const bool settled = now - lastInputAt >= settleMs && now - waitEndedAt >= settleMs &&
                             now - presentedAt >= settleMs;
        rest = settled ? forever : frameIntervalMs;
    }
    rest = std::min(rest, LatchMsUntilRelease(buttons, now));
    if (now - waitEndedAt < activeWindowMs) {
        // Right after a wait the loop keeps its own pace (a playback polls for the press that
        // stops it): only a wait shorter than a refresh is drawn out to one, so a loop that waits
        // 0 ms and shows nothing new does not spin.
        const uint32_t waited = now - waitStartedAt;
        rest = std::min(rest, waited >= frameIntervalMs ? 0 : frameIntervalMs - waited);
    }
    if (rest > 0) {
        RestForInput(rest);
    }
}

void BackendMousePosition(int& x, int& y) {
    x = pointerX;
    y = pointerY;
}

uint16_t BackendMouseButtons() {
    return LatchRead(buttons, SDL_GetTicks());
}

void BackendSetMousePosition(int x, int y) {
    // The OS pointer is not warped: the next movement of the mouse places the pointer again.
    pointerX = x;
    pointerY = y;
}

uint32_t BackendTicks() {
    return SDL_GetTicks();
}

void BackendWait(uint32_t milliseconds) {
    waitStartedAt = SDL_GetTicks();
    const uint32_t end = waitStartedAt + milliseconds;
    for (;;) {
        PumpEvents();
        if (ScreenChanged() && PresentDue()) {
            Present();
        }
        const auto left = static_cast<int32_t>(end - SDL_GetTicks());
        if (left <= 0) {
            waitEndedAt = SDL_GetTicks();
            return;
        }
        uint32_t rest = static_cast<uint32_t>(left);
        if (ScreenChanged()) {
            rest = std::min(rest, nextPresentAt - SDL_GetTicks());
        }
        RestForInput(std::max<uint32_t>(rest, 1));
    }
}

uint32_t BackendTimeOfDay() {
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                                 now.tv_usec / 1000);
}

bool BackendTakeCloseRequest() {
    const bool requested = closeRequested;
    closeRequested = false;
    return requested;
}

void BackendExit(int code) {
    if (window != nullptr) {
        SDL_HideWindow(window);
    }
    std::exit(code);
}
