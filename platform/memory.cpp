#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

size_t PageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<size_t>(size) : 4096;
}

} // namespace

uint8_t* AllocateBlankMemory(size_t bytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<uint8_t*>(memory);
}

void HandBackMemory(uint8_t* memory, size_t bytes) {
    // The memory starts on a page; the whole pages are handed back, the part page at the end is
    // cleared by hand. Should the system refuse, clearing by hand is always right.
    const size_t whole = bytes - bytes % PageSize();
    if (whole == 0 || madvise(memory, whole, MADV_DONTNEED) != 0) {
        std::memset(memory, 0, bytes);
        return;
    }
    std::memset(memory + whole, 0, bytes - whole);
}

void BlankMemory(uint8_t* memory, size_t bytes) {
    // The memory starts on a page. A page the system has in memory is cleared by hand where it
    // holds anything, and stays: handed back, it would have to be mapped in again the next time
    // it is read or written, a cost that some systems charge on every page. A page that is not in
    // memory (never written, or swapped out) is handed back, which makes it read as 0. Should the
    // system refuse to say or to take pages back, clearing by hand is always right.
    const size_t page = PageSize();
    const size_t pages = bytes / page;
    std::vector<unsigned char> resident(pages);
    if (pages == 0 || mincore(memory, pages * page, resident.data()) != 0) {
        std::memset(memory, 0, bytes);
        return;
    }
    for (size_t first = 0; first < pages;) {
        size_t end = first + 1;
        const bool inMemory = (resident[first] & 1) != 0;
        while (end < pages && ((resident[end] & 1) != 0) == inMemory) {
            ++end;
        }
        uint8_t* const run = memory + first * page;
        const size_t length = (end - first) * page;
        if (!inMemory) {
            if (madvise(run, length, MADV_DONTNEED) != 0) {
                std::memset(run, 0, length);
            }
        } else {
            for (uint8_t* at = run; at < run + length; at += page) {
                if (std::any_of(at, at + page, [](uint8_t b) { return b != 0; })) {
                    std::memset(at, 0, page);
                }
            }
        }
        first = end;
    }
    std::memset(memory + pages * page, 0, bytes - pages * page);
}
