/*
 * Builds a box's verify image from its .MSN serial list and one .MVD file per module.
 * SaveVerifyFilesForBox first gathers those files in the verify folder, from the receiving card or
 * by copying, then hands the rows to ComposeVerifyImage, which fills a buffer, computes the CRCs
 * and saves it under a fresh name in the image folder. Row order ties the data together: the nth
 * serial over the rows goes with the nth slot and, when read from the card, with the nth parameter
 * pair. Fail stores the code for LastError and returns false, which becomes 0 in
 * SaveVerifyFilesForBox.
 */
#include "Halvern/carddata/BoxVerifyData.h"

#include "Halvern/carddata/ModuleSerialText.h"
#include "Halvern/carddata/VerifyDataFile.h"
#include "Halvern/carddata/VerifyDataRefresh.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/link/MCBLinkCore.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <cwchar>
#include <fcntl.h>
#include <random>
#include <set>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Hub 3 starts at (0x1F00 + 12) x 128 = 0xF8600; four blocks per hub are the 512 bytes that 64
// serials of 8 bytes need.
constexpr uint32_t kSerialAreaBlock = 0x1F00;  // in 128-byte units; hub h at + h x 4
constexpr uint32_t kBlock = 128;
constexpr uint32_t kImageBlock = 1024;

fs::path Msn(const fs::path& folder, const std::wstring& box) { return folder / platform::PathFromWide(box + L".MSN"); }
fs::path Mvd(const fs::path& folder, const std::wstring& serial) { return folder / platform::PathFromWide(serial + L".MVD"); }

}  // namespace

// The core is held by reference and must outlive this object.
BoxVerifyData::BoxVerifyData(MCBLinkCore& core, fs::path verifyFolder, fs::path imageFolder)
    : m_core(core), m_verifyFolder(std::move(verifyFolder)), m_imageFolder(std::move(imageFolder))
{
}

bool BoxVerifyData::WriteBoxSerialNumberFile(int port, int receiver, const std::wstring& boxName,
                                             const VerifyBoxType& type)
{
    // The name becomes part of a path, so it is checked before the card is read.
    if (!VerifyDataRefresh::IsPlainName(boxName))
        return Fail(kSerialFileWriteFailed);
    std::vector<ModuleRowInfo> rows;
    for (const VerifyHub& hub : type.hubs) {
        if (hub.moduleCount == 0)
            continue;
        // The 512-byte buffer below ends after 64 serials; a higher count would read past it.
        if (hub.moduleCount > kMaxModules)
            return Fail(kTooManyModules);
        std::vector<uint8_t> area(4 * kBlock);
        uint32_t status = 0;
        const uint32_t address = (kSerialAreaBlock + hub.hubId * 4u) * kBlock;
        if (!m_core.Reader().ReadReceiverData(status, port, receiver, address, area.data(), area.size()))
            return Fail(kSerialReadFailed);
        ModuleRowInfo row;
        row.hubId = hub.hubId;
        for (uint32_t j = 0; j < hub.moduleCount; ++j)
            row.serials.push_back(ModuleSerialText::FromBytes(area.data() + j * 8));
        rows.push_back(std::move(row));
    }
    // The error is not looked at here: the result of Write decides whether the save worked.
    std::error_code error;
    fs::create_directories(m_verifyFolder, error);
    if (!BoxSerialNumberFile::Write(Msn(m_verifyFolder, boxName), boxName, rows))
        return Fail(kSerialFileWriteFailed);
    return true;
}

