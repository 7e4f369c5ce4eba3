#include "platform/journal_files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/files.h"

int64_t injectedJournalFailureAfter = -1;

namespace {

// The temporary name of a journal being written: hidden, and not a journal's name.
constexpr std::string_view unfinishedEnding = ".pwj-new";

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int64_t Milliseconds(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

std::vector<JournalFileInfo> FilesEndingIn(const std::string& folder, std::string_view ending,
                                           bool hidden) {
    std::vector<JournalFileInfo> files;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return files;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || (name[0] == '.') != hidden || !EndsWith(name, ending)) {
            continue;
        }
        JournalFileInfo info;
        info.path = folder + "/" + name;
        struct stat status {};
        if (stat(info.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        info.modified = Milliseconds(status.st_mtim);
        info.size = static_cast<uint64_t>(status.st_size);
        files.push_back(std::move(info));
    }
    closedir(dir);
    std::sort(files.begin(), files.end(),
              [](const JournalFileInfo& a, const JournalFileInfo& b) { return a.path < b.path; });
    return files;
}

bool SameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Takes the file's lock without waiting. A name that leads elsewhere by now (the file was
// removed or replaced while we opened it) is not the journal we asked for.
bool TakeLock(int fd, const std::string& path) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path);
}

std::string RandomHex() {
    uint64_t random = 0;
    if (getrandom(&random, sizeof random, 0) != sizeof random) {
        // Without the system's random bytes, the clock's finest digits differ enough.
        random = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() *
                                       0x9E3779B97F4A7C15u);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random));
    return text;
}

// A new locked file under a hidden temporary name in the folder, to become finalPath.
bool CreateTemporary(const std::string& folder, const std::string& finalPath, JournalFile& file) {
    file.Close();
    const std::string path = folder + "/." + NameOf(finalPath) + "-new";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && RemoveUnlockedJournal(path)) {
        // Left by a program that ended while it wrote this journal anew.
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        unlink(path.c_str());
        return false;
    }
    file.fd = fd;
    file.path = path;
    file.finalPath = finalPath;
    return true;
}

} // namespace

JournalFile::JournalFile(JournalFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)), path(std::move(other.path)),
      finalPath(std::move(other.finalPath)) {}

JournalFile& JournalFile::operator=(JournalFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd = std::exchange(other.fd, -1);
        path = std::move(other.path);
        finalPath = std::move(other.finalPath);
    }
    return *this;
}

JournalFile::~JournalFile() {
    Close();
}

void JournalFile::Close() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

std::string JournalFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::string(state) + "/pix-weaver";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/pix-weaver";
    }
    return {};
}

bool MakeJournalFolder(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::vector<JournalFileInfo> ListJournalFiles(const std::string& folder) {
    return FilesEndingIn(folder, journalExtension, false);
}

std::vector<JournalFileInfo> ListUnfinishedJournals(const std::string& folder) {
    return FilesEndingIn(folder, unfinishedEnding, true);
}

int64_t WallClockMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Milliseconds(now);
}

bool OpenJournalForReading(const std::string& path, JournalFile& file) {
    file.Close();
    file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    file.path = path;
    return file.fd >= 0;
}

bool JournalLocked(const std::string& path) {
    JournalFile file;
    return OpenJournalForReading(path, file) && JournalHeld(file);
}

bool JournalHeld(const JournalFile& file) {
    // A shared lock is refused while a program holds the lock; taken, it is given back at once.
    if (flock(file.fd, LOCK_SH | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK;
    }
    const bool moved = !SameFile(file.fd, file.path);
    flock(file.fd, LOCK_UN);
    return moved;
}

bool LockJournal(const std::string& path, JournalFile& file) {
    file.Close();
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (!TakeLock(fd, path)) {
        close(fd);
        return false;
    }
    file.fd = fd;
    file.path = path;
    file.finalPath.clear();
    return true;
}

bool CreateJournal(const std::string& folder, JournalFile& file) {
    const time_t now = time(nullptr);
    tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string name = std::string(stamp) + "-" + RandomHex() + std::string(journalExtension);
    return CreateTemporary(folder, folder + "/" + name, file);
}

bool StartJournalAnew(const JournalFile& journal, JournalFile& fresh) {
    return CreateTemporary(FolderOf(journal.path), journal.path, fresh);
}

bool PutJournalInPlace(JournalFile& fresh, JournalFile& old) {
    const bool placed =
        fsync(fresh.fd) == 0 && std::rename(fresh.path.c_str(), fresh.finalPath.c_str()) == 0;
    if (!placed) {
        unlink(fresh.path.c_str());
        fresh.Close();
        return false;
    }
    // The new file holds its lock already: the name never leads to an unlocked journal.
    old.Close();
    fresh.path = fresh.finalPath;
    fresh.finalPath.clear();
    SyncFolder(FolderOf(fresh.path));
    return true;
}

void AbandonJournal(JournalFile& fresh) {
    if (fresh.IsOpen() && !fresh.finalPath.empty()) {
        unlink(fresh.path.c_str());
    }
    fresh.Close();
}

bool ReadJournalAt(const JournalFile& file, uint64_t offset, size_t size, uint8_t* out) {
    while (size > 0) {
        const ssize_t got = pread(file.fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        out += got;
        size -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

bool ReadWholeJournal(const JournalFile& file, std::vector<uint8_t>& bytes) {
    const uint64_t size = JournalSize(file);
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ReadJournalAt(file, 0, bytes.size(), bytes.data());
}

uint64_t JournalSize(const JournalFile& file) {
    struct stat status {};
    return fstat(file.fd, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

bool WriteJournalAt(JournalFile& file, uint64_t offset, const uint8_t* bytes, size_t size) {
    if (injectedJournalFailureAfter >= 0) {
        if (static_cast<int64_t>(size) > injectedJournalFailureAfter) {
            // As a full disk does: what fitted is written, the rest is not, and nothing more is.
            const auto fitted = static_cast<size_t>(injectedJournalFailureAfter);
            injectedJournalFailureAfter = -1;
            WriteJournalAt(file, offset, bytes, fitted);
            injectedJournalFailureAfter = 0;
            return false;
        }
        injectedJournalFailureAfter -= static_cast<int64_t>(size);
    }
    while (size > 0) {
        const ssize_t written = pwrite(file.fd, bytes, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

bool SyncJournal(JournalFile& file) {
    return fdatasync(file.fd) == 0;
}

bool TruncateJournal(JournalFile& file, uint64_t size) {
    return ftruncate(file.fd, static_cast<off_t>(size)) == 0;
}

JournalMapping::~JournalMapping() {
    if (bytes != nullptr) {
        munmap(const_cast<uint8_t*>(bytes), size);
    }
}

bool MapJournal(const JournalFile& file, JournalMapping& mapping) {
    const uint64_t size = JournalSize(file);
    if (size == 0) {
        return false;
    }
    void* bytes = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, file.fd, 0);
    if (bytes == MAP_FAILED) {
        return false;
    }
    mapping.bytes = static_cast<const uint8_t*>(bytes);
    mapping.size = static_cast<size_t>(size);
    return true;
}

bool RemoveUnlockedJournal(const std::string& path) {
    JournalFile file;
    if (!LockJournal(path, file)) {
        return false;
    }
    return unlink(path.c_str()) == 0;
}
