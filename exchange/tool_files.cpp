#include "exchange/tool_files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

} // namespace

bool ReadInputFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem) {
    bytes.clear();
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        problem = errno == ENOENT ? "no such file" : "cannot read: " + Reason(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(stream);
        problem = S_ISDIR(info.st_mode) ? "is a folder" : "not an ordinary file";
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > inputSizeLimit) {
        std::fclose(stream);
        problem = "too large to read";
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    const bool failed = std::ferror(stream) != 0;
    const int error = errno;
    std::fclose(stream);
    if (failed) {
        problem = "cannot read: " + Reason(error);
        return false;
    }
    bytes.resize(got); // a file that shrank while being read is taken as it was read
    return true;
}

bool WriteOutputFile(const std::string& path, const OutputWriter& write, std::string& problem) {
    problem.clear();
    OutputFile file;
    errno = 0;
    if (!CreateFileAtPath(path, file)) {
        problem = "cannot write: " + Reason(errno != 0 ? errno : EINVAL);
        return false;
    }
    errno = 0;
    if (!write(file, problem)) {
        const int error = errno;
        AbandonFile(file);
        if (problem.empty()) {
            problem = "cannot write: " + Reason(error != 0 ? error : EIO);
        }
        return false;
    }
    errno = 0;
    if (!CommitFile(file)) {
        problem = "cannot write: " + Reason(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

MemoryInput::MemoryInput(const uint8_t* bytes, size_t size) {
    // fmemopen refuses an empty buffer; an empty input then reads as nothing at all.
    static uint8_t nothing = 0;
    input.stream =
        size == 0 ? nullptr
                  : fmemopen(const_cast<uint8_t*>(bytes == nullptr ? &nothing : bytes), size, "rb");
}

MemoryInput::~MemoryInput() {
    CloseFile(input);
}

MemoryOutput::MemoryOutput() {
    output.stream = open_memstream(&buffer, &size);
}

MemoryOutput::~MemoryOutput() {
    if (output.stream != nullptr) {
        std::fclose(output.stream);
    }
    std::free(buffer);
}

std::vector<uint8_t> MemoryOutput::Bytes() {
    if (output.stream == nullptr || std::fflush(output.stream) != 0) {
        return {};
    }
    return std::vector<uint8_t>(buffer, buffer + size);
}

std::string LowerExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot + 1 == path.size()) {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}
