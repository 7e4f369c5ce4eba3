// Where an imported picture's frames lie: the rectangle --crop takes, the cells --frame cuts it
// into, and the pixels --fit keeps of each cell. The readers keep only those pixels, so a large
// picture costs the memory of its frames, not of its size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int importFrameLimit = 999;
constexpr int importSideLimit = 60;

// The largest picture read, in pixels: far more than 999 frames of 60x60 take.
constexpr int64_t pictureAreaLimit = int64_t{1} << 24;

struct CropRectangle {
    int x = 0;
    int y = 0;
    int width = 0; // 0: no crop, the whole picture
    int height = 0;
};

// Where each picture's frames are cut, as --crop, --frame and --fit ask.
struct FrameCut {
    CropRectangle crop; // only this rectangle of each picture is used
    int cellWidth = 0;  // the frame size cut from the crop, row by row; 0: the crop is one frame
    int cellHeight = 0;
    bool fit = false; // frames larger than 60x60 are shrunk by keeping every f-th pixel
};

// How pictures become frames, for the readers to check sizes before they decode anything.
struct PictureRules {
    FrameCut cut;
    int framesWanted = 1; // frames to keep: later cells and pictures are read through but not kept
    bool asColours = false; // indexed files too are handed on as colours
};

// The kept pixels along one axis of a picture: from the crop's start, cells of `cell` pixels,
// of each cell every `step`-th pixel, for the first `cells` cells.
struct KeptAxis {
    int start = 0;
    int cell = 1;
    int step = 1;
    int frame = 1; // a frame's length: cell / step, rounded up
    int cells = 1;

    int Length() const {
        return cells * frame;
    }
    // The picture pixel at position k of the kept ones (k < Length()).
    int Source(int k) const {
        return start + (k / frame) * cell + (k % frame) * step;
    }
    // The picture pixel of every kept position in order, worked out once for a reader that visits
    // them row after row.
    std::vector<int> Sources() const;
    // The position among the kept pixels of picture pixel p, or -1 when it is not kept.
    int KeptIndex(int p) const;
};

// The kept pixels of each picture are a grid of frames: across.cells columns of cells, down.cells
// rows, numbered row by row as the crop's cells are, so cell n of the grid is cell n of the crop.
struct PictureLayout {
    KeptAxis across;
    KeptAxis down;
    int cellsPerPicture = 1; // every cell of the crop, kept or not
    int picturesWanted = 1;  // how many pictures hold the frames wanted

    int KeptCells() const {
        return across.cells * down.cells;
    }
};

// Works out the layout for pictures of width x height. False with problem set when such pictures
// cannot become frames: too large, a crop reaching outside, cells that do not divide the crop, or
// frames larger than 60x60 without fit.
bool PlanLayout(const PictureRules& rules, int width, int height, PictureLayout& layout,
                std::string& problem);
