#include "exchange/journal_listing.h"

#include <algorithm>
#include <ctime>

#include "exchange/tool_files.h"
#include "files/history_step.h"
#include "files/journal_format.h"
#include "platform/journal_files.h"

namespace {

struct Replayed {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> store = std::vector<uint8_t>(journalPictureLimit);
    JournalReplay replay;
};

bool Replay(const std::string& path, Replayed& r, std::string& problem) {
    if (!ReadInputFile(path, r.bytes, problem)) {
        return false;
    }
    r.replay.picture.frames = r.store.data();
    r.replay.picture.capacity = r.store.size();
    if (!ReplayJournal(r.bytes.data(), r.bytes.size(), r.replay)) {
        problem = "not a journal of the editor, or damaged at its start";
        return false;
    }
    return true;
}

} // namespace

std::vector<JournalSummary> ListJournals(const std::string& folder) {
    std::vector<JournalSummary> journals;
    Replayed r;
    std::string problem;
    for (const JournalFileInfo& file : ListJournalFiles(folder)) {
        // Looked at before it is read: an editor that ends meanwhile leaves it complete.
        const bool running = JournalLocked(file.path);
        if (!Replay(file.path, r, problem)) {
            continue;
        }
        const AnimationPicture& picture = r.replay.picture;
        JournalSummary summary;
        summary.path = file.path;
        summary.lastTime = r.replay.lastTime;
        summary.width = picture.shape.width;
        summary.height = picture.shape.height;
        for (int n = 1; n <= picture.shape.frameCount; ++n) {
            summary.drawnFrames += FrameHasPixels(picture.Frame(n), picture.shape.FrameSize());
        }
        summary.steps = r.replay.held.size();
        summary.state = running          ? "running"
                        : r.replay.quit  ? "quit"
                        : r.replay.saved ? "saved"
                                         : "interrupted";
        journals.push_back(std::move(summary));
    }
    std::stable_sort(
        journals.begin(), journals.end(),
        [](const JournalSummary& a, const JournalSummary& b) { return a.lastTime > b.lastTime; });
    return journals;
}

std::string JournalLine(int number, const JournalSummary& journal) {
    const time_t seconds = static_cast<time_t>(journal.lastTime / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    return std::to_string(number) + "  " + when + "  " + std::to_string(journal.width) + "x" +
           std::to_string(journal.height) + "  " + std::to_string(journal.drawnFrames) +
           (journal.drawnFrames == 1 ? " frame  " : " frames  ") + std::to_string(journal.steps) +
           (journal.steps == 1 ? " step  " : " steps  ") + journal.state;
}

bool RecoveredImage(const std::string& path, SpriteImage& image, std::string& problem) {
    Replayed r;
    if (!Replay(path, r, problem)) {
        return false;
    }
    const AnimationPicture& picture = r.replay.picture;
    int last = picture.shape.frameCount;
    while (last > 1 && !FrameHasPixels(picture.Frame(last), picture.shape.FrameSize())) {
        --last;
    }
    image = SpriteImage{};
    image.width = picture.shape.width;
    image.height = picture.shape.height;
    image.frameCount = last;
    image.palette = picture.palette;
    image.pixels.assign(picture.frames, picture.frames + image.FrameSize() * last);
    return true;
}
