/*
 * Compose appends the file's fields strictly in offset order to one string, which Write hands over
 * for saving as a whole. Read takes the same layout apart by fixed offsets, so a header change has
 * to be made in both. It fills a local record and moves it to the caller only after the last
 * check, so a failed read gives no partial data.
 */
#include "Halvern/carddata/VerifyDataFile.h"

#include "Halvern/link/LinkChecksums.h"
#include "platform/AtomicFile.h"

#include <ctime>
#include <sstream>

namespace {

// Four characters without a terminating zero, so each use has to pass the length 4.
constexpr char kMagic[4] = {'.', 'M', 'V', 'D'};
// Read does not compare these four bytes, so a file with other values here still loads.
constexpr uint8_t kVersion[4] = {1, 0, 0, 1};
// Read neither checks these zeros nor counts them in the size it requires.
constexpr size_t kTrailerZeros = 16;

void Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned 32 bits before the shift, because a top byte of 128 or more
// shifted by 24 would not fit a signed int.
uint32_t Get32(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24); }

uint32_t ByteSum(const uint8_t* p, size_t n)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += p[i];
    return sum;
}

// Rounds up: 0 bytes give 0 blocks, 1 and 1024 give 1, and 1025 gives 2.
size_t BlockCount(size_t length) { return (length + VerifyDataRecord::kBlockSize - 1) / VerifyDataRecord::kBlockSize; }

}  // namespace

std::string VerifyDataFile::Compose(const std::wstring& moduleSerial, uint16_t paramA, uint16_t paramB,
                                    const std::array<uint16_t, 6>& created, const std::vector<uint8_t>& data)
{
    std::string out(kMagic, 4);
    out.append(reinterpret_cast<const char*>(kVersion), 4);
    // Serial texts are digits and the six characters after '9'; anything else is cut to a byte.
    for (size_t i = 0; i < 6; ++i)
        out.push_back(i < moduleSerial.size() ? static_cast<char>(moduleSerial[i]) : '\0');
    // The second serial field starts again from the first character; a shorter serial is filled up
    // with zero bytes, a longer one cut at 16.
    for (size_t i = 0; i < 16; ++i)
        out.push_back(i < moduleSerial.size() ? static_cast<char>(moduleSerial[i]) : '\0');
    Put16(out, paramA);
    Put16(out, paramB);
    Put32(out, VerifyDataRecord::kHeaderLength);
    Put32(out, static_cast<uint32_t>(data.size()));
    for (uint16_t v : created)
        Put16(out, v);
    // Must follow all other header fields: at this point the string holds exactly the 54 bytes
    // that the sum covers.
    Put32(out, ByteSum(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    const size_t blocks = BlockCount(data.size());
    // The 16-bit field counts up to 65535 blocks, and Read refuses a file whose count differs from
    // the one its data length gives.
    Put16(out, static_cast<uint16_t>(blocks));
    for (size_t b = 0; b < blocks; ++b) {
        const size_t start = b * VerifyDataRecord::kBlockSize;
        // The last block may be short: 2500 bytes are summed as 1024, 1024 and 452, without
        // padding.
        const size_t n = std::min(VerifyDataRecord::kBlockSize, data.size() - start);
        Put16(out, Crc16Ccitt(data.data() + start, n));
    }
    out.append(kTrailerZeros, '\0');
    return out;
}

bool VerifyDataFile::Write(const std::filesystem::path& file, const std::wstring& moduleSerial, uint16_t paramA,
                           uint16_t paramB, const std::array<uint16_t, 6>& created, const std::vector<uint8_t>& data)
{
    return platform::WriteFileAtomically(file, Compose(moduleSerial, paramA, paramB, created, data));
}

bool VerifyDataFile::Read(const std::filesystem::path& file, VerifyDataRecord& record)
{
    // Reset first, so that each early return below leaves an empty record with loaded false.
    record = VerifyDataRecord{};
    // Read whole through the shared guard: a FIFO or a device in the folder is refused
    // at once instead of holding the reader.
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes))
        return false;
    std::istringstream in(std::move(bytes), std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    uint8_t h[VerifyDataRecord::kHeaderLength];
    if (size < static_cast<std::streamoff>(sizeof h) || !in.read(reinterpret_cast<char*>(h), sizeof h))
        return false;
    if (std::equal(kMagic, kMagic + 4, reinterpret_cast<const char*>(h)) == false ||
        Get32(h + 34) != VerifyDataRecord::kHeaderLength || Get32(h + 54) != ByteSum(h, 54))
        return false;
    // Held in 64 bits so that the size sum below cannot wrap for a stated length near 4 GiB. For
    // 2500 data bytes it asks for 58 + 2500 + 2 + 2 x 3 = 2566 bytes.
    const uint64_t length = Get32(h + 38);
    const uint64_t blocks = BlockCount(length);
    // Header, data, count and CRCs must all lie inside the file before anything is allocated.
    if (static_cast<uint64_t>(size) < VerifyDataRecord::kHeaderLength + length + 2 + 2 * blocks)
        return false;
    VerifyDataRecord loaded;
    // Zero bytes are taken over as characters, so the two texts come out 6 and 16 characters long
    // even for a shorter serial.
    for (size_t i = 0; i < 6; ++i)
        loaded.shortSerial.push_back(static_cast<wchar_t>(h[8 + i]));
    for (size_t i = 0; i < 16; ++i)
        loaded.moduleSerial.push_back(static_cast<wchar_t>(h[14 + i]));
    loaded.moduleParamA = Get16(h + 30);
    loaded.moduleParamB = Get16(h + 32);
    for (size_t i = 0; i < 6; ++i)
        loaded.created[i] = Get16(h + 42 + 2 * i);
    loaded.headerChecksum = Get32(h + 54);
    loaded.data.resize(static_cast<size_t>(length));
    uint8_t count[2];
    if (!in.read(reinterpret_cast<char*>(loaded.data.data()), static_cast<std::streamsize>(length)) ||
        !in.read(reinterpret_cast<char*>(count), 2) || Get16(count) != blocks)
        return false;
    // The CRCs follow the count in block order, so the stream already stands at the first one.
    // With no data the loop does not run and the record still loads.
    for (size_t b = 0; b < blocks; ++b) {
        uint8_t crc[2];
        if (!in.read(reinterpret_cast<char*>(crc), 2))
            return false;
        const size_t start = b * VerifyDataRecord::kBlockSize;
        const size_t n = std::min<size_t>(VerifyDataRecord::kBlockSize, loaded.data.size() - start);
        if (Get16(crc) != Crc16Ccitt(loaded.data.data() + start, n))
            return false;
        loaded.blockCrcs.push_back(Get16(crc));
    }
    loaded.loaded = true;
    record = std::move(loaded);
    return true;
}

std::array<uint16_t, 6> VerifyDataFile::LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, hence the two additions; the order is that of
    // the created field.
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_hour),
            static_cast<uint16_t>(local.tm_min), static_cast<uint16_t>(local.tm_sec)};
}
