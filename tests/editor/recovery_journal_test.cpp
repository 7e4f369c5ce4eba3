/*
 * Tests the recovery journal from the first change to the next start-up. Edits are played as
 * scripts through Continue, the journal's writer puts them in a file, and NewEditor ends one
 * session and starts another that may offer that file for recovery. ReplayFile reads a journal
 * independently of the running editor, so a test can compare the file with the picture and the
 * history in memory. As writing runs behind the editing, a test calls WaitForJournalWriter or ends
 * the journal where it needs the file complete. Limits and failure switches are globals, which the
 * fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_loop.h"
#include "editor/prompts.h"
#include "editor/recovery_journal.h"
#include "editor/undo_history.h"
#include "editor/work_recovery.h"
#include "files/journal_format.h"
#include "platform/journal_files.h"
#include "platform/key_bytes.h"
#include "platform/screen.h"
#include "tests/frames/frame_helpers.h"
#include "tests/support/editor_animation.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/system/system_scenarios.h"
#include "tests/tools/tool_scripts.h"

namespace {

namespace fs = std::filesystem;
using frames_test::Continue;
using frames_test::messageOk;
using frames_test::nowhere;
using frames_test::Tap;

// Scripts work in cells of this sprite and must stay inside it: the strokes below reach column 14
// and row 9, the SIZE rectangle (13, 9).
constexpr int width = 16;
constexpr int height = 12;

// What a journal file replays to.
struct Replayed {
    // True when ReplayJournal accepts the bytes as a journal; the other results count only then.
    bool journal = false;
    std::vector<uint8_t> bytes;
    // Allocated at the full limit up front, since the picture's size is known only once the
    // journal has been read.
    std::vector<uint8_t> store = std::vector<uint8_t>(journalPictureLimit);
    JournalReplay replay;

    Animation Picture() const {
        const AnimationShape& shape = replay.picture.shape;
        Animation a{shape.width, shape.height, shape.frameCount, {}, {}};
        for (size_t c = 0; c < 256; ++c) {
            a.palette[c] = {replay.picture.palette[3 * c], replay.picture.palette[3 * c + 1],
                            replay.picture.palette[3 * c + 2]};
        }
        // The store is larger than the picture, so only the first FrameBytes() bytes belong to it.
        a.frames.assign(store.begin(), store.begin() + shape.FrameBytes());
        return a;
    }
};

Replayed ReplayFile(const std::string& path) {
    Replayed r;
    std::ifstream in(path, std::ios::binary);
    r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The replay writes through this pointer into r.store. Moving a Replayed keeps the pointer
    // good, because the vector's buffer moves along; a copy would still point into the store of
    // the original.
    r.replay.picture.frames = r.store.data();
    r.replay.picture.capacity = r.store.size();
    r.journal = ReplayJournal(r.bytes.data(), r.bytes.size(), r.replay);
    return r;
}

// The type of the record after the journal's head and whole picture.
char SecondRecordType(const Replayed& r) {
    const size_t at = journalMagic.size() + r.replay.pictureRecordSize;
    // The type is the fifth byte of a record. The size check makes sure that this byte exists, and
    // a journal that ends after its picture gives '\0'.
    return at + 5 <= r.bytes.size() ? static_cast<char>(r.bytes[at + 4]) : '\0';
}

// A pen stroke of colour c across two cells, the pointer parked after it.
Script Stroke(int c, int x, int y) {
    Script script;
    // The calls nest from the inside out: colour, then tool 0, then the drag. One drag is one step
    // in the history, which the step counts in the tests rely on.
    DragCells(ChooseTool(ChooseColour(script, c), 0), {{x, y}, {x + 1, y}});
    return Park(script);
}

// SIZE with YES, cells (2, 1) to (13, 9).
Script SizeWithYes() {
    Script script;
    return Park(SizeCells(script, 2, 1, 13, 9, yesX));
}

// SAVE of frames first..last as NAME.SPR from the DISK sub-menu.
Script Save(const char* name, int first, int last) {
    Script script;
    // Opens the sub-menu and its item by position, then types the name and the two frame numbers.
    // Each number is followed by Enter, since an entry shorter than three digits doesn't end by
    // itself.
    script.Click(250, 184).Click(285, 158).Polls(4).Keys(std::string(name) + "\r");
    script.Keys(std::to_string(first) + "\r").Polls(4).Keys(std::to_string(last) + "\r");
    return Park(script.Polls(20));
}

// The pixels of the speed field.
std::vector<uint8_t> SpeedField() {
    std::vector<uint8_t> pixels;
    for (int y = 114; y <= 120; ++y) {
        for (int x = 239; x <= 251; ++x) {
            pixels.push_back(screen[y * screenWidth + x]);
        }
    }
    return pixels;
}

// Gives each test its own state folder and a running editor with a blank animation. Tests set the
// limits they need after this, and TearDown undoes them.
class RecoveryJournal : public InTempStateFolder {
  protected:
    void SetUp() override {
        InTempStateFolder::SetUp();
        // Six frames at speed 150; the tests use both numbers, as in saving frames 1 to 6 and
        // checking that the speed has changed.
        frames_test::UseSettings(width, height, 6, 150);
        NewEditor(Script());
        blank = Now();
    }
    void TearDown() override {
        // Ended before the folder is removed and the limits change, so that no journal is still
        // open on a file in it.
        EndJournal(false);
        // A limit or failure left set here would reach into the next test, since these are
        // globals.
        injectedJournalFailureAfter = -1;
        historyBudget = defaultHistoryBudget;
        stepMemoryLimit = std::numeric_limits<size_t>::max();
        smallestJournalCompaction = 256 * 1024;
        InTempStateFolder::TearDown();
    }

    // The editor ends as a signal ends it (what is queued is written, no mark of a clean end), and
    // a new one starts, the script answering its questions.
    void NewEditor(const Script& answers) {
        // Ending the journal also frees its lock. Without that the new session would find the file
        // held and not offer it.
        EndJournal(false);
        StartEditor(Script());
        // The answers have to be queued before StartRecovery, which asks its question at once and
        // reads them.
        StartScript(answers);
        StartRecovery();
    }
    // The journal that a start-up would offer of those there are.
    std::string Offered() const {
        // Empty when there is nothing to offer: journals that are locked, saved, turned down or
        // ended by quitting are passed over.
        return JournalToOffer(ListJournalFiles(Journals()));
    }
    // The journal files there are.
    std::vector<std::string> JournalNames() const {
        std::vector<std::string> names;
        for (const JournalFileInfo& info : ListJournalFiles(Journals())) {
            names.push_back(info.path);
        }
        return names;
    }

    Animation blank; // what a new editor starts with
};

// Accepts the recovery question. Tapping nowhere instead turns it down.
Script Ok() {
    Script script;
    return Tap(script, messageOk);
}

} // namespace

TEST_F(RecoveryJournal, NoJournalUntilTheFirstChange) {
    Script look;
    // Steps the frame and the speed once each, then parks the pointer. Neither may start a
    // journal, as neither is a change to the drawing.
    Continue(look.Click(258, 107).Click(258, 117).Move(150, 192).Polls(8));
    WaitForJournalWriter();
    EXPECT_EQ(JournalPath(), "") << "moving between frames and the speed change nothing";
    EXPECT_TRUE(JournalNames().empty());
    Continue(Stroke(9, 3, 3));
    ASSERT_NE(JournalPath(), "");
    // The folder holds exactly the file that the editor says it is writing.
    EXPECT_EQ(JournalNames(), std::vector<std::string>{JournalPath()});
    EXPECT_EQ(fs::path(JournalPath()).parent_path(), Journals());
    struct stat info {};
    ASSERT_EQ(stat(Journals().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the folder is the user's alone";
}

TEST_F(RecoveryJournal, AnInterruptedSessionComesBackWithItsHistory) {
    // Strokes in two frames, SIZE with conversion, a stroke after it, the speed raised, one step
    // taken back.
    std::vector<Animation> states = {Now()};
    Continue(Stroke(9, 3, 3));
    states.push_back(Now());
    Script toFrameTwo;
    Continue(toFrameTwo.Click(258, 107, 4, 4).Move(150, 192).Polls(4));
    Continue(Stroke(12, 5, 7));
    states.push_back(Now());
    Continue(SizeWithYes());
    states.push_back(Now());
    Continue(Stroke(40, 1, 1));
    states.push_back(Now());
    Script faster;
    Continue(faster.Click(258, 117, 8, 4).Move(150, 192).Polls(4));
    Continue(ParkedKeys({keyUndo}));
    // One undo from states[4] lands on states[3], and this is the point at which the session is
    // interrupted.
    ASSERT_EQ(Difference(Now(), states[3]), "the same");
    ASSERT_NE(editor.speed, 150);
    const Animation before = Now();
    const int speed = editor.speed;
    const int frame = editor.currentFrame;
    const std::vector<uint8_t> speedField = SpeedField();
    const std::string path = JournalPath();

    NewEditor(Ok());
    EXPECT_EQ(Difference(Now(), before), "the same");
    EXPECT_EQ(editor.speed, speed);
    EXPECT_EQ(editor.currentFrame, frame);
    EXPECT_EQ(FrameFieldShows(frame), "");
    EXPECT_EQ(SpeedField(), speedField) << "the speed field shows the speed";
    EXPECT_EQ(GridShowsPreview(), "");
    EXPECT_EQ(MessageLineEmpty(), "");
    // The undone step still counts: two strokes, SIZE and a third stroke make 4, of which 1 is
    // undone.
    EXPECT_EQ(HistoryStepCount(), 4);
    EXPECT_EQ(HistoryUndoneCount(), 1);
    EXPECT_EQ(JournalPath(), path) << "journaling goes on in the recovered journal";

    // Ctrl+Y does the step taken back again, Ctrl+Z goes back to the start.
    Continue(ParkedKeys({keyRedo}));
    EXPECT_EQ(Difference(Now(), states[4]), "the same") << "done again";
    // The redo stands at states[4], so four undos walk through 3, 2, 1 and 0. This proves that the
    // recovered steps hold their old pixels and not just their number.
    for (int i = 3; i >= 0; --i) {
        Continue(ParkedKeys({keyUndo}));
        EXPECT_EQ(Difference(Now(), states[i]), "the same") << "back to state " << i;
    }
}

TEST_F(RecoveryJournal, ARecoveredJournalGoesOnAndComesBackAgain) {
    Continue(Stroke(9, 3, 3));
    const Animation first = Now();
    NewEditor(Ok());
    Continue(Stroke(10, 6, 6));
    const Animation second = Now();

    NewEditor(Ok());
    EXPECT_EQ(Difference(Now(), second), "the same");
    // One step from before the first interruption and one from after it, both read from the same
    // file.
    EXPECT_EQ(HistoryStepCount(), 2);
    Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(Difference(Now(), first), "the same");
    EXPECT_EQ(JournalNames().size(), 1u) << "one journal all along";
}

TEST_F(RecoveryJournal, ATurnedDownJournalStaysButIsNeverOfferedAgain) {
    Continue(Stroke(9, 3, 3));
    const std::string path = JournalPath();
    Script no;
    // A click beside OK answers no.
    NewEditor(Tap(no, nowhere));
    EXPECT_EQ(Difference(Now(), blank), "the same") << "nothing recovered";
    EXPECT_EQ(JournalNames(), std::vector<std::string>{path}) << "the journal stays";
    const Replayed r = ReplayFile(path);
    EXPECT_TRUE(r.replay.declined);
    // Turning down adds a mark and removes nothing, so the stroke can still be replayed from the
    // file.
    EXPECT_EQ(r.replay.held.size(), 1u) << "its work is still there";
    EXPECT_EQ(Offered(), "");
}

TEST_F(RecoveryJournal, QuitEndsTheJournalCleanly) {
    Continue(Stroke(9, 3, 3));
    const std::string path = JournalPath();
    Script quit;
    ChooseSystemItem(quit, quitPosition).Click(okX, okY);
    HidePointer(editor.pointerX, editor.pointerY);
    StartScript(quit);
    // MainLoop is called directly because quitting leaves it by an exception that the test has to
    // see.
    EXPECT_THROW(MainLoop(), ProgramEnded);
    const Replayed r = ReplayFile(path);
    EXPECT_TRUE(r.replay.quit);
    // The work is still in the file; it is the quit mark that keeps it from being offered.
    EXPECT_EQ(r.replay.held.size(), 1u);
    EXPECT_EQ(Offered(), "") << "the user chose to leave";
}

TEST_F(RecoveryJournal, ASaveOfEveryDrawnFrameMarksTheWorkSaved) {
    Continue(Stroke(9, 3, 3));
    Script toFrameThree;
    Continue(toFrameThree.Click(245, 107).Keys("3\r").Move(150, 192).Polls(6));
    ASSERT_EQ(editor.currentFrame, 3);
    // Frames 1 and 3 now hold drawings, so a save marks the work saved only if its range takes in
    // both.
    Continue(Stroke(12, 5, 5));
    const std::string path = JournalPath();
    struct Case {
        const char* what;
        int first;
        int last;
        bool saved;
    };
    const Case cases[] = {
        {"frames 1 to 2 leave frame 3 out", 1, 2, false},
        {"frames 2 to 6 leave frame 1 out", 2, 6, false},
        {"frames 1 to 3 hold every drawn frame", 1, 3, true},
        {"frames 1 to 6 too", 1, 6, true},
    };
    // The cases run on one journal, and each starts where the one before left off. The stroke
    // after a saving case makes the work unsaved again, so the next result can't be left over from
    // it.
    for (const Case& c : cases) {
        Continue(Save("WORK", c.first, c.last));
        ASSERT_EQ(MessageLineEmpty(), "") << c.what;
        WaitForJournalWriter();
        EXPECT_EQ(ReplayFile(path).replay.saved, c.saved) << c.what;
        if (c.saved) {
            // A step after the save is unsaved work again.
            Continue(Stroke(13, 8, 8));
            WaitForJournalWriter();
            EXPECT_FALSE(ReplayFile(path).replay.saved) << c.what << ", then a stroke";
        }
    }
    // The last stroke went into frame 6, which SAVE left current.
    Continue(Save("WORK", 1, 6));
    // The script holds no answer, so a recovery question here would run out of input.
    NewEditor(Script());
    EXPECT_EQ(Offered(), "") << "saved work is not offered";
}

TEST_F(RecoveryJournal, ARunningEditorsJournalIsNeitherOfferedNorRemoved) {
    Continue(Stroke(9, 3, 3));
    const std::string path = JournalPath();
    EXPECT_EQ(Offered(), "") << "it is locked";
    // Older than the housekeeping keeps: still held, so still there.
    const timespec old[2] = {{time(nullptr) - 40 * 86400, 0}, {time(nullptr) - 40 * 86400, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    TidyJournalFolder(Journals(), WallClockMs());
    EXPECT_EQ(JournalNames(), std::vector<std::string>{path});

    // The same old file is now unlocked, and the same call that spared it removes it. The lock
    // alone made the difference.
    EndJournal(false);
    EXPECT_EQ(Offered(), path) << "free once its editor has ended";
    TidyJournalFolder(Journals(), WallClockMs());
    EXPECT_TRUE(JournalNames().empty()) << "and old enough to go";
}

TEST_F(RecoveryJournal, HousekeepingRemovesOldJournalsAndTheOldestBeyondTheLimit) {
    // No stroke has been made in this test, so the journal folder may not exist yet.
    fs::create_directories(Journals());
    const int64_t now = WallClockMs();
    constexpr int64_t day = 24 * 60 * 60 * 1000;
    constexpr uint64_t megabyte = 1000 * 1000;
    struct File {
        const char* name;
        int64_t age;
        uint64_t size;
    };
    // 40 days old; then 700 MB in three journals, the oldest of which must go; an unfinished
    // journal left two hours ago and one being written now.
    const File files[] = {{"a.pwj", 40 * day, 1000},
                          {"b.pwj", 20 * day, 300 * megabyte},
                          {"c.pwj", 10 * day, 300 * megabyte},
                          {"d.pwj", 1 * day, 100 * megabyte},
                          {".e.pwj-new", 2 * 60 * 60 * 1000, 10},
                          {".f.pwj-new", 60 * 1000, 10}};
    // Used twice, as the first round of housekeeping deletes some of the files.
    auto make = [&] {
        for (const File& f : files) {
            const std::string path = Journals() + "/" + f.name;
            std::ofstream(path).close();
            fs::resize_file(path, f.size); // sparse: the size counts, not the disk
            // The ages are in milliseconds and a timespec wants seconds. The time is set after the
            // resize, which would otherwise put it back to the present.
            const int64_t at = (now - f.age) / 1000;
            const timespec times[2] = {{at, 0}, {at, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
    };
    auto left = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Journals())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no fixed order, so the names are sorted before comparing; the
        // dot files come first.
        std::sort(names.begin(), names.end());
        return names;
    };
    make();
    TidyJournalFolder(Journals(), now);
    // a goes by age and .e as an abandoned unfinished journal. The other three add up to 300 + 300
    // + 100 = 700 MB, and dropping b, the oldest, leaves 400.
    EXPECT_EQ(left(), (std::vector<std::string>{".f.pwj-new", "c.pwj", "d.pwj"}));

    // With b held by a running editor, c goes in its place.
    fs::remove_all(Journals());
    fs::create_directories(Journals());
    make();
    // Has to stay alive until the housekeeping is over, since the lock is held through it.
    JournalFile held;
    ASSERT_TRUE(LockJournal(Journals() + "/b.pwj", held));
    TidyJournalFolder(Journals(), now);
    // b can't be removed, so the next oldest goes, and b and d together again make 400 MB.
    EXPECT_EQ(left(), (std::vector<std::string>{".f.pwj-new", "b.pwj", "d.pwj"}));
}

TEST_F(RecoveryJournal, OfTwoInterruptedJournalsTheNewerIsOffered) {
    Continue(Stroke(9, 3, 3));
    const std::string older = JournalPath();
    // While another editor holds the first journal, a new one is not offered it and keeps its
    // own.
    EndJournal(false);
    // Stands in for a second editor: as long as it holds the lock, the first journal counts as in
    // use.
    JournalFile otherEditor;
    ASSERT_TRUE(LockJournal(older, otherEditor));
    NewEditor(Script());
    EXPECT_EQ(Difference(Now(), blank), "the same") << "the locked journal is not offered";
    Continue(Stroke(10, 5, 5));
    const std::string newer = JournalPath();
    const Animation newerWork = Now();
    ASSERT_NE(newer, older);
    // Both journals are free from here on. Released any earlier, the older one would have been
    // offered to the session that had to start its own.
    otherEditor.Close();

    NewEditor(Ok());
    EXPECT_EQ(JournalPath(), newer);
    EXPECT_EQ(Difference(Now(), newerWork), "the same");
    // The older journal is neither offered nor removed when the newer one is recovered.
    EXPECT_EQ(JournalNames().size(), 2u);
}

TEST_F(RecoveryJournal, AJournalCutByAPowerCutComesBackToItsLastWholeRecord) {
    Continue(Stroke(9, 3, 3));
    const Animation first = Now();
    Continue(Stroke(10, 7, 7));
    const std::string path = JournalPath();
    EndJournal(false);
    // The last record loses its last bytes.
    fs::resize_file(path, fs::file_size(path) - 5);

    NewEditor(Ok());
    EXPECT_EQ(Difference(Now(), first), "the same");
    EXPECT_EQ(HistoryStepCount(), 1);
    // What is written next follows the last whole record, where a reader finds it.
    Continue(Stroke(11, 1, 9));
    const Animation after = Now();
    WaitForJournalWriter();
    const Replayed r = ReplayFile(path);
    // A good end at the very end of the file means that the torn bytes are gone. Had the new
    // stroke been written behind them, a reader would stop at the torn record and never reach it.
    EXPECT_EQ(r.replay.goodEnd, r.bytes.size());
    EXPECT_EQ(Difference(r.Picture(), after), "the same");
}

TEST_F(RecoveryJournal, ATurnedDownJournalCutByAPowerCutHasItsMarkAfterItsLastWholeRecord) {
    Continue(Stroke(9, 3, 3));
    Continue(Stroke(10, 7, 7));
    const std::string path = JournalPath();
    EndJournal(false);
    // The last record loses its last bytes.
    fs::resize_file(path, fs::file_size(path) - 5);
    const Replayed cut = ReplayFile(path);
    // Makes sure that the cut really left a broken tail, or the test would prove nothing.
    ASSERT_LT(cut.replay.goodEnd, cut.bytes.size());

    Script no;
    NewEditor(Tap(no, nowhere));
    const Replayed r = ReplayFile(path);
    EXPECT_TRUE(r.replay.declined);
    EXPECT_EQ(r.replay.held.size(), 1u) << "the work before the cut is still there";
    // The mark carries no data of its own, so it adds just the framing of one record.
    EXPECT_EQ(r.bytes.size(), cut.replay.goodEnd + recordFraming)
        << "the mark follows the last whole record, the rest gone";
    EXPECT_EQ(r.replay.goodEnd, r.bytes.size()) << "a reader finds the mark";
    EXPECT_EQ(Offered(), "");
}

TEST_F(RecoveryJournal, AJournalThatCannotBeWrittenSaysSoOnceAndEditingGoesOn) {
    Continue(Stroke(9, 3, 3));
    const Animation first = Now();
    // The first stroke must be complete on the disk before the failure is switched on, as it is
    // what the file is compared with at the end.
    WaitForJournalWriter();
    const std::string path = JournalPath();
    // The disk is full: the next record gets ten bytes and no more.
    injectedJournalFailureAfter = 10;
    Continue(Stroke(10, 7, 7));
    WaitForJournalWriter();
    ASSERT_TRUE(JournalFailed());

    // The message waits in the main loop for a click; the script ends while it waits.
    Continue(ParkedKeys({}));
    EXPECT_EQ(AllHave(LabelPixels(journalFailedMessage, 240, 127), 10), "");
    // The script ended with the message still up; with the line cleared, a second message would be
    // seen below.
    ClearMessageLine();

    // Editing goes on, the history too, and the message is not shown again.
    Continue(Stroke(11, 1, 9));
    const Animation last = Now();
    Continue(ParkedKeys({}));
    EXPECT_EQ(MessageLineEmpty(), "");
    // The history in memory has all three strokes, including the one whose record failed and the
    // one made after it.
    EXPECT_EQ(HistoryStepCount(), 3);

    // The journal on the disk is whole, as it was before the failed record.
    const Replayed r = ReplayFile(path);
    // The ten bytes of the failed record are not left in the file, or its good end would lie
    // before its size.
    EXPECT_EQ(r.replay.goodEnd, r.bytes.size());
    EXPECT_EQ(Difference(r.Picture(), first), "the same");
    // Shows that the later strokes did change the picture, so the match above really means that
    // the file stopped at the first.
    EXPECT_NE(Difference(first, last), "the same");
}

TEST_F(RecoveryJournal, ALongJournalIsLaidOutAnewWithTheWholeHistory) {
    // With no smallest size to reach first, even a journal this short is laid out anew during the
    // test.
    smallestJournalCompaction = 0;
    historyBudget = 3000; // the oldest steps leave the history on the way
    std::vector<Animation> states = {Now()};
    for (int i = 0; i < 100; ++i) {
        // The colours 1 to 100 are all different and the strokes walk along the rows 14 columns at
        // a time: i = 15 draws colour 16 at (1, 1). So every state differs from the one before.
        Continue(Stroke(1 + i % 200, i % 14, i / 14));
        states.push_back(Now());
        if (i % 10 == 9) {
            // An undo and its redo cancel out, so the picture still matches the state just stored,
            // but the journal has more to record.
            Continue(ParkedKeys({keyUndo, keyRedo}));
        }
    }
    // Leaves one step undone: the picture is states[99], with states[100] still there to redo.
    Continue(ParkedKeys({keyUndo}));
    WaitForJournalWriter();
    const Replayed r = ReplayFile(JournalPath());
    ASSERT_TRUE(r.journal);
    EXPECT_EQ(SecondRecordType(r), 'H') << "laid out anew: the picture, then the held steps";
    EXPECT_EQ(Difference(r.Picture(), Now()), "the same");
    EXPECT_EQ(r.replay.held.size(), static_cast<size_t>(HistoryStepCount()));
    EXPECT_EQ(r.replay.undone, 1u);
    const int kept = HistoryStepCount();
    // Proves that the budget did drop old steps; otherwise the end of the history would not be
    // tested.
    ASSERT_LT(kept, 100);

    NewEditor(Ok());
    EXPECT_EQ(HistoryStepCount(), kept);
    EXPECT_EQ(Difference(Now(), states[99]), "the same");
    // One of the kept steps is already undone, so kept - 1 undos remain. With 20 kept, 19 undos
    // lead from states[99] to states[80], which is states[100 - kept].
    for (int i = 1; i < kept; ++i) {
        Continue(ParkedKeys({keyUndo}));
    }
    EXPECT_EQ(Difference(Now(), states[100 - kept]), "the same")
        << "back as far as the history reached";
    // With nothing left to undo, the key must leave the picture as it is.
    Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(Difference(Now(), states[100 - kept]), "the same") << "and no further";
}

TEST_F(RecoveryJournal, AHistoryThatStartsAfreshStartsTheJournalAfresh) {
    Continue(Stroke(9, 3, 3));
    // Too little for a stroke's step, so the second stroke is drawn but empties the history
    // instead of joining it.
    stepMemoryLimit = 4;
    Continue(Stroke(10, 7, 7));
    // Lifted again before the recovery, so that the empty history afterwards comes from the
    // journal and not from the limit.
    stepMemoryLimit = std::numeric_limits<size_t>::max();
    ASSERT_EQ(HistoryStepCount(), 0);
    const Animation now = Now();
    NewEditor(Ok());
    // The picture has both strokes although neither can be undone: the journal started afresh from
    // the whole picture, not from the steps.
    EXPECT_EQ(Difference(Now(), now), "the same");
    EXPECT_EQ(HistoryStepCount(), 0);
}
