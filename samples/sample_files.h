// Sample animations and palettes for a new user, drawn by code and written through the sprite
// and palette formats, as pwtool writes its files: nothing of the editor's state is touched.
#pragma once

#include <string>
#include <vector>

// The names the samples are written under.
std::vector<std::string> SampleFileNames();

// Writes every sample into the current folder. A file that exists already is kept, so a user's
// work saved under a sample's name is never replaced. Returns the names written.
std::vector<std::string> WriteSampleFiles();
