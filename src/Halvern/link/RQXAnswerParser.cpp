/*
 * Decides whether a receiving card's answer can be used, going from the cheapest check to the
 * dearest: presence, minimum length, addresses, header checksum, then the CRC over the data. The
 * first failed check sets its own status code, writes traces and ends the parse; from the address
 * check on, the raw bytes are also saved to a file. The last decoded header is kept under a mutex,
 * so other threads can ask for it.
 */
#include "Halvern/link/RQXAnswerParser.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/CardAddress.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/link/ReceiverPacket.h"
#include "Halvern/link/TransferStatus.h"
#include "Halvern/link/WriteBufferToFile.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <cstdio>
#include <filesystem>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};

}  // namespace

RQXAnswerParser::RQXAnswerParser(std::string dumpFolder, const ILinkClock& clock)
    : m_dumpFolder(std::move(dumpFolder)), m_clock(clock)
{
}

I2C_COMMAND RQXAnswerParser::LastAnswerHeader() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastHeader;
}

void RQXAnswerParser::DumpCommandHeader() const
{
    // Works on a copy, so the mutex is not held while the trace is written.
    const I2C_COMMAND h = LastAnswerHeader();
    WriteTraceW(kTrace, L"版本[%X] 服务码[%X] 目标地址[%X] 数据地址[%X] 数据大小[%X] 源地址[%X] 填充项[%X] 校验和[%X]", h.version,
                h.service, h.target, h.dataAddress, h.dataSize, h.source, h.fill, h.checksum);
}

std::string RQXAnswerParser::SaveDump(const uint8_t* answer, int length) const
{
    std::error_code error;
    // The error code overload does not throw; a failure to create the folder is ignored here, so a
    // dump problem does not replace the parse result.
    std::filesystem::create_directories(m_dumpFolder, error);
    // A clock reporting no usable frequency is treated as counting milliseconds, which also avoids
    // a division by zero.
    const int64_t frequency = m_clock.Frequency() > 0 ? m_clock.Frequency() : 1000;
    // Converts the counter to milliseconds: a count of 5,000,000 at frequency 1,000,000 gives
    // 5000, so the file is named 1388.
    const auto ticks = static_cast<unsigned long>(m_clock.Counter() * 1000 / frequency);
    char name[32];
    std::snprintf(name, sizeof name, "%lX", ticks);
    const std::string path = m_dumpFolder + name;
    WriteBufferToFile(path, answer, static_cast<size_t>(length));
    return path;
}

void RQXAnswerParser::TraceRequest(uint16_t expectedTarget) const
{
    const CardAddressParts parts = SplitCardAddress(expectedTarget);
    // The source bit in the address only selects the wording of the trace; both forms print the
    // same three parts.
    if ((expectedTarget & ledcard::kAddressSourceBit) != 0)
        WriteTraceW(kTrace, L"本地目标数据(TQX++_%d): RQX=%X P%d", parts.deviceNumber, parts.index, parts.port);
    else
        WriteTraceW(kTrace, L"本地目标数据(RQX++_%d): RQX=%X P%d", parts.deviceNumber, parts.index, parts.port);
}

bool RQXAnswerParser::ParseRQXAnswer(uint16_t expectedTarget, uint32_t& status, uint16_t expectedSource,
                                     const uint8_t* answer, int length)
{
    if (length <= 0 || answer == nullptr) {
        status = kTransferNoAnswer;
        const CardAddressParts parts = SplitCardAddress(expectedTarget);
        WriteTraceW(kTrace, L"[PARSE_ERROR][LEN==0]源地址[%X]", expectedSource);
        WriteTraceW(kTrace, L"[PARSE_ERROR][LEN==0]本地目标数据(P%d): RQX=%d ", parts.port, parts.index);
        return false;
    }
    // Has to come before Decode, which gets a bare pointer and cannot check the length itself.
    // Answers refused up to here leave the remembered header unchanged.
    if (length < ReceiverPacket::kMinimumAnswer) {
        status = kTransferShortAnswer;
        WriteTraceW(kTrace, L"[PARSE_ERROR][LEN=%d<MINLEN=%d]源地址[%X]", length, ReceiverPacket::kMinimumAnswer,
                    expectedSource);
        return false;
    }
    const I2C_COMMAND header = I2C_COMMAND::Decode(answer);
    {
        // The lock covers just this assignment. DumpCommandHeader below locks the same
        // non-recursive mutex, so holding it any longer would deadlock on a refused answer.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastHeader = header;
    }
    // Directions swap between request and answer: the card that was the request's target must now
    // be the source, and the request's source must be the target.
    if (header.source != expectedTarget || header.target != expectedSource) {
        status = kTransferMismatch;
        const std::string file = SaveDump(answer, length);
        WriteTraceW(kTrace,
                    L"[PARSE_ERROR][ADDRESS] SOURCE_LOCAL=[%X] SOURCE_DEVICE=[%X] TARGET_LOCAL=[%X] TARGET_DEVICE=[%X]  "
                    L"FILENAME--->[%s]",
                    expectedSource, header.target, expectedTarget, header.source, AnsiToWide(file.c_str()).c_str());
        TraceRequest(expectedTarget);
        DumpCommandHeader();
        return false;
    }
    const uint16_t sum = CommandHeaderSum(answer);
    // A sum of zero is refused even when the header carries the same value.
    if (sum != header.checksum || sum == 0) {
        status = kTransferHeaderChecksum;
        const std::string file = SaveDump(answer, length);
        WriteTraceW(kTrace,
                    L"[PARSE_ERROR][CHECK_SUM]sourceadd[%X]destadd[%X][destadd][chksum CS1[%d] CS2[%d]]error data file[%s]",
                    header.source, header.target, sum, header.checksum, AnsiToWide(file.c_str()).c_str());
        TraceRequest(expectedTarget);
        return false;
    }
    // What remains after the header in front and the two CRC bytes at the end: with a 16-byte
    // header, an answer of 146 bytes has 128 data bytes. Whether that is the amount requested is
    // not checked here; ReceiverBlockReader compares it.
    const size_t dataLength = static_cast<size_t>(length - I2C_COMMAND::kSize - 2);
    const uint16_t crc = Crc16Ccitt(answer + I2C_COMMAND::kSize, dataLength);
    // The CRC is stored big-endian in the last two bytes and is not part of the data it covers.
    const uint16_t received = halvern::GetBe16(answer + length - 2);
    if (crc != received) {
        status = kTransferCrc;
        const std::string file = SaveDump(answer, length);
        WriteTraceW(kTrace,
                    L"[PARSE_ERROR][CRC]sourceadd[%X]destadd[%X][parse error][crc error CRC1[%d] CRC2[%d]]error data file[%s]",
                    header.source, header.target, crc, received, AnsiToWide(file.c_str()).c_str());
        TraceRequest(expectedTarget);
        DumpCommandHeader();
        return false;
    }
    status = 0;
    return true;
}
