// The program's icon, drawn by code: a swatch of plain-woven cloth, written as indexed PNG
// pictures in the sizes desktops ask for.
#pragma once

#include <span>
#include <string>

#include "exchange/sprite_image.h"

struct IconSize {
    int side;    // the picture's width and height in pixels
    int artSide; // the side the cloth is drawn at, then enlarged by a whole factor
};

// Every size written, smallest first.
std::span<const IconSize> IconSizes();

// The cloth drawn artSide pixels square (a multiple of 4), as one frame with its palette;
// index 0 is the background, shown transparent.
SpriteImage DrawIcon(int artSide);

// Writes folder/<side>x<side>/apps/pix-weaver.png for every size, the folders made as needed.
// False with problem set when a picture could not be written.
bool WriteIconFiles(const std::string& folder, std::string& problem);
