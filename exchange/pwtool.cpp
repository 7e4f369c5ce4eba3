#include "exchange/pwtool.h"

#include <algorithm>

#include "exchange/command_line.h"
#include "exchange/gif_export.h"
#include "exchange/image_import.h"
#include "exchange/journal_listing.h"
#include "exchange/palette_formats.h"
#include "exchange/png_export.h"
#include "exchange/sprite_image.h"
#include "exchange/tool_files.h"
#include "platform/command_line.h"
#include "platform/journal_files.h"
#include "platform/settings_file.h"

namespace {

// What went wrong with which file.
struct FileProblem {
    std::string path;
    std::string what;
};

bool ReadSprite(const std::string& path, SpriteImage& image, FileProblem& problem) {
    std::vector<uint8_t> bytes;
    problem.path = path;
    return ReadInputFile(path, bytes, problem.what) &&
           DecodeSpriteImage(bytes.data(), bytes.size(), image, problem.what);
}

// A palette in any format ReadPalette knows, told apart by its content.
bool ReadPaletteFile(const std::string& path, PaletteBytes& palette, FileProblem& problem) {
    std::vector<uint8_t> bytes;
    PaletteFormat format = PaletteFormat::editor;
    problem.path = path;
    return ReadInputFile(path, bytes, problem.what) &&
           ReadPalette(bytes.data(), bytes.size(), palette, format, problem.what);
}

bool WriteSprite(const std::string& path, const SpriteImage& image, FileProblem& problem) {
    const OutputWriter write = [&image](OutputFile& file, std::string&) {
        return WriteSpriteImage(file, image);
    };
    problem.path = path;
    return WriteOutputFile(path, write, problem.what);
}

int Info(const ToolArguments& a, std::ostream& out, FileProblem& problem) {
    SpriteImage image;
    if (!ReadSprite(a.input, image, problem)) {
        return exitFileProblem;
    }
    out << "size: " << image.width << "x" << image.height << "\n"
        << "frames: " << image.frameCount << "\n"
        << "colours: " << CountUsedColours(image) << "\n";
    return exitSuccess;
}

// The frames chosen with --frames, checked against the file's, counted from 0.
bool ChooseFrames(const ToolArguments& a, const SpriteImage& image, int& first, int& count,
                  FileProblem& problem) {
    problem.path = a.input;
    if (!a.framesGiven) {
        if (image.frameCount == 0) {
            problem.what = "holds no frames";
            return false;
        }
        first = 0;
        count = image.frameCount;
        return true;
    }
    if (a.lastFrame > image.frameCount) {
        const std::string asked = a.singleFrame ? "frame " + std::to_string(a.firstFrame)
                                                : "frames " + std::to_string(a.firstFrame) + "-" +
                                                      std::to_string(a.lastFrame);
        problem.what = asked + " outside its " + std::to_string(image.frameCount) + " frames";
        return false;
    }
    first = a.firstFrame - 1;
    count = a.lastFrame - a.firstFrame + 1;
    return true;
}

int Export(const ToolArguments& a, FileProblem& problem) {
    SpriteImage image;
    int first = 0;
    int count = 0;
    if (!ReadSprite(a.input, image, problem) || !ChooseFrames(a, image, first, count, problem)) {
        return exitFileProblem;
    }
    GifExportOptions gif;
    gif.first = first;
    gif.count = count;
    const int milliseconds = a.delay >= 0 ? a.delay : ReadSettingsFile().speed;
    gif.delay = (milliseconds + 5) / 10; // to the nearest hundredth, halves up
    gif.scale = a.scale;
    gif.transparent = a.transparent;

    PngExportOptions png;
    png.first = first;
    png.count = count;
    png.columns = a.singleFrame ? 1 : a.columns;
    png.scale = a.scale;
    png.transparent = a.transparent;

    const OutputWriter write = [&](OutputFile& file, std::string& what) {
        return a.command == ToolCommand::exportGif ? WriteAnimatedGif(file, image, gif, what)
                                                   : WritePngSheet(file, image, png, what);
    };
    problem.path = a.output;
    return WriteOutputFile(a.output, write, problem.what) ? exitSuccess : exitFileProblem;
}

int Import(const ToolArguments& a, FileProblem& problem) {
    ImportOptions options = a.import;
    options.transparent = std::max(a.transparent, 0);
    if (!a.paletteFile.empty() &&
        !ReadPaletteFile(a.paletteFile, options.palette.emplace(), problem)) {
        return exitFileProblem;
    }
    std::vector<uint8_t> bytes;
    SpriteImage image;
    problem.path = a.input;
    if (!ReadInputFile(a.input, bytes, problem.what) ||
        !ImportImage(bytes.data(), bytes.size(), options, image, problem.what)) {
        return exitFileProblem;
    }
    return WriteSprite(a.output, image, problem) ? exitSuccess : exitFileProblem;
}

// The name a GIMP palette carries: the output's file name without folder and extension.
std::string Title(const std::string& path) {
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

int ConvertPalette(const ToolArguments& a, FileProblem& problem) {
    PaletteBytes palette{};
    if (!ReadPaletteFile(a.input, palette, problem)) {
        return exitFileProblem;
    }
    const std::vector<uint8_t> encoded = EncodePalette(palette, a.outputFormat, Title(a.output));
    problem.path = a.output;
    const OutputWriter write = [&encoded](OutputFile& file, std::string&) {
        return WriteBlock(file, encoded.data(), encoded.size());
    };
    return WriteOutputFile(a.output, write, problem.what) ? exitSuccess : exitFileProblem;
}

// The journals of the editor's state folder: listed, or one of them written as a sprite file.
int Recover(const ToolArguments& a, std::ostream& out, FileProblem& problem) {
    const std::string folder = JournalFolder();
    const std::vector<JournalSummary> journals = ListJournals(folder);
    if (a.list) {
        for (size_t i = 0; i < journals.size(); ++i) {
            out << JournalLine(static_cast<int>(i + 1), journals[i]) << "\n";
        }
        return exitSuccess;
    }
    if (static_cast<size_t>(a.journalNumber) > journals.size()) {
        problem.path = folder;
        problem.what = "no journal " + std::to_string(a.journalNumber) + ": " +
                       std::to_string(journals.size()) + " journal" +
                       (journals.size() == 1 ? "" : "s") + " there";
        return exitFileProblem;
    }
    SpriteImage image;
    problem.path = journals[static_cast<size_t>(a.journalNumber - 1)].path;
    if (!RecoveredImage(problem.path, image, problem.what)) {
        return exitFileProblem;
    }
    return WriteSprite(a.output, image, problem) ? exitSuccess : exitFileProblem;
}

} // namespace

int RunPwtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ToolArguments a;
    std::string usageProblem;
    if (!ParseArguments(args, a, usageProblem)) {
        err << "pwtool: " << usageProblem << "\n" << usageText;
        return exitUsage;
    }
    FileProblem problem;
    int status = exitSuccess;
    switch (a.command) {
    case ToolCommand::help:
        out << usageText;
        return exitSuccess;
    case ToolCommand::version:
        out << VersionLine("pwtool");
        return exitSuccess;
    case ToolCommand::info:
        status = Info(a, out, problem);
        break;
    case ToolCommand::exportGif:
    case ToolCommand::exportPng:
        status = Export(a, problem);
        break;
    case ToolCommand::import:
        status = Import(a, problem);
        break;
    case ToolCommand::palette:
        status = ConvertPalette(a, problem);
        break;
    case ToolCommand::recover:
        status = Recover(a, out, problem);
        break;
    }
    if (status != exitSuccess) {
        err << "pwtool: " << problem.path << ": " << problem.what << "\n";
    }
    return status;
}
