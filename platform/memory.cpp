#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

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

void BlankMemory(uint8_t* memory, size_t bytes) {
    // The memory starts on a page; the whole pages are handed back, the part page at the end is
    // cleared by hand. Should the system refuse, clearing by hand is always right.
    const size_t whole = bytes - bytes % PageSize();
    if (whole == 0 || madvise(memory, whole, MADV_DONTNEED) != 0) {
        std::memset(memory, 0, bytes);
        return;
    }
    std::memset(memory + whole, 0, bytes - whole);
#ifdef MADV_POPULATE_READ
    // The pages read as the system's one zero page from now on, costing no memory; mapped in one
    // call here, reading them later takes no fault per page. Older systems skip it.
    madvise(memory, whole, MADV_POPULATE_READ);
#endif
}
