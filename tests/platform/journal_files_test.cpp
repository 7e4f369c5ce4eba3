/*
 * Checks that a reader can tell whether a running program holds a journal, without locking it
 * itself, and notices when the name has passed to another file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/journal_files.h"
#include "tests/support/editor_fixture.h"

namespace {

using JournalFiles = InTempFolder;

} // namespace

TEST_F(JournalFiles, AJournalOpenedForReadingTellsWhetherARunningProgramHoldsIt) {
    const std::string path = (folder / "a.pwj").string();
    WriteBytes(path, {1, 2, 3});
    JournalFile reading;
    ASSERT_TRUE(OpenJournalForReading(path, reading));
    EXPECT_FALSE(JournalHeld(reading)) << "no program holds it";
    {
        // The block ends the lock: leaving it destroys editor, which lets the journal go.
        JournalFile editor;
        ASSERT_TRUE(LockJournal(path, editor));
        EXPECT_TRUE(JournalHeld(reading)) << "an editor holds it";
    }
    EXPECT_FALSE(JournalHeld(reading)) << "its editor has let it go";
    JournalFile next;
    EXPECT_TRUE(LockJournal(path, next)) << "the look kept no lock of its own";
    next.Close();

    // A journal put in its place, as a running editor puts a journal laid out anew.
    const std::string fresh = (folder / ".a.pwj-new").string();
    WriteBytes(fresh, {4, 5});
    ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
    // No lock is held by now, so the answer can only come from the rename.
    EXPECT_TRUE(JournalHeld(reading)) << "its name leads to another file now";
}
