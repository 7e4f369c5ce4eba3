// Files in the current directory, the way both programs use them: opened, used and closed within
// one command. Names are found whatever their case (an exact match first), as on the file system
// the formats come from, and a name never leads out of the current directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct InputFile {
    std::FILE* stream = nullptr;
};

// A file being written. The bytes go into a hidden temporary file beside the target, which
// replaces the target only in CommitFile, once every byte is written and flushed; until then an
// existing file of that name stays exactly as it was.
struct OutputFile {
    std::FILE* stream = nullptr;
    std::string temporaryName;
    std::string targetName;
    bool failed = false;
};

// A name that stays in the current directory: not empty, no path separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

// The name of the ordinary file in the current directory that matches name whatever its case:
// the exact name when it exists, else the first case-insensitive match in sorted order.
// Empty when there is none.
std::string FindExistingName(std::string_view name);

bool OpenForReading(std::string_view name, InputFile& file);
// A name the user gave on the command line: a plain name is found as OpenForReading finds it; a
// path is opened as given, when it leads to an ordinary file.
bool OpenPathForReading(std::string_view path, InputFile& file);
// Reads up to size bytes; returns how many were read.
size_t ReadBlock(InputFile& file, void* buffer, size_t size);
void CloseFile(InputFile& file);

// Starts writing name; an existing file that matches it whatever its case is the one replaced.
bool CreateFile(std::string_view name, OutputFile& file);
// Starts writing the file at a path taken as given, folders and all (for command-line programs);
// the temporary file goes into the same folder.
bool CreateFileAtPath(std::string_view path, OutputFile& file);
bool WriteBlock(OutputFile& file, const void* bytes, size_t size);
// Flushes, closes and puts the new file in place of the old. False when any step failed; the
// old file is then untouched and the temporary file gone.
bool CommitFile(OutputFile& file);
// Gives up writing: the temporary file is removed, the old file untouched.
void AbandonFile(OutputFile& file);

// Creates or replaces name with what write puts into the file: CreateFile, then CommitFile when
// write succeeded and AbandonFile when it failed. False unless the new file is in place.
bool WriteFileWith(std::string_view name, const std::function<bool(OutputFile&)>& write);
// Creates or replaces a file with the given bytes, as CreateFile, WriteBlock and CommitFile do.
bool WriteWholeFile(std::string_view name, const void* bytes, size_t size);

bool DeleteFile(std::string_view name);

// Case-insensitive match of a whole name against a pattern with '*' (any run) and '?' (one).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The ordinary files of the current directory (not hidden, not directories) whose names match
// the wildcard whatever their case, sorted so that the order is the same every time.
std::vector<std::string> FindFiles(std::string_view wildcard);

// The folder a path names its file in: "." for a plain name, "/" for a file at the root.
std::string FolderOf(const std::string& path);
// Waits until the folder's entries, a name just given by rename among them, are on the disk.
bool SyncFolder(const std::string& folder);

// The folder that holds the running program, without a trailing '/'; empty when unknown.
std::string ProgramFolder();

// Test seam: when not negative, writing fails once this many more bytes have been written.
extern int64_t injectedWriteFailureAfter;
