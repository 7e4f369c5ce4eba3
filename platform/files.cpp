#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int64_t injectedWriteFailureAfter = -1;

namespace {

// Files are read and written in a few large blocks rather than many small ones.
constexpr size_t streamBufferSize = 1 << 16;

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsOrdinaryFile(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Sorted without regard to case, ties broken by the exact bytes, so the order never varies.
bool NameOrder(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) < Lower(y); });
    const bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) { return Lower(x) < Lower(y); });
    return less || (!greater && a < b);
}

std::vector<std::string> OrdinaryFiles() {
    std::vector<std::string> names;
    DIR* dir = opendir(".");
    if (dir == nullptr) {
        return names;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') {
            continue;
        }
        if (IsOrdinaryFile(name)) {
            names.push_back(std::move(name));
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), NameOrder);
    return names;
}

mode_t NewFileMode(const std::string& existing) {
    struct stat info {};
    if (!existing.empty() && stat(existing.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string FindExistingName(std::string_view name) {
    if (!IsPlainFileName(name)) {
        return {};
    }
    const std::string exact(name);
    if (IsOrdinaryFile(exact)) {
        return exact;
    }
    for (const std::string& candidate : OrdinaryFiles()) {
        if (SameIgnoringCase(candidate, name)) {
            return candidate;
        }
    }
    return {};
}

namespace {

// Opens a file already found, with the buffer every reader here uses.
bool OpenStream(const std::string& real, InputFile& file) {
    file.stream = std::fopen(real.c_str(), "rb");
    if (file.stream != nullptr) {
        std::setvbuf(file.stream, nullptr, _IOFBF, streamBufferSize);
    }
    return file.stream != nullptr;
}

} // namespace

bool OpenForReading(std::string_view name, InputFile& file) {
    file.stream = nullptr;
    const std::string real = FindExistingName(name);
    return !real.empty() && OpenStream(real, file);
}

bool OpenPathForReading(std::string_view path, InputFile& file) {
    file.stream = nullptr;
    if (path.find('/') == std::string_view::npos) {
        return OpenForReading(path, file);
    }
    const std::string real(path);
    return real.find('\0') == std::string::npos && IsOrdinaryFile(real) && OpenStream(real, file);
}

size_t ReadBlock(InputFile& file, void* buffer, size_t size) {
    if (file.stream == nullptr) {
        return 0;
    }
    return std::fread(buffer, 1, size, file.stream);
}

void CloseFile(InputFile& file) {
    if (file.stream != nullptr) {
        std::fclose(file.stream);
        file.stream = nullptr;
    }
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return false;
    }
    const bool synced = fsync(dir) == 0;
    close(dir);
    return synced;
}

namespace {

// Opens the hidden temporary file in the target's own folder, so that the final rename never
// crosses file systems. existing is the file about to be replaced, if any.
bool StartTemporary(OutputFile& file, const std::string& existing) {
    const std::string folder = FolderOf(file.targetName);
    const std::string prefix = folder == "." ? "" : folder == "/" ? "/" : folder + "/";
    std::string pattern = prefix + ".pw-save-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    fchmod(fd, NewFileMode(existing));
    file.stream = fdopen(fd, "wb");
    if (file.stream == nullptr) {
        close(fd);
        unlink(pattern.c_str());
        return false;
    }
    std::setvbuf(file.stream, nullptr, _IOFBF, streamBufferSize);
    file.temporaryName = pattern;
    return true;
}

} // namespace

bool CreateFile(std::string_view name, OutputFile& file) {
    file = OutputFile{};
    if (!IsPlainFileName(name)) {
        return false;
    }
    const std::string existing = FindExistingName(name);
    file.targetName = existing.empty() ? std::string(name) : existing;
    return StartTemporary(file, existing);
}

bool CreateFileAtPath(std::string_view path, OutputFile& file) {
    file = OutputFile{};
    if (path.empty() || path.back() == '/' || path.find('\0') != std::string_view::npos) {
        return false;
    }
    file.targetName = std::string(path);
    struct stat info {};
    const bool exists = stat(file.targetName.c_str(), &info) == 0;
    return StartTemporary(file, exists ? file.targetName : std::string());
}

bool WriteBlock(OutputFile& file, const void* bytes, size_t size) {
    if (file.stream == nullptr || file.failed) {
        file.failed = true;
        return false;
    }
    if (injectedWriteFailureAfter >= 0) {
        if (static_cast<int64_t>(size) > injectedWriteFailureAfter) {
            injectedWriteFailureAfter = 0;
            file.failed = true;
            return false;
        }
        injectedWriteFailureAfter -= static_cast<int64_t>(size);
    }
    if (std::fwrite(bytes, 1, size, file.stream) != size) {
        file.failed = true;
        return false;
    }
    return true;
}

bool CommitFile(OutputFile& file) {
    if (file.stream == nullptr) {
        return false;
    }
    bool good = !file.failed;
    good = std::fflush(file.stream) == 0 && good;
    good = fsync(fileno(file.stream)) == 0 && good;
    good = std::fclose(file.stream) == 0 && good;
    file.stream = nullptr;
    if (good && std::rename(file.temporaryName.c_str(), file.targetName.c_str()) == 0) {
        SyncFolder(FolderOf(file.targetName));
        file.temporaryName.clear();
        return true;
    }
    unlink(file.temporaryName.c_str());
    file.temporaryName.clear();
    return false;
}

void AbandonFile(OutputFile& file) {
    if (file.stream != nullptr) {
        std::fclose(file.stream);
        file.stream = nullptr;
    }
    if (!file.temporaryName.empty()) {
        unlink(file.temporaryName.c_str());
        file.temporaryName.clear();
    }
}

bool WriteFileWith(std::string_view name, const std::function<bool(OutputFile&)>& write) {
    OutputFile file;
    if (!CreateFile(name, file)) {
        return false;
    }
    if (!write(file)) {
        AbandonFile(file);
        return false;
    }
    return CommitFile(file);
}

bool WriteWholeFile(std::string_view name, const void* bytes, size_t size) {
    return WriteFileWith(name, [&](OutputFile& file) { return WriteBlock(file, bytes, size); });
}

bool DeleteFile(std::string_view name) {
    const std::string real = FindExistingName(name);
    return !real.empty() && unlink(real.c_str()) == 0;
}

std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    path.resize(slash);
    return path.empty() ? "/" : path;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    // Iterative match with one backtrack point for the last '*'.
    size_t p = 0;
    size_t n = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::vector<std::string> FindFiles(std::string_view wildcard) {
    std::vector<std::string> matches;
    for (std::string& name : OrdinaryFiles()) {
        if (WildcardMatch(wildcard, name)) {
            matches.push_back(std::move(name));
        }
    }
    return matches;
}
