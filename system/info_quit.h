// INFO and QUIT of the SYSTEM sub-menu, and the question asked when the window is closed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The box with the program's name and three lines of text, until the next click.
void InfoCommand();
// Asks "QUIT PROGRAM"; on OK the window closes and the program ends with status 0.
void QuitCommand();
// The main loop's answer to a request to close the window: the same question as QUIT.
void AnswerCloseRequest();

// A label centred on the screen over its shadow one pixel to the right in colour 240.
void DrawCenteredLabel(std::string_view text, int y, uint8_t colour);
// The plain text of a stored line: a length byte, then the bytes. Each character is its stored
// byte minus the key character at the cycling key position minus its own position from 1.
std::string UnscrambleText(std::span<const uint8_t> stored, std::string_view key);
