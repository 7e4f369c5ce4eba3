// The terminal backend: the 80x25 cell screen shown in the top left of a terminal through
// ncurses with wide characters. The only file of pwsetup that knows ncurses.
#include "setup/terminal_backend.h"

#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <langinfo.h>
#include <map>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "setup/code_page_437.h"
#include "setup/text_screen.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace {

// DOS colour numbers 0..7 are black, blue, green, cyan, red, magenta, brown, light grey; curses
// numbers red and blue, cyan and brown the other way round. Bright colours are 8 higher in both.
constexpr std::array<short, 8> cursesColorOf = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

// Scan codes of the extended keys the keyboard delivers as 0 and a code.
const std::map<int, uint8_t> scanCodeOf = {
    {KEY_UP, scanUp},        {KEY_DOWN, scanDown},      {KEY_LEFT, scanLeft},
    {KEY_RIGHT, scanRight},  {KEY_HOME, scanHome},      {KEY_END, scanEnd},
    {KEY_PPAGE, scanPageUp}, {KEY_NPAGE, scanPageDown}, {KEY_IC, scanInsert},
    {KEY_DC, scanDelete},    {KEY_F(1), scanF1},        {KEY_F(2), scanF1 + 1},
    {KEY_F(3), scanF1 + 2},  {KEY_F(4), scanF1 + 3},    {KEY_F(5), scanF1 + 4},
    {KEY_F(6), scanF1 + 5},  {KEY_F(7), scanF1 + 6},    {KEY_F(8), scanF1 + 7},
    {KEY_F(9), scanF1 + 8},  {KEY_F(10), scanF1 + 9},
};

// Esc alone is told from the start of a key sequence after this many milliseconds.
constexpr int escapeDelay = 25;
// How often a wait for a key looks whether a signal asked the program to stop.
constexpr int keyPollMilliseconds = 100;

SCREEN* terminal = nullptr;
// The colours the terminal has: 16, 8 (bright foregrounds as bold) or 0 (reverse video).
int colorLevel = 0;
std::map<int, short> colorPairs;
short nextColorPair = 1;

// What the terminal shows, so that only changed cells are sent.
std::array<TextCell, screenColumns * screenRows> shownCells;
bool shownValid = false;
// The cursor as curs_set last set it: 0 hidden, 1 normal, 2 block.
int shownCursorVisibility = 0;

// The scan code of an extended key, read after its 0.
std::deque<uint8_t> pendingBytes;

volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousActions[3];
constexpr int stopSignals[3] = {SIGINT, SIGTERM, SIGHUP};

void NoteStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < 3; ++i) {
        sigaction(stopSignals[i], &action, &previousActions[i]);
    }
}

void ReleaseStopSignals() {
    for (size_t i = 0; i < 3; ++i) {
        sigaction(stopSignals[i], &previousActions[i], nullptr);
    }
}

bool LocaleIsUtf8(std::string& codeset) {
    std::setlocale(LC_ALL, "");
    codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset.c_str(), "UTF-8") == 0 || strcasecmp(codeset.c_str(), "UTF8") == 0;
}

std::string TooSmall(int columns, int rows) {
    return "the terminal is " + std::to_string(columns) + "x" + std::to_string(rows) +
           "; pwsetup needs at least " + std::to_string(screenColumns) + "x" +
           std::to_string(screenRows);
}

short ColorPair(int foreground, int background) {
    const int key = foreground * 16 + background;
    const auto found = colorPairs.find(key);
    if (found != colorPairs.end()) {
        return found->second;
    }
    // Running out of pairs leaves the terminal's own colours: still readable.
    if (nextColorPair >= COLOR_PAIRS) {
        return 0;
    }
    const short pair = nextColorPair++;
    init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
    colorPairs[key] = pair;
    return pair;
}

void DrawCell(int column, int row, const TextCell& cell) {
    const int foreground = cell.attribute & 0x0F;
    const int background = (cell.attribute >> 4) & 0x07;
    attr_t attributes = (cell.attribute & blinkBit) != 0 ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (colorLevel == 16) {
        pair =
            ColorPair(cursesColorOf[foreground & 7] + (foreground & 8), cursesColorOf[background]);
    } else if (colorLevel == 8) {
        pair = ColorPair(cursesColorOf[foreground & 7], cursesColorOf[background]);
        if (foreground >= 8) {
            attributes |= A_BOLD;
        }
    } else {
        // Without colours a coloured background shows as reverse video, a bright foreground bold.
        if (background != 0) {
            attributes |= A_REVERSE;
        }
        if (foreground >= 8) {
            attributes |= A_BOLD;
        }
    }
    const wchar_t text[2] = {static_cast<wchar_t>(UnicodeOf(cell.character)), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attributes, pair, nullptr);
    // The last cell of an 80x25 terminal reports an error as the cursor cannot move on, yet
    // the character is drawn.
    mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

void Present() {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            const size_t i = static_cast<size_t>((row - 1) * screenColumns + column - 1);
            if (!shownValid || shownCells[i] != textScreen.cells[i]) {
                DrawCell(column, row, textScreen.cells[i]);
                shownCells[i] = textScreen.cells[i];
            }
        }
    }
    shownValid = true;
    const int visibility = CursorIsBlock() ? 2 : CursorVisible() ? 1 : 0;
    if (visibility != 0) {
        wmove(stdscr, textScreen.cursorRow - 1, textScreen.cursorColumn - 1);
    }
    if (visibility != shownCursorVisibility) {
        // Some terminals' "very visible" sequence does not show a hidden cursor by itself, so
        // the cursor is made normally visible first.
        if (visibility == 2) {
            curs_set(1);
        }
        curs_set(visibility);
        shownCursorVisibility = visibility;
    }
    wrefresh(stdscr);
}