// Returns false without setting a code of its own; SaveVerifyFilesForBox turns that into
// kModuleDataMissing.
bool BoxVerifyData::WriteVerifyDataFile(int port, int receiver, uint32_t startAddress, uint32_t length,
                                        const std::wstring& serial, uint16_t paramA, uint16_t paramB)
{
    if (!VerifyDataRefresh::IsPlainName(serial) || length % kBlock != 0)
        return false;
    std::vector<uint8_t> data(length);
    uint32_t status = 0;
    if (!m_core.Reader().ReadReceiverData(status, port, receiver, startAddress, data.data(), data.size()))
        return false;
    std::error_code error;
    fs::create_directories(m_verifyFolder, error);
    // Written whole or not at all: no half-written file is left behind.
    return VerifyDataFile::Write(Mvd(m_verifyFolder, serial), serial, paramA, paramB, VerifyDataFile::LocalNow(), data);
}

// Takes the rows in any order and does not notice a hub that has no row; the number of rows is
// compared in ReadRows.
bool BoxVerifyData::CheckSerialRowsAgainstBoxType(const VerifyBoxType& type, const std::vector<ModuleRowInfo>& rows)
{
    std::set<uint16_t> seen;
    for (const ModuleRowInfo& row : rows) {
        // A second row for the same hub would overwrite the first one's part of the serial table.
        if (!seen.insert(row.hubId).second)
            return false;
        const auto hub = std::find_if(type.hubs.begin(), type.hubs.end(),
                                      [&](const VerifyHub& h) { return h.hubId == row.hubId; });
        if (hub == type.hubs.end() || hub->moduleCount != row.serials.size())
            return false;
    }
    return true;
}

// Flattens the pairs in hub order. SaveVerifyFilesForBox indexes the list by a running module
// number, so the rows must follow the same hub order.
std::vector<std::pair<uint16_t, uint16_t>> BoxVerifyData::CollectModuleParameters(const VerifyBoxType& type)
{
    std::vector<std::pair<uint16_t, uint16_t>> list;
    for (const VerifyHub& hub : type.hubs)
        list.insert(list.end(), hub.moduleParams.begin(), hub.moduleParams.end());
    return list;
}

fs::path BoxVerifyData::NewUniqueVerifyFileName()
{
    std::error_code error;
    fs::create_directories(m_imageFolder, error);
    std::random_device device;
    // Two draws from the device make up the 64-bit seed.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    for (int attempt = 0; attempt < 64; ++attempt) {
        uint8_t b[16];
        for (uint8_t& v : b)
            v = static_cast<uint8_t>(random());
        wchar_t name[48];
        // The name is 38 characters long and fits the 48 with its terminator.
        std::swprintf(name, 48, L"{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1],
                      b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
        const fs::path path = m_imageFolder / platform::PathFromWide(name);
        // This only picks a name that looks free; nothing is reserved until ComposeVerifyImage
        // creates the file with O_EXCL.
        if (!fs::exists(path, error))
            return path;
    }
    return {};
}

