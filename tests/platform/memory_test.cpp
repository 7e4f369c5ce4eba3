#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/memory.h"

namespace {

size_t Page() {
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

bool Resident(const uint8_t* memory) {
    unsigned char in = 0;
    EXPECT_EQ(mincore(const_cast<uint8_t*>(memory), Page(), &in), 0);
    return (in & 1) != 0;
}

} // namespace

// Four pages: page 1 holds bytes on either side of where the stretch begins, page 2 is never
// written, page 3 holds bytes on either side of where it ends. The stretch is cleared, the
// bytes around it stay, and the page that was never written is still not in memory.
TEST(BlankMemory, ClearsAStretchThatBeginsAndEndsInsidePages) {
    const size_t page = Page();
    struct Case {
        const char* name;
        size_t from;
        size_t to;
    };
    const Case cases[] = {
        {"inside pages at both ends", page + 100, 3 * page + 200},
        {"from a page's start", page, 3 * page + 200},
        {"to a page's end", page + 100, 3 * page},
        {"within one page", page + 100, page + 300},
        {"nothing", page + 100, page + 100},
    };
    for (const Case& c : cases) {
        uint8_t* memory = AllocateBlankMemory(4 * page);
        ASSERT_NE(memory, nullptr);
        const std::vector<size_t> written = {0,           page + 99, page + 100,     page + 299,
                                             page + 300,  3 * page,  3 * page + 199, 3 * page + 200,
                                             4 * page - 1};
        for (const size_t at : written) {
            memory[at] = 7;
        }
        BlankMemory(memory + c.from, c.to - c.from);
        for (const size_t at : written) {
            const bool inside = at >= c.from && at < c.to;
            EXPECT_EQ(memory[at], inside ? 0 : 7) << c.name << ", byte " << at;
        }
        if (c.from < 2 * page && c.to > 3 * page) {
            EXPECT_FALSE(Resident(memory + 2 * page)) << c.name;
        }
        for (size_t at = c.from; at < c.to; ++at) {
            if (memory[at] != 0) {
                ADD_FAILURE() << c.name << ": byte " << at << " is " << int(memory[at]);
                break;
            }
        }
        munmap(memory, 4 * page);
    }
}
