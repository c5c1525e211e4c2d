#pragma once
// The verify (calibration) data of one box: the module serials and each module's
// verify data read from the box's receiving card into the verify data folder
// (".MSN" and ".MVD" files), or taken from a source folder, and composed into one
// verify image that the download later writes into the box.
//
// Verify image (imageLength bytes):
//   0 .. 16383                serial table: 32 hubs x 64 modules x 8 bytes
//   16384 ..                  each module's verify data, slot after slot
//   imageLength - 8192 .. end CRC table: CRC-16 of every 1024-byte block before it,
//                             one big-endian u32 each
// The box record keeps the CRC-16 of each 1024-byte block of the CRC table that
// holds entries.
//
// Names taken from the driver data and the cards become file names only when they
// name a plain file inside their folder. Codes of LastError(): see the enum.

#include "Halvern/carddata/BoxSerialNumberFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class MCBLinkCore;

struct VerifyHub {
    uint16_t hubId = 0;
    uint16_t position = 0;  // 0-31 in the serial table
    uint32_t moduleCount = 0;
    std::vector<std::pair<uint16_t, uint16_t>> moduleParams;  // moduleParamA, moduleParamB per module
};

struct VerifySlot {
    uint32_t startBlock = 0;  // in the card, in 128-byte units
    uint32_t size = 0;        // bytes
};

struct VerifyBoxType {
    uint32_t imageLength = 0;  // a multiple of 1024, at least 24 KB
    std::vector<VerifyHub> hubs;
    std::vector<VerifySlot> slots;  // in image order
};

struct VerifyImage {
    std::filesystem::path file;
    std::vector<uint32_t> crcList;
};

class BoxVerifyData {
public:
    enum Error {
        kNone = 0,
        kTooManyModules = 4,
        kSerialReadFailed = 5,
        kSerialFileWriteFailed = 6,
        kSerialFileCopyFailed = 7,
        kSerialFileMissing = 8,
        kSerialFileUnreadable = 9,
        kCountsDiffer = 10,
        kModuleDataMissing = 11,
        kNoMemory = 12,
        kRowsDoNotMatch = 13,
        kModuleDataUnreadable = 14,
        kModuleDataWrong = 15,
        kComposeFailed = 16,
        kNoImageName = 17,
        kImageCreateFailed = 18,
        kModuleDataMissingAfterRead = 19,
    };
    static constexpr const wchar_t* kFromCards = L"BoxDevice";
    static constexpr uint32_t kSerialTableSize = 16384;
    static constexpr uint32_t kCrcTableSize = 8192;
    static constexpr uint32_t kMaxModules = 64;
    static constexpr uint32_t kHubPositions = 32;

    BoxVerifyData(MCBLinkCore& core, std::filesystem::path verifyFolder, std::filesystem::path imageFolder);

    int LastError() const { return m_lastError; }

    // Reads the module serials of every hub from the card and writes "<box>.MSN".
    bool WriteBoxSerialNumberFile(int port, int receiver, const std::wstring& boxName, const VerifyBoxType& type);
    // Reads `length` bytes (a multiple of 128) from `startAddress` and writes "<serial>.MVD".
    bool WriteVerifyDataFile(int port, int receiver, uint32_t startAddress, uint32_t length, const std::wstring& serial,
                             uint16_t paramA, uint16_t paramB);
    bool ComposeVerifyImage(const std::vector<ModuleRowInfo>& rows, const VerifyBoxType& type, VerifyImage& image);
    // Gathers the box's files from the card ("BoxDevice") or the source folder (empty:
    // the verify folder) and composes the image; 1 or 0 with LastError() set.
    int SaveVerifyFilesForBox(int port, int receiver, const std::wstring& boxName, const VerifyBoxType& type,
                              const std::wstring& source, VerifyImage& image);

    static bool CheckSerialRowsAgainstBoxType(const VerifyBoxType& type, const std::vector<ModuleRowInfo>& rows);
    static std::vector<std::pair<uint16_t, uint16_t>> CollectModuleParameters(const VerifyBoxType& type);
    // A fresh "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" naming no file of the image
    // folder (made when missing); empty when none could be found.
    std::filesystem::path NewUniqueVerifyFileName();

private:
    bool Fail(int code)
    {
        m_lastError = code;
        return false;
    }
    bool ReadRows(const std::filesystem::path& msn, const VerifyBoxType& type, std::vector<ModuleRowInfo>& rows);

    MCBLinkCore& m_core;
    std::filesystem::path m_verifyFolder;
    std::filesystem::path m_imageFolder;
    int m_lastError = kNone;
};