// The image argument stays untouched until the CRC list is built, so a failure before that leaves
// the caller's old values in it.
bool BoxVerifyData::ComposeVerifyImage(const std::vector<ModuleRowInfo>& rows, const VerifyBoxType& type,
                                       VerifyImage& image)
{
    const uint32_t length = type.imageLength;
    // The smallest length, 24576, has just the serial table and the CRC table and no room for
    // module data.
    if (length % kImageBlock != 0 || length < kSerialTableSize + kCrcTableSize)
        return Fail(kComposeFailed);
    if (!CheckSerialRowsAgainstBoxType(type, rows))
        return Fail(kRowsDoNotMatch);
    std::vector<uint8_t> bytes;
    try {
        // The zero fill matters: places of absent modules and the unused tail of a slot are never
        // written later and still count in the CRCs.
        bytes.assign(length, 0);
    } catch (const std::bad_alloc&) {
        return Fail(kNoMemory);
    }
    for (const ModuleRowInfo& row : rows) {
        const auto hub = std::find_if(type.hubs.begin(), type.hubs.end(),
                                      [&](const VerifyHub& h) { return h.hubId == row.hubId; });
        // The lookup cannot miss, because the row check above found each hub. These bounds keep
        // the writes inside the 16384-byte table.
        if (hub->position >= kHubPositions || row.serials.size() > kMaxModules)
            return Fail(kRowsDoNotMatch);
        // Module 5 of the hub at position 2 lands at (2 x 64 + 5) x 8 = 1064.
        for (size_t j = 0; j < row.serials.size(); ++j)
            if (!ModuleSerialText::ToBytes(row.serials[j], bytes.data() + (hub->position * kMaxModules + j) * 8))
                return Fail(kRowsDoNotMatch);
    }
    const uint32_t dataEnd = length - kCrcTableSize;
    uint32_t position = kSerialTableSize;
    size_t slot = 0;
    for (const ModuleRowInfo& row : rows)
        for (const std::wstring& serial : row.serials) {
            if (slot >= type.slots.size())
                return Fail(kModuleDataWrong);
            const uint32_t size = type.slots[slot++].size;
            // Position starts at or below dataEnd and grows only after this test, so the unsigned
            // subtraction cannot wrap.
            if (size > dataEnd - position)
                return Fail(kModuleDataWrong);  // the slots would run into the CRC table
            VerifyDataRecord record;
            if (!VerifyDataRefresh::IsPlainName(serial) || !VerifyDataFile::Read(Mvd(m_verifyFolder, serial), record))
                return Fail(kModuleDataUnreadable);
            // The serial inside the file must match the one it was looked up by. Data shorter than
            // the slot is accepted, longer data would spill into the next slot.
            if (record.moduleSerial != serial || record.data.size() > size)
                return Fail(kModuleDataWrong);
            std::copy(record.data.begin(), record.data.end(), bytes.begin() + position);
            position += size;
        }
    // A 1 MB image has 1024 - 8 = 1016 blocks before the table, whose CRCs take 4064 bytes.
    const uint32_t blocks = length / kImageBlock - kCrcTableSize / kImageBlock;
    // This must follow the serials and the module data, since the CRCs cover both.
    for (uint32_t i = 0; i < blocks; ++i)
        halvern::PutBe32(bytes.data() + dataEnd + i * 4, Crc16Ccitt(bytes.data() + i * kImageBlock, kImageBlock));
    image.crcList.clear();
    // Rounds up to the table blocks that hold entries: 1016 entries give (1016 + 255) / 256 = 4.
    // The table has to be complete before its own CRCs are taken.
    const uint32_t tableBlocks = (blocks + 255) / 256;
    for (uint32_t i = 0; i < tableBlocks; ++i)
        image.crcList.push_back(Crc16Ccitt(bytes.data() + dataEnd + i * kImageBlock, kImageBlock));

    const fs::path file = NewUniqueVerifyFileName();
    if (file.empty()) {
        image.crcList.clear();
        return Fail(kNoImageName);
    }
    // O_EXCL makes the open fail if the name has been taken since it was chosen, so no other image
    // is overwritten.
    const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && platform::WriteAll(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        std::error_code error;
        // If the open failed, a file of that name is not ours and must stay.
        if (fd >= 0)
            fs::remove(file, error);
        image.crcList.clear();
        return Fail(kImageCreateFailed);
    }
    image.file = file;
    // The stored code is reset only here, so it says something only after a failed call.
    m_lastError = kNone;
    return true;
}

bool BoxVerifyData::ReadRows(const fs::path& msn, const VerifyBoxType& type, std::vector<ModuleRowInfo>& rows)
{
    if (!BoxSerialNumberFile::Read(msn, rows))
        return Fail(kSerialFileUnreadable);
    // A hub without modules has no row: the card read skips it.
    const auto hubsWithModules = std::count_if(type.hubs.begin(), type.hubs.end(),
                                               [](const VerifyHub& h) { return h.moduleCount != 0; });
    if (rows.size() != static_cast<size_t>(hubsWithModules))
        return Fail(kCountsDiffer);
    return true;
}

