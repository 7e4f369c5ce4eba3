// The built-in palette: the colours pwedit starts with and the samples are drawn in, as the 768
// bytes that sprite and palette files hold (red, green, blue of entries 0..255). Data beside the
// palette formats: it knows no editor state and no palette registers, so the generators share it.
#pragma once

#include "palette/palette_format.h"

// Standard colours, ramps, their darker copies and the interface colours 240..250; 255 white.
PaletteBytes DefaultPaletteBytes();
