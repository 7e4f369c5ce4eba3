// Seeds for the import fuzzers beside the samples pwtool exports: files whose fields claim far
// more than the file holds, each a kind that once cost seconds and a gigabyte to refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImportSeed {
    std::string name; // with the extension that tells the fuzzers which reader it is for
    std::vector<uint8_t> bytes;
};

std::vector<ImportSeed> HostileImportSeeds();

// The 57-byte PNG: a 1x1 picture whose next chunk, sCAL, says it is 0x3FFFFFFF bytes long.
std::vector<uint8_t> ChunkClaimingAGigabyte();