// An .MSN or .MVD file already in the verify folder is used as it is and not fetched again,
// whatever the source.
int BoxVerifyData::SaveVerifyFilesForBox(int port, int receiver, const std::wstring& boxName, const VerifyBoxType& type,
                                         const std::wstring& source, VerifyImage& image)
{
    if (!VerifyDataRefresh::IsPlainName(boxName))
        return Fail(kSerialFileMissing);
    const bool fromCards = source == kFromCards;
    const fs::path sourceFolder = source.empty() ? m_verifyFolder : platform::PathFromWide(source);
    std::error_code error;
    // The plain comparison comes first because equivalent reports an error, and so false, when the
    // folders do not exist yet.
    const bool sameFolder = !fromCards && (sourceFolder == m_verifyFolder || fs::equivalent(sourceFolder, m_verifyFolder, error));
    const fs::path own = Msn(m_verifyFolder, boxName);
    std::vector<ModuleRowInfo> rows;

    if (!fs::exists(own, error)) {
        if (fromCards) {
            if (!WriteBoxSerialNumberFile(port, receiver, boxName, type) || !ReadRows(own, type, rows))
                return 0;
            // Only the serials were read from the card here. A missing .MVD file ends the call,
            // but the new .MSN file stays, so the next call goes on to the module reads further
            // down.
            for (const ModuleRowInfo& row : rows)
                for (const std::wstring& serial : row.serials)
                    if (!VerifyDataRefresh::IsPlainName(serial) || !fs::exists(Mvd(m_verifyFolder, serial), error))
                        return Fail(kModuleDataMissingAfterRead);
            return ComposeVerifyImage(rows, type, image) ? 1 : 0;
        }
        const fs::path theirs = Msn(sourceFolder, boxName);
        if (!fs::exists(theirs, error))
            return Fail(kSerialFileMissing);
        if (!sameFolder) {
            fs::create_directories(m_verifyFolder, error);
            if (!fs::copy_file(theirs, own, fs::copy_options::overwrite_existing, error))
                return Fail(kSerialFileCopyFailed);
        }
    }
    if (!ReadRows(own, type, rows))
        return 0;
    if (!fromCards) {
        for (const ModuleRowInfo& row : rows)
            for (const std::wstring& serial : row.serials) {
                if (!VerifyDataRefresh::IsPlainName(serial))
                    return Fail(kModuleDataMissing);
                if (fs::exists(Mvd(m_verifyFolder, serial), error))
                    continue;
                // With a single folder there is nowhere else to copy from.
                if (sameFolder ||
                    !fs::copy_file(Mvd(sourceFolder, serial), Mvd(m_verifyFolder, serial), fs::copy_options::none, error))
                    return Fail(kModuleDataMissing);
            }
        return ComposeVerifyImage(rows, type, image) ? 1 : 0;
    }
    const auto params = CollectModuleParameters(type);
    size_t serialCount = 0;
    for (const ModuleRowInfo& row : rows)
        serialCount += row.serials.size();
    // Parameters are matched to serials by index alone, so the totals must agree first.
    if (serialCount != params.size())
        return Fail(kCountsDiffer);
    size_t k = 0;
    for (const ModuleRowInfo& row : rows)
        for (const std::wstring& serial : row.serials) {
            // The index advances also for modules whose file exists. With hubs of 3 and 2 modules,
            // the second hub starts at index 3.
            const size_t index = k++;
            if (!VerifyDataRefresh::IsPlainName(serial) || index >= type.slots.size())
                return Fail(kModuleDataMissing);
            if (fs::exists(Mvd(m_verifyFolder, serial), error))
                continue;
            const VerifySlot& slot = type.slots[index];
            // The slot start is in 128-byte units: block 16 is address 2048.
            if (!WriteVerifyDataFile(port, receiver, slot.startBlock * kBlock, slot.size, serial, params[index].first,
                                     params[index].second))
                return Fail(kModuleDataMissing);
        }
    return ComposeVerifyImage(rows, type, image) ? 1 : 0;
}
