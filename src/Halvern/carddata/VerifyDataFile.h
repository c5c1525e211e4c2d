#pragma once
// The verify data file "<module serial>.MVD" of one module: a 58-byte header, the
// verify data as read from the card, the CRC-16 of each 1024-byte block of the data
// and 16 zero bytes. Numbers little-endian:
//
//    0  ".MVD"               30  moduleParamA (u16)     42  year month day hour
//    4  1 0 0 1              32  moduleParamB (u16)         minute second (u16 each)
//    8  serial, 6 chars      34  header length 58 (u32) 54  byte sum of bytes 0-53 (u32)
//   14  serial, 16 chars     38  data length N (u32)    58  N data bytes
//   58+N block count B (u16), 60+N B CRCs (u16), 60+N+2B 16 zero bytes

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct VerifyDataRecord {
    static constexpr size_t kHeaderLength = 58;
    static constexpr size_t kBlockSize = 1024;

    std::wstring shortSerial;   // the first 6 characters of the serial
    std::wstring moduleSerial;  // 16 characters
    uint16_t moduleParamA = 0;
    uint16_t moduleParamB = 0;
    std::array<uint16_t, 6> created{};  // local time: year, month, day, hour, minute, second
    uint32_t headerChecksum = 0;
    std::vector<uint8_t> data;
    std::vector<uint16_t> blockCrcs;
    bool loaded = false;
};

class VerifyDataFile {
public:
    static std::string Compose(const std::wstring& moduleSerial, uint16_t paramA, uint16_t paramB,
                               const std::array<uint16_t, 6>& created, const std::vector<uint8_t>& data);
    // Saved whole or not at all.
    static bool Write(const std::filesystem::path& file, const std::wstring& moduleSerial, uint16_t paramA,
                      uint16_t paramB, const std::array<uint16_t, 6>& created, const std::vector<uint8_t>& data);
    // Checks the magic, the header length, the header checksum, that the stated data
    // length and block count fit the file, and every block CRC; the data buffer is
    // allocated only after the lengths passed. False leaves the record reset.
    static bool Read(const std::filesystem::path& file, VerifyDataRecord& record);
    static std::array<uint16_t, 6> LocalNow();
};
