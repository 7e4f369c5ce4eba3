// The real backend: an SDL2 window showing the 320x200 screen, integer-scaled with
// nearest-neighbour, the 6-bit palette widened to 8 bits; mouse, keys and time from SDL.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/time.h>

#include "platform/backend.h"
#include "platform/button_latch.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

constexpr int defaultScale = 3;
// After input the loop runs freely this long before polls start to rest.
constexpr uint32_t activeWindowMs = 5;
// How long a poll rests when nothing happens: shorter while a button is held, so handlers that
// repeat while it is held keep a steady pace.
constexpr uint32_t heldRestMs = 10;
constexpr uint32_t idleRestMs = 100;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool graphicsOn = false;

std::array<uint8_t, screenSize> presented{};
uint32_t presentedPaletteVersion = 0;
bool mustPresent = true;
std::array<uint32_t, 256> colourOf{};
uint32_t frameIntervalMs = 16;
uint32_t nextPresentAt = 0;

int pointerX = screenWidth / 2;
int pointerY = screenHeight / 2;
ButtonLatch buttons;
uint32_t lastInputAt = 0;
// A loop paced by waits polls once or twice per pass right after its wait; those polls must not
// rest, or every pass would last a rest longer than the wait.
uint32_t lastWaitEndedAt = 0;

volatile std::sig_atomic_t pendingSignal = 0;

void OnSignal(int signal) {
    pendingSignal = signal;
}

void EndOnSignal() {
    const int signal = pendingSignal;
    SDL_Quit();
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
        BackendExit(0);
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            BackendExit(0);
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

// Rests until an event arrives or the time is up; the event is taken in.
void RestForInput(uint32_t milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event,
                             static_cast<int>(std::min<uint32_t>(milliseconds, idleRestMs)))) {
        HandleEvent(event);
        PumpEvents();
        lastInputAt = SDL_GetTicks();
    }
    if (pendingSignal != 0) {
        EndOnSignal();
    }
}

bool ScreenChanged() {
    return graphicsOn && (mustPresent || paletteVersion != presentedPaletteVersion ||
                          std::memcmp(presented.data(), screen.data(), screenSize) != 0);
}

void Present() {
    if (paletteVersion != presentedPaletteVersion) {
        // The registers use the low 6 bits of each value; 0..63 widens to 0..255.
        for (int i = 0; i < 256; ++i) {
            const auto widen = [](uint8_t v) -> uint32_t {
                v &= 63;
                return static_cast<uint32_t>(v << 2 | v >> 4);
            };
            colourOf[i] = 0xFF000000u | widen(shadowPalette[i].red) << 16 |
                          widen(shadowPalette[i].green) << 8 | widen(shadowPalette[i].blue);
        }
        presentedPaletteVersion = paletteVersion;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < screenHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            const uint8_t* source = &screen[y * screenWidth];
            for (int x = 0; x < screenWidth; ++x) {
                row[x] = colourOf[source[x]];
            }
        }
        SDL_UnlockTexture(texture);
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const Placement p = PlaceScreen(width, height);
    const SDL_Rect target{p.x, p.y, screenWidth * p.scale, screenHeight * p.scale};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    std::memcpy(presented.data(), screen.data(), screenSize);
    mustPresent = false;
    nextPresentAt = SDL_GetTicks() + frameIntervalMs;
}

bool PresentDue() {
    return static_cast<int32_t>(SDL_GetTicks() - nextPresentAt) >= 0;
}

} // namespace

bool BackendOpenDisplay(const char* programName, std::string& reason) {
    // Our own handlers end the program on SIGINT and SIGTERM from inside the next poll.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The software renderer is light and works on every desktop; the picture is small.
    // An SDL_RENDER_DRIVER in the environment still takes precedence.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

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
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer != nullptr) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    screenWidth, screenHeight);
    }
    if (texture == nullptr) {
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

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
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
    if (input || SDL_GetTicks() - lastInputAt < activeWindowMs ||
        SDL_GetTicks() - lastWaitEndedAt < activeWindowMs) {
        return;
    }
    const uint32_t now = SDL_GetTicks();
    uint32_t rest = buttons.down != 0 ? heldRestMs : idleRestMs;
    rest = std::min(rest, LatchMsUntilRelease(buttons, now));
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
    const uint32_t end = SDL_GetTicks() + milliseconds;
    for (;;) {
        PumpEvents();
        if (ScreenChanged() && PresentDue()) {
            Present();
        }
        const auto left = static_cast<int32_t>(end - SDL_GetTicks());
        if (left <= 0) {
            lastWaitEndedAt = SDL_GetTicks();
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

void BackendExit(int code) {
    SDL_Quit();
    std::exit(code);
}
