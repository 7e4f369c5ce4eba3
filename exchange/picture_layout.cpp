#include "exchange/picture_layout.h"

#include <algorithm>

namespace {

std::string SizeText(int64_t width, int64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

std::vector<int> KeptAxis::Sources() const {
    std::vector<int> sources(static_cast<size_t>(Length()));
    for (int k = 0; k < Length(); ++k) {
        sources[static_cast<size_t>(k)] = Source(k);
    }
    return sources;
}

int KeptAxis::KeptIndex(int p) const {
    const int offset = p - start;
    if (offset < 0 || offset / cell >= cells || offset % cell % step != 0) {
        return -1;
    }
    return offset / cell * frame + offset % cell / step;
}

bool PlanLayout(const PictureRules& rules, int width, int height, PictureLayout& layout,
                std::string& problem) {
    if (int64_t{width} * height > pictureAreaLimit) {
        problem = "image too large (" + SizeText(width, height) + ")";
        return false;
    }
    const FrameCut& cut = rules.cut;
    CropRectangle crop = cut.crop;
    if (crop.width == 0) {
        crop = {0, 0, width, height};
    } else if (int64_t{crop.x} + crop.width > width || int64_t{crop.y} + crop.height > height) {
        problem = "crop " + std::to_string(crop.x) + "," + std::to_string(crop.y) + "," +
                  std::to_string(crop.width) + "," + std::to_string(crop.height) +
                  " reaches outside the " + SizeText(width, height) + " image";
        return false;
    }
    const int cellWidth = cut.cellWidth > 0 ? cut.cellWidth : crop.width;
    const int cellHeight = cut.cellHeight > 0 ? cut.cellHeight : crop.height;
    if (crop.width <= 0 || crop.height <= 0 || cellWidth <= 0 || cellHeight <= 0 ||
        rules.framesWanted <= 0) {
        problem = "nothing to keep of the " + SizeText(width, height) + " image";
        return false;
    }
    if (crop.width % cellWidth != 0 || crop.height % cellHeight != 0) {
        problem = "cells of " + SizeText(cellWidth, cellHeight) + " do not fit the " +
                  SizeText(crop.width, crop.height) + (cut.crop.width > 0 ? " crop" : " image");
        return false;
    }
    const int step = cut.fit ? std::max(CeilDiv(cellWidth, importSideLimit),
                                        CeilDiv(cellHeight, importSideLimit))
                             : 1;
    if (!cut.fit && (cellWidth > importSideLimit || cellHeight > importSideLimit)) {
        problem = "frame too large (" + SizeText(cellWidth, cellHeight) +
                  ", at most 60x60: --crop or --fit makes it smaller)";
        return false;
    }

    const int columns = crop.width / cellWidth;
    layout.cellsPerPicture = columns * (crop.height / cellHeight);
    layout.picturesWanted = CeilDiv(rules.framesWanted, layout.cellsPerPicture);
    // Only the cells that hold wanted frames are kept: the first ones of the first row when they
    // are fewer than a row, else whole rows.
    const int wantedCells = std::min(layout.cellsPerPicture, rules.framesWanted);
    layout.across = {crop.x, cellWidth, step, CeilDiv(cellWidth, step),
                     std::min(wantedCells, columns)};
    layout.down = {crop.y, cellHeight, step, CeilDiv(cellHeight, step),
                   CeilDiv(wantedCells, columns)};
    return true;
}
