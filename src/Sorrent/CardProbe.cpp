#include "Sorrent/CardProbe.h"

#include "common/usb/CommandHeader.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kProbeTimeoutMs = 2000;
}

bool CCardProbe::WriteAll(int endpoint, const uint8_t* data, int count)
{
    return m_endpoints.EnsureOpen(endpoint) &&
           m_endpoints.Write(endpoint, data, count, kProbeTimeoutMs).status == platform::UsbTransferStatus::Completed;
}

bool CCardProbe::ReadAll(int endpoint, uint8_t* data, int count)
{
    return m_endpoints.EnsureOpen(endpoint) &&
           m_endpoints.Read(endpoint, data, count, kProbeTimeoutMs).status == platform::UsbTransferStatus::Completed;
}

bool CCardProbe::ReadExchange(uint8_t service, uint32_t address, uint16_t size, uint8_t* answer)
{
    const auto header = MakeCommandHeader(ledcard::kDirectionRead, service, address, size);
    uint8_t status = 0;
    return WriteAll(ledcard::kPipeCommand, header.data(), ledcard::kCommandHeaderSize) &&
           ReadAll(ledcard::kPipeStatus, &status, 1) && status == ledcard::kStatusReadReady &&
           ReadAll(ledcard::kPipeDataIn, answer, size + 2);
}

std::optional<int> CCardProbe::KeepAlive()
{
    uint8_t answer[2 + sizeof ledcard::kKeepAlivePattern] = {};
    if (!ReadExchange(ledcard::kServiceKeepAlive, 0, sizeof ledcard::kKeepAlivePattern, answer))
        return std::nullopt;
    const uint8_t* pattern = answer + 2;
    if (std::equal(pattern, pattern + 8, ledcard::kKeepAlivePattern))
        return 0;
    if (std::equal(pattern, pattern + 8, std::rbegin(ledcard::kKeepAlivePattern)))
        return 1;
    return std::nullopt;
}

std::optional<std::array<uint8_t, 16>> CCardProbe::ReadSerialBlock()
{
    uint8_t answer[18] = {};
    if (!ReadExchange(ledcard::kServiceSerialNumber, 0, 16, answer))
        return std::nullopt;
    if (answer[0] != ledcard::kServiceSerialNumber) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "rrbuff[0] != 0xad");
        return std::nullopt;
    }
    std::array<uint8_t, 16> block{};
    std::copy(answer + 2, answer + 18, block.begin());
    return block;
}

std::optional<std::array<uint8_t, 64>> CCardProbe::ReadParameterBlock()
{
    uint8_t answer[2 + ledcard::kParameterBlockSize] = {};
    if (!ReadExchange(ledcard::kServiceReadMemory, ledcard::kParameterBlockAddress, ledcard::kParameterBlockSize, answer))
        return std::nullopt;
    std::array<uint8_t, 64> block{};
    std::copy(answer + 2, answer + sizeof answer, block.begin());
    return block;
}