[[noreturn]] void StopOnSignal() {
    const int signal = stopSignal;
    // Keys typed for the form are not meant for whatever reads the terminal next.
    flushinp();
    TerminalClose();
    std::fprintf(stderr, "pwsetup: stopped by signal %d before saving; nothing was written\n",
                 signal);
    std::exit(128 + signal);
}

} // namespace

bool TerminalOpen(std::string& reason) {
    std::string codeset;
    if (!LocaleIsUtf8(codeset)) {
        reason = "the locale's character set is " + codeset +
                 ", which cannot show the form's characters; use a UTF-8 locale (LANG=C.UTF-8)";
        return false;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        reason = "not run in a terminal; standard input and output must be a terminal";
        return false;
    }
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
        (size.ws_col < screenColumns || size.ws_row < screenRows)) {
        reason = TooSmall(size.ws_col, size.ws_row);
        return false;
    }

    CatchStopSignals();
    terminal = newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) {
        ReleaseStopSignals();
        const char* name = std::getenv("TERM");
        reason =
            std::string("cannot use the terminal (TERM=") + (name != nullptr ? name : "") + ")";
        return false;
    }
    set_term(terminal);
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    // A terminal that cannot put the cursor on a cell (TERM=dumb) cannot show a form.
    const char* cursorAddress = tigetstr("cup");
    const bool addressable =
        cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
    if (!addressable || columns < screenColumns || rows < screenRows) {
        endwin();
        delscreen(terminal);
        terminal = nullptr;
        ReleaseStopSignals();
        if (!addressable) {
            const char* name = std::getenv("TERM");
            reason = std::string("the terminal (TERM=") + (name != nullptr ? name : "") +
                     ") cannot place the cursor";
        } else {
            reason = TooSmall(columns, rows);
        }
        return false;
    }

    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(escapeDelay);
    wtimeout(stdscr, keyPollMilliseconds);
    colorLevel = 0;
    if (has_colors()) {
        start_color();
        colorLevel = COLORS >= 16 ? 16 : 8;
    }
    colorPairs.clear();
    nextColorPair = 1;
    curs_set(0);
    shownCursorVisibility = 0;

    // The screen under the program's windows: a cleared terminal.
    ResetTextScreen();
    shownValid = false;
    pendingBytes.clear();
    return true;
}

uint8_t TerminalReadKey() {
    if (!pendingBytes.empty()) {
        const uint8_t byte = pendingBytes.front();
        pendingBytes.pop_front();
        return byte;
    }
    Present();
    for (;;) {
        if (stopSignal != 0) {
            StopOnSignal();
        }
        wint_t key = 0;
        const int kind = wget_wch(stdscr, &key);
        if (kind == ERR) {
            continue;
        }
        if (kind == KEY_CODE_YES) {
            if (key == KEY_RESIZE) {
                // Everything is drawn again into the new size; what falls outside is cut.
                clearok(curscr, TRUE);
                shownValid = false;
                Present();
                continue;
            }
            if (key == KEY_BACKSPACE) {
                return keyBackspace;
            }
            if (key == KEY_ENTER) {
                return keyEnter;
            }
            const auto scan = scanCodeOf.find(static_cast<int>(key));
            if (scan != scanCodeOf.end()) {
                pendingBytes.push_back(scan->second);
                return keyExtended;
            }
            continue;
        }
        if (key == L'\r' || key == L'\n') {
            return keyEnter;
        }
        if (key == 127 || key == keyBackspace) {
            return keyBackspace;
        }
        // A typed NUL (Ctrl+Space) would pass for the start of an extended key.
        if (key == 0) {
            continue;
        }
        if (key < 32) {
            return static_cast<uint8_t>(key);
        }
        uint8_t character = 0;
        if (Cp437Of(static_cast<char32_t>(key), character)) {
            return character;
        }
        // A character the text screen has no code for cannot be typed.
    }
}

void TerminalBell() {
    beep();
}

void TerminalClose() {
    if (terminal == nullptr) {
        return;
    }
    curs_set(1);
    endwin();
    delscreen(terminal);
    terminal = nullptr;
    ReleaseStopSignals();
}
