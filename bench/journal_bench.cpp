// The recovery journal: what a step's record costs the editor (the hand-over to the writer
// included) and how long until the writer has it on the disk; a whole picture of the largest
// stores written; a journal of 10,000 steps on the largest store recovered; the start-up's look
// at a folder of journals that ended by QUIT. The journals go to a temporary folder of the disk the
// build is on, removed at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/recovery_journal.h"
#include "editor/undo_history.h"
#include "editor/views.h"
#include "editor/work_recovery.h"
#include "files/journal_format.h"
#include "platform/files.h"
#include "platform/journal_files.h"
#include "platform/screen.h"
#include "platform/scripted_backend.h"

namespace {

namespace fs = std::filesystem;

// A pen stroke of eight pixels across the frame shown.
void Stroke(int i) {
    for (int k = 0; k < 8; ++k) {
        PutPixel(previewX + (i * 7 + k) % editor.spriteWidth,
                 previewY + (i * 3) % editor.spriteHeight, static_cast<uint8_t>(200 + i % 40));
    }
}

// A box outline of 20x12.
void Box(int i) {
    DrawFrameBox(previewX + i % 30, previewY + i % 40, previewX + i % 30 + 19,
                 previewY + i % 40 + 11, static_cast<uint8_t>(100 + i % 50));
}

constexpr int runs = 201;

void MeasureSteps(const char* what, const std::function<void(int)>& change) {
    std::vector<double> withJournal, without, toDisk;
    for (int i = 0; i < runs; ++i) {
        change(i);
        withJournal.push_back(Timed(RecordStep));
        toDisk.push_back(Timed(WaitForJournalWriter));
    }
    EndJournal(false);
    for (int i = 0; i < runs; ++i) {
        change(i + runs);
        without.push_back(Timed(RecordStep));
    }
    std::printf("%-38s the step %6.1f us, with the journal %6.1f us: the journal's part %5.1f us;"
                " on the disk %6.1f us later\n",
                what, Median(without), Median(withJournal), Median(withJournal) - Median(without),
                Median(toDisk));
}

void MeasureWholePicture(const char* what, int side) {
    ShowMovingFigure(side, Background::noise);
    std::vector<uint8_t> payload;
    std::vector<double> coded, written;
    std::vector<uint8_t> record;
    size_t bytes = 0;
    for (int i = 0; i < 11; ++i) {
        coded.push_back(Timed([&] { PicturePayload(HistoryPicture(), 1, 150, payload); }));
        record.clear();
        AppendRecord(record, RecordType::picture, 0, payload.data(), payload.size());
        bytes = record.size();
        JournalFile file;
        CreateJournal(JournalFolder(), file);
        written.push_back(Timed([&] {
            WriteJournalAt(file, 0, record.data(), record.size());
            SyncJournal(file);
        }));
        AbandonJournal(file);
    }
    std::printf("%-38s %7zu bytes: coded in %6.2f ms, written and on the disk in %6.2f ms\n", what,
                bytes, Median(coded) / 1000, Median(written) / 1000);
}

// A journal of the largest store and 10,000 strokes, as the editor writes it; then the time a
// new editor takes to bring it back with RECOVER WORK.
void MeasureRecovery() {
    historyBudget = defaultHistoryBudget;
    ShowMovingFigure(60, Background::noise);
    StartJournal(JournalFolder());
    for (int i = 0; i < 10000; ++i) {
        if (i % 100 == 99) {
            StoreCurrentFrame();
            ShowFrame(static_cast<uint16_t>(1 + (i / 100) % editor.maxFrames));
        }
        Stroke(i);
        RecordStep();
    }
    const std::string path = JournalPath();
    const int steps = HistoryStepCount();
    EndJournal(false);
    const auto size = fs::file_size(path);

    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        UseGeometry(60);
        ClearFrameStore();
        ResetHistory();
        times.push_back(Timed([&] { RecoverJournal(JournalFolder(), path); }));
        EndJournal(false);
    }
    std::printf("recovery of %d steps on 153 frames of 60x60 (%.1f MB): %.1f ms; the history "
                "holds %d steps again\n",
                steps, size / 1e6, Median(times) / 1000, HistoryStepCount());
}

fs::path folder;

// 100 journals that ended by QUIT, each a whole picture of the largest store and the mark: what
// the start-up takes to tidy their folder and find that none is to be offered. False, with the
// reason told, when the journals cannot be written or one of them is offered.
bool MeasureStartUpBesideQuitJournals() {
    ShowMovingFigure(60, Background::noise);
    std::vector<uint8_t> payload;
    if (!PicturePayload(HistoryPicture(), 1, 150, payload)) {
        std::fprintf(stderr, "the whole picture of the QUIT journals cannot be coded\n");
        return false;
    }
    std::vector<uint8_t> journal(journalMagic.begin(), journalMagic.end());
    AppendRecord(journal, RecordType::picture, WallClockMs(), payload.data(), payload.size());
    AppendRecord(journal, RecordType::quit, WallClockMs(), nullptr, 0);
    const fs::path quitFolder = folder / "quit";
    fs::create_directories(quitFolder);
    constexpr int journals = 100;
    // WriteWholeFile writes a plain name into the current folder.
    const fs::path before = fs::current_path();
    fs::current_path(quitFolder);
    for (int i = 0; i < journals; ++i) {
        const std::string name = std::to_string(1000 + i) + ".pwj";
        if (!WriteWholeFile(name, journal.data(), journal.size())) {
            std::fprintf(stderr, "cannot write the QUIT journal %s\n", (quitFolder / name).c_str());
            return false;
        }
    }
    fs::current_path(before);
    std::vector<double> times;
    std::string offered;
    for (int i = 0; i < 11; ++i) {
        times.push_back(Timed([&] {
            offered = JournalToOffer(TidyJournalFolder(quitFolder.string(), WallClockMs()));
        }));
    }
    if (!offered.empty()) {
        std::fprintf(stderr, "the start-up offers %s, though every journal ended by QUIT\n",
                     offered.c_str());
        return false;
    }
    std::printf(
        "start-up beside %d QUIT journals of %.2f MB: tidied and looked through in %.1f ms\n",
        journals, journal.size() / 1e6, Median(times) / 1000);
    fs::remove_all(quitFolder);
    return true;
}

void RemoveFolder() {
    EndJournal(false);
    fs::remove_all(folder);
}

} // namespace

int main() {
    // On a disk rather than in memory, as a user's state folder is.
    std::string pattern = "/var/tmp/pw-journal-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("pw-journal-bench");
        return 1;
    }
    folder = pattern;
    std::atexit(RemoveFolder);
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
    StartScript(Script());
    AllocateFrameStore();
    SetDefaultPalette();
    SetVideoMode(graphicsMode);
    std::printf("Goals: a step's record under 100 us of the editor's time; a whole picture of the "
                "largest store under 50 ms; recovery of 10,000 steps under 200 ms.\n");

    ShowMovingFigure(60, Background::noise);
    StartJournal(JournalFolder());
    Stroke(0);
    RecordStep(); // the journal begins
    WaitForJournalWriter();
    MeasureSteps("a pen stroke (153 frames of 60x60)", Stroke);
    ShowMovingFigure(60, Background::noise);
    StartJournal(JournalFolder());
    Box(0);
    RecordStep();
    WaitForJournalWriter();
    MeasureSteps("a box (153 frames of 60x60)", Box);

    MeasureWholePicture("whole picture, 153 frames of 60x60", 60);
    MeasureWholePicture("whole picture, 999 frames of 24x24", 24);
    MeasureRecovery();
    return MeasureStartUpBesideQuitJournals() ? 0 : 1;
}
