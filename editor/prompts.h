// The questions of the message line: a text at the left and "OK" at the right. It belongs to the
// floor: any command may ask, and a prompt's loop needs nothing above the floor.
#pragma once

#include <cstdint>
#include <string_view>

// Once the button that led here is up, shows the pointer and waits for a new press; the pointer
// is hidden again then, and mouseX, mouseY hold where the press came.
void WaitForClick();
// Shows text and waits for a click; true when the click hit "OK".
bool ConfirmPrompt(std::string_view text);
// Lets the user pick a frame by browsing with the frame rocker or by typing its number; returns
// the frame then current.
uint16_t SelectFramePrompt(std::string_view text);
// Up to three digits typed into the cells from (x, y); Enter or the third digit ends the entry.
int ReadNumber(int x, int y);
// Stores the preview, reads a frame number into the frame number field and shows that frame.
void EnterFrameNumber();
// The same with the pointer left as it is: for callers that have hidden it already.
void ReadFrameNumber();

// A question in the message line: the text at the left, "OK" at the right.
void ShowQuestion(std::string_view text);
// Erases both fields of the message line.
void ClearMessageLine();
