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

// Writes zeros over the bytes only where one of them is not 0, so a page that was never written
// is never touched.
void ClearWhereWritten(uint8_t* bytes, size_t count) {
    if (std::any_of(bytes, bytes + count, [](uint8_t b) { return b != 0; })) {
        std::memset(bytes, 0, count);
    }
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
    // A page the system has in memory is cleared by hand where it holds anything, and stays:
    // handed back, it would have to be mapped in again the next time it is read or written, a
    // cost that some systems charge on every page. A page that is not in memory (never written,
    // or swapped out) is handed back, which makes it read as 0. The part pages at either end hold
    // bytes that are not ours, so they are only ever cleared by hand. Should the system refuse to
    // say or to take pages back, clearing by hand is always right.
    const uintptr_t page = PageSize();
    const uintptr_t start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t end = start + bytes;
    const uintptr_t wholeStart = (start + page - 1) / page * page;
    const uintptr_t wholeEnd = end / page * page;
    if (wholeStart >= wholeEnd) {
        ClearWhereWritten(memory, bytes);
        return;
    }
    uint8_t* const whole = memory + (wholeStart - start);
    const size_t pages = (wholeEnd - wholeStart) / page;
    ClearWhereWritten(memory, wholeStart - start);
    ClearWhereWritten(whole + pages * page, end - wholeEnd);
    std::vector<unsigned char> resident(pages);
    if (mincore(whole, pages * page, resident.data()) != 0) {
        std::memset(whole, 0, pages * page);
        return;
    }
    for (size_t first = 0; first < pages;) {
        size_t last = first + 1;
        const bool inMemory = (resident[first] & 1) != 0;
        while (last < pages && ((resident[last] & 1) != 0) == inMemory) {
            ++last;
        }
        uint8_t* const run = whole + first * page;
        const size_t length = (last - first) * page;
        if (!inMemory) {
            if (madvise(run, length, MADV_DONTNEED) != 0) {
                std::memset(run, 0, length);
            }
        } else {
            for (uint8_t* at = run; at < run + length; at += page) {
                ClearWhereWritten(at, page);
            }
        }
        first = last;
    }
}
