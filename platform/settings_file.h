// The settings file both programs share: one record of 262 bytes, integers little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char* settingsFileName = "PIXWEAVE.INI";
constexpr size_t settingsRecordSize = 262;
constexpr size_t settingsNameCapacity = 255;

struct SettingsRecord {
    uint8_t width = 60;       // frame width in pixels
    uint8_t height = 60;      // frame height in pixels
    uint16_t maxFrames = 999; // upper limit for the number of frames
    uint16_t speed = 150;     // pause between frames of playback, in milliseconds
    std::string paletteName;  // base name of the start palette, without extension
    bool operator==(const SettingsRecord&) const = default;
};

// Decodes the leading bytes of a record over the defaults. A field that the bytes hold only in
// part keeps its default, so a cut-off file never yields half a number or half a name.
SettingsRecord DecodeSettingsRecord(const uint8_t* bytes, size_t size);

// The record's 262 bytes; the name is cut to 255 characters and the bytes behind it are 0.
std::array<uint8_t, settingsRecordSize> EncodeSettingsRecord(const SettingsRecord& record);

// The first record of the settings file over the defaults; the defaults when there is no file.
SettingsRecord ReadSettingsFile();

// Replaces the settings file with one record. False when it could not be written; the old file
// is then as it was.
bool WriteSettingsFile(const SettingsRecord& record);
