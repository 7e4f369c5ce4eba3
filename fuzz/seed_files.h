// Seeds written as files into the current folder, for the fuzzers' scripts.
#pragma once

#include <cstdio>
#include <vector>

// Writes each seed (a name and bytes) as a file; false, having said why, when one cannot be.
template <typename Seed> bool WriteSeedFiles(const std::vector<Seed>& seeds) {
    for (const Seed& seed : seeds) {
        std::FILE* file = std::fopen(seed.name.c_str(), "wb");
        if (file == nullptr ||
            std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), file) != seed.bytes.size() ||
            std::fclose(file) != 0) {
            std::perror(seed.name.c_str());
            return false;
        }
    }
    return true;
}
