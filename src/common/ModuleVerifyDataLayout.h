#pragma once
// The module verify-data file "<module serial>.MVD": the correction words of one LED
// module, as the correction data tool exports them and the controller manager
// reads them. Numbers little-endian unless told otherwise:
//
//    0  ".MVD"                          34  header length 58 (u32)
//    4  01 00 00 01                     38  record length L (u32)
//    8  six characters (the tool: "000000")   42  year month day hour minute second (u16 each)
//   14  the module's 16-digit serial    54  byte sum of bytes 0-53 (u32)
//   30  width (u16)                     58  L bytes of pixel records
//   32  height (u16)
//   58+L  block count B = ceil(L / 1024) (u16)
//   60+L  B CRC-16/XMODEM values, one per 1024-byte block of the records (u16 each)
//   60+L+2B  16 zero bytes
//
// The tool's pixel records are 8 bytes per module pixel, rows top to bottom and
// pixels left to right: the correction word most significant byte first, then four
// zero bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace verifydata {

constexpr size_t kHeaderLength = 58;
constexpr size_t kBlockSize = 1024;
constexpr size_t kTrailerZeros = 16;
constexpr size_t kSerialLength = 16;
constexpr size_t kRecordBytesPerPixel = 8;

// Year, month, day, hour, minute, second.
using WriteTime = std::array<uint16_t, 6>;

constexpr size_t BlockCount(size_t recordLength) { return (recordLength + kBlockSize - 1) / kBlockSize; }
constexpr size_t FileLength(size_t recordLength) { return kHeaderLength + recordLength + 2 + 2 * BlockCount(recordLength) + kTrailerZeros; }

// The whole file. `serial` must be 16 characters (only the first 16 are taken);
// `records` are the pixel records. Empty when the serial is shorter or the records
// do not fit the 32-bit length or the 16-bit block count.
std::string Compose(std::string_view shortSerial, std::string_view serial, uint16_t width, uint16_t height,
                    const WriteTime& written, std::string_view records);

// Appends the 8-byte record of one correction word.
void AppendPixelRecord(std::string& records, uint32_t word);

WriteTime LocalTimeNow();

}  // namespace verifydata
