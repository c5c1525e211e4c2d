/*
 * Converts a controller's device data to the bytes of its file and back: marker, screen name,
 * version, offsets, the counted boxes and, for versions with a tail, the automatic-brightness
 * rows. The fields carry no tags, so StoreBox and LoadBox, like Store and Load, must handle the
 * same fields in the same order and width. The version decides which optional parts are present;
 * Store gets it from the caller, Load from the file itself.
 */
#include "Halvern/files/DeviceDataFile.h"

#include "common/SupportHelpers.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cstring>

using platform::CArchive;

namespace {

// An array without a terminator, so sizeof gives the 4 bytes that Store writes and Load skips.
constexpr char kMarker[4] = {'n', 'o', 'n', 'e'};

// No count is written; the reader relies on the same array size, so resizing such an array changes
// the file format.
void StoreBytes(CArchive& ar, const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        ar << bytes[i];
}

void LoadBytes(CArchive& ar, uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        ar >> bytes[i];
}

void StoreBox(CArchive& ar, const ReceiverParameterBlock& box, const ProgramVersion& version)
{
    ar.WriteBytes(box.name.data(), box.name.size());
    ar.WriteString(box.boxNumberText);
    ar << box.value1 << box.value2 << box.pointCorrection;
    // The comparisons make these bools, so a value such as 5 is stored as true and read back as 1.
    ar << (box.connectionOrder != 0) << (box.byte2 != 0);
    StoreBytes(ar, box.gamma.data(), box.gamma.size());
    StoreBytes(ar, box.brightness.data(), box.brightness.size());
    ar << box.value3 << box.value4 << box.value5 << box.value6;
    StoreBytes(ar, box.bytes3.data(), box.bytes3.size());
    StoreBytes(ar, box.ones.data(), box.ones.size());
    ar << box.value7 << box.kept[0];  // the second kept byte is not part of the file
    ar << box.value8 << box.value9 << box.value10 << box.value11;
    // The flag goes out first so that the reader knows whether the table and value13 follow. With
    // value12 at 0 neither is written, whatever they hold.
    const bool hasTable = box.value12 != 0;
    ar << hasTable;
    if (hasTable) {
        ar.WriteBytes(box.table.data(), box.table.size());
        ar << box.value13;
    }
    if (version.HasTail()) {
        // value14 stands between values[0] and values[1] in the file, which is why the loop starts
        // at 1.
        ar << box.values[0] << box.value14;
        for (size_t i = 1; i < box.values.size(); ++i)
            ar << box.values[i];
    }
}

void LoadBox(CArchive& ar, ReceiverParameterBlock& box, const ProgramVersion& version)
{
    ar.ReadBytes(box.name.data(), box.name.size());
    box.boxNumberText = ar.ReadString();
    ar >> box.value1 >> box.value2 >> box.pointCorrection;
    // Read through a bool because the file holds these two as bools; the block keeps them as 0 or
    // 1.
    bool flag = false;
    ar >> flag;
    box.connectionOrder = flag ? 1 : 0;
    ar >> flag;
    box.byte2 = flag ? 1 : 0;
    LoadBytes(ar, box.gamma.data(), box.gamma.size());
    LoadBytes(ar, box.brightness.data(), box.brightness.size());
    ar >> box.value3 >> box.value4 >> box.value5 >> box.value6;
    LoadBytes(ar, box.bytes3.data(), box.bytes3.size());
    LoadBytes(ar, box.ones.data(), box.ones.size());
    ar >> box.value7 >> box.kept[0];
    ar >> box.value8 >> box.value9 >> box.value10 >> box.value11;
    bool hasTable = false;
    ar >> hasTable;
    // Without a table, table and value13 keep what the box came with.
    box.value12 = hasTable ? 1 : 0;
    if (hasTable) {
        ar.ReadBytes(box.table.data(), box.table.size());
        ar >> box.value13;
    }
    // This is the version read from the file, so a file without the tail leaves these values as
    // they were in the box.
    if (version.HasTail()) {
        ar >> box.values[0] >> box.value14;
        for (size_t i = 1; i < box.values.size(); ++i)
            ar >> box.values[i];
    }
}

}  // namespace

