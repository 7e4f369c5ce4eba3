// libpng's error and warning callbacks, shared by the PNG reader and writer. libpng leaves an
// error callback by a long jump, so the message is kept as plain data.
#pragma once

#include <cstdio>
#include <png.h>

struct PngError {
    char message[160] = {};
};

// The error callback for a png struct whose error pointer is a PngError: keeps the message and
// jumps back to the setjmp of the call in progress.
[[noreturn]] inline void KeepPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings change nothing of the result and are not shown.
inline void IgnorePngWarning(png_structp, png_const_charp) {}
