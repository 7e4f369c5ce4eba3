// The files of the recovery journals: their folder, their names, the lock by which a running
// editor owns its journal, and writes that reach the disk. Ownership is the lock alone (flock,
// held as long as the file is open), never a process id: a journal whose lock is free belongs to
// no running program. The bytes in them are files/journal_format's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view journalExtension = ".pwj";

// $XDG_STATE_HOME/pix-weaver when XDG_STATE_HOME is an absolute path, else
// $HOME/.local/state/pix-weaver. Empty when neither is known.
std::string JournalFolder();
// Creates the folder and any missing folders above it, readable by the user alone. False when
// it is not a folder afterwards.
bool MakeJournalFolder(const std::string& folder);

struct JournalFileInfo {
    std::string path;
    int64_t modified = 0; // milliseconds since 1970
    uint64_t size = 0;
};
// The journals in the folder (ordinary files named *.pwj), in name order.
std::vector<JournalFileInfo> ListJournalFiles(const std::string& folder);
// Journals being written under their temporary names, left behind by a program that ended
// while it wrote one.
std::vector<JournalFileInfo> ListUnfinishedJournals(const std::string& folder);
// Milliseconds since 1970 now.
int64_t WallClockMs();

// An open journal file. Opened with its lock, the lock is held until it is closed.
struct JournalFile {
    int fd = -1;
    std::string path;      // where it is
    std::string finalPath; // written under a temporary name: the name it will have

    JournalFile() = default;
    JournalFile(JournalFile&& other) noexcept;
    JournalFile& operator=(JournalFile&& other) noexcept;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    ~JournalFile();

    bool IsOpen() const {
        return fd >= 0;
    }
    // Closes it, and so gives up its lock.
    void Close();
};

// Opens a journal to read it, leaving its lock alone (a running editor's may be read).
bool OpenJournalForReading(const std::string& path, JournalFile& file);
// Whether a running program holds the journal's lock.
bool JournalLocked(const std::string& path);
// The same of a journal opened for reading; true too when its name no longer leads to it (a
// running editor put a journal in its place, or it is gone). The shared lock that tells is given
// back at once.
bool JournalHeld(const JournalFile& file);
// Opens a journal for reading and writing and takes its lock; false when it is gone or another
// program holds the lock.
bool LockJournal(const std::string& path, JournalFile& file);
// A new journal in the folder, locked, under a temporary name until PutJournalInPlace gives it
// its own: a name of the time and a random part.
bool CreateJournal(const std::string& folder, JournalFile& file);
// A locked temporary file beside a journal, to be written whole and then put in its place.
bool StartJournalAnew(const JournalFile& journal, JournalFile& fresh);
// Flushes a journal written under its temporary name to the disk, renames it to its own name
// (over the old journal of that name, if any) and flushes the folder. The lock goes with the file;
// old, when open, is closed. False when a step failed: the temporary file is then removed.
bool PutJournalInPlace(JournalFile& fresh, JournalFile& old);

// Gives up a journal being written under its temporary name: it is removed.
void AbandonJournal(JournalFile& fresh);

bool ReadJournalAt(const JournalFile& file, uint64_t offset, size_t size, uint8_t* out);
// The whole file as it is now.
bool ReadWholeJournal(const JournalFile& file, std::vector<uint8_t>& bytes);
uint64_t JournalSize(const JournalFile& file);
bool WriteJournalAt(JournalFile& file, uint64_t offset, const uint8_t* bytes, size_t size);
// Waits until what was written is on the disk.
bool SyncJournal(JournalFile& file);
bool TruncateJournal(JournalFile& file, uint64_t size);

// A journal's bytes mapped into memory, read-only, for as long as the mapping lives. Only for a
// file that no one else writes: one cut shorter meanwhile would fault.
struct JournalMapping {
    const uint8_t* bytes = nullptr;
    size_t size = 0;

    JournalMapping() = default;
    JournalMapping(const JournalMapping&) = delete;
    JournalMapping& operator=(const JournalMapping&) = delete;
    ~JournalMapping();
};
bool MapJournal(const JournalFile& file, JournalMapping& mapping);

// Removes a journal (or an unfinished one) that no running program holds; false when one does.
bool RemoveUnlockedJournal(const std::string& path);

// Test seam: when not negative, journal writes fail once this many more bytes have been written,
// as on a full disk.
extern int64_t injectedJournalFailureAfter;
