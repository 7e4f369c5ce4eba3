#include "platform/settings_file.h"

#include <algorithm>

#include "platform/files.h"

SettingsRecord DecodeSettingsRecord(const uint8_t* bytes, size_t size) {
    SettingsRecord record;
    if (size >= 1) {
        record.width = bytes[0];
    }
    if (size >= 2) {
        record.height = bytes[1];
    }
    if (size >= 4) {
        record.maxFrames = static_cast<uint16_t>(bytes[2] | bytes[3] << 8);
    }
    if (size >= 6) {
        record.speed = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
    }
    if (size >= 7) {
        const size_t length = bytes[6];
        if (size >= 7 + length) {
            record.paletteName.assign(reinterpret_cast<const char*>(bytes + 7), length);
        }
    }
    return record;
}

std::array<uint8_t, settingsRecordSize> EncodeSettingsRecord(const SettingsRecord& record) {
    std::array<uint8_t, settingsRecordSize> bytes{};
    bytes[0] = record.width;
    bytes[1] = record.height;
    bytes[2] = static_cast<uint8_t>(record.maxFrames & 0xFF);
    bytes[3] = static_cast<uint8_t>(record.maxFrames >> 8);
    bytes[4] = static_cast<uint8_t>(record.speed & 0xFF);
    bytes[5] = static_cast<uint8_t>(record.speed >> 8);
    const size_t length = std::min(record.paletteName.size(), settingsNameCapacity);
    bytes[6] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[7 + i] = static_cast<uint8_t>(record.paletteName[i]);
    }
    return bytes;
}

SettingsRecord ReadSettingsFile() {
    InputFile file;
    if (!OpenForReading(settingsFileName, file)) {
        return SettingsRecord{};
    }
    std::array<uint8_t, settingsRecordSize> bytes{};
    const size_t size = ReadBlock(file, bytes.data(), bytes.size());
    CloseFile(file);
    return DecodeSettingsRecord(bytes.data(), size);
}

bool WriteSettingsFile(const SettingsRecord& record) {
    const auto bytes = EncodeSettingsRecord(record);
    return WriteWholeFile(settingsFileName, bytes.data(), bytes.size());
}
