// The pictures of the intro file, drawn by code and written through the sprite format:
// the woven "PIX-WEAVER" title and its tagline, a swatch of cloth, two plaits turning in a loop,
// and a shuttle that weaves a ribbon out of the swatch when the loop ends.
#pragma once

#include <string>

// Writes the intro file into the current folder, replacing one that is there. False, with the
// reason in problem, when it could not be written or a frame would not fit the intro reader.
bool WriteIntroFile(std::string& problem);