void StoreAutoBrightnessRow(platform::CArchive& ar, const AutoBrightnessRow& row)
{
    // The text is cut to 259 bytes so that its terminator always fits.
    std::string text = WideToAnsi(row.text.c_str());
    // The length counts bytes after the conversion to ANSI, not wide characters: a text of 300
    // bytes is cut to 259.
    if (text.size() > AutoBrightnessRow::kTextBytes - 1)
        text.resize(AutoBrightnessRow::kTextBytes - 1);
    // Filled with zeros, which supply the terminator and the padding. The 260 text bytes and the
    // four values make up the 272-byte row.
    std::array<char, AutoBrightnessRow::kTextBytes> bytes{};
    std::memcpy(bytes.data(), text.data(), text.size());
    ar.WriteBytes(bytes.data(), bytes.size());
    ar << row.value1 << row.value2 << row.value3 << row.value4;
}

AutoBrightnessRow LoadAutoBrightnessRow(platform::CArchive& ar)
{
    // One byte longer than what is read and zeroed, so the text ends even if the file fills all
    // its bytes without a terminator.
    std::array<char, AutoBrightnessRow::kTextBytes + 1> bytes{};
    ar.ReadBytes(bytes.data(), AutoBrightnessRow::kTextBytes);
    AutoBrightnessRow row;
    row.text = AnsiToWide(bytes.data());
    ar >> row.value1 >> row.value2 >> row.value3 >> row.value4;
    return row;
}

std::string DeviceDataFile::Store(const DeviceDataContent& content, const ProgramVersion& version)
{
    CArchive ar = CArchive::ForStoring();
    ar.WriteBytes(kMarker, sizeof kMarker);
    ar.WriteBytes(content.screenName.data(), content.screenName.size());
    ar << version.major << version.minor << version.build;
    ar << content.offsetP0X << content.offsetP0Y;
    if (version.HasRowOffset())
        ar << content.offsetRow;
    if (version.HasPortOneOffsets())
        ar << content.offsetP1X << content.offsetP1Y;
    ar << static_cast<uint32_t>(content.boxes.size());
    for (const ReceiverParameterBlock& box : content.boxes)
        StoreBox(ar, box, version);
    if (version.HasTail()) {
        ar << content.autoBrightnessEnable;
        // The row count has 16 bits in the file, so rows beyond 65535 are left out. Uncapped,
        // 65536 rows would be announced as 0.
        const size_t rows = std::min<size_t>(content.autoBrightnessRows.size(), UINT16_MAX);
        ar << static_cast<uint16_t>(rows);
        for (size_t i = 0; i < rows; ++i)
            StoreAutoBrightnessRow(ar, content.autoBrightnessRows[i]);
    }
    return ar.Bytes();
}

DeviceDataFile::ReadResult DeviceDataFile::Load(const std::string& bytes, const std::array<char, 64>& expectedName,
                                                DeviceDataContent& content, ProgramVersion* fileVersion)
{
    CArchive ar = CArchive::ForLoading(bytes);
    try {
        // The marker is passed over without being compared; the screen name decides whether the
        // file is accepted.
        ar.Skip(sizeof kMarker);
        std::array<char, 64> name{};
        ar.ReadBytes(name.data(), name.size());
        // Names compare as texts: what stands behind the terminator does not count.
        if (std::strncmp(name.data(), expectedName.data(), name.size()) != 0)
            return ReadResult::NameMismatch;
        // A name mismatch has returned by now, with content and fileVersion untouched.
        ProgramVersion version;
        ar >> version.major >> version.minor >> version.build;
        // Handed out before the rest is read, so the caller has the version even if the result is
        // Damaged.
        if (fileVersion)
            *fileVersion = version;
        ar >> content.offsetP0X >> content.offsetP0Y;
        if (version.HasRowOffset())
            ar >> content.offsetRow;
        if (version.HasPortOneOffsets())
            ar >> content.offsetP1X >> content.offsetP1Y;
        uint32_t count = 0;
        ar >> count;
        for (uint32_t i = 0; i < count; ++i) {
            ReceiverParameterBlock box{};
            LoadBox(ar, box, version);
            // Boxes are added to those content already holds, whereas the rows below replace the
            // old ones; the caller passes a content without boxes to get just the file's.
            content.boxes.push_back(std::move(box));
        }
        if (version.HasTail()) {
            ar >> content.autoBrightnessEnable;
            uint16_t rows = 0;
            ar >> rows;
            content.autoBrightnessRows.clear();
            for (uint16_t i = 0; i < rows; ++i)
                content.autoBrightnessRows.push_back(LoadAutoBrightnessRow(ar));
        }
    } catch (const platform::CArchiveException&) {
        // What was read before the data ran out stays in content, so after this result it may be
        // partly filled.
        return ReadResult::Damaged;
    }
    return ReadResult::Read;
}
