#include "common/CardSendSession.h"

#include "common/HalvernPipe.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <algorithm>

namespace cardsend {
namespace {

constexpr uint32_t kDevicesReply = 4;
constexpr size_t kDeviceBlockAt = 4;
constexpr size_t kDeviceBlockSize = 194;
constexpr size_t kDriverPathField = 520;  // zero-terminated, at most 519 characters

}  // namespace

CommandPipeSession::CommandPipeSession(controllerpipes::IControllerPipes& pipes, const ISendProgress& progress)
    : m_pipes(pipes), m_progress(progress)
{
}

bool CommandPipeSession::Open()
{
    m_pipe = m_pipes.OpenCommand(kOpenTimeoutMs);
    return m_pipe != nullptr;
}

CommandPipeSession::Result CommandPipeSession::Request(uint32_t code, bool reply, std::vector<uint8_t>* answer,
                                                       const std::string& pathBody)
{
    if (!m_pipe)
        return Result::WriteFailed;
    std::vector<uint8_t> block(halvernpipe::kBlockSize, 0);
    halvernpipe::PutU32(block.data(), 0, code);
    if (!pathBody.empty()) {
        halvernpipe::PutU16(block.data(), halvernpipe::driverfile::kLengthAt, static_cast<uint16_t>(pathBody.size()));
        std::copy(pathBody.begin(), pathBody.end(), block.begin() + halvernpipe::driverfile::kPathAt);
    }
    if (!m_pipe->Write(block))
        return m_progress.CancelRequested() ? Result::Cancelled : Result::WriteFailed;
    if (!reply)
        return Result::Done;
    // The controller manager answers once its detection cycle gives it a turn, which
    // can take longer than one read time-out: the reply is waited for over several,
    // the cancel request heard between them.
    std::vector<uint8_t> bytes, part;
    for (int attempt = 0; bytes.size() < halvernpipe::kBlockSize; ++attempt) {
        if (m_progress.CancelRequested())
            return Result::Cancelled;
        if (attempt == kReplyReadTries)
            return Result::ReadFailed;
        if (m_pipe->Read(halvernpipe::kBlockSize - bytes.size(), part))
            bytes.insert(bytes.end(), part.begin(), part.end());
    }
    *answer = std::move(bytes);
    return Result::Done;
}

CommandPipeSession::Result CommandPipeSession::Detect(DetectedDevice& device)
{
    device = DetectedDevice();
    std::vector<uint8_t> reply;
    const Result result = Request(halvernpipe::PIPE_CMD_COUNT_RECEIVER_CARDS, true, &reply);
    if (result != Result::Done)
        return result;
    // A reply of another kind leaves the device block zero: no device.
    std::vector<uint8_t> block(kDeviceBlockSize, 0);
    if (halvernpipe::GetU32(reply.data(), 0) == kDevicesReply)
        std::copy_n(reply.begin() + kDeviceBlockAt, kDeviceBlockSize, block.begin());
    device.deviceCount = halvernpipe::GetU16(block.data(), 0);
    std::copy_n(block.begin() + 2, device.id.size(), device.id.begin());
    device.p0Cards = halvernpipe::GetU16(block.data(), 10);
    device.p1Cards = halvernpipe::GetU16(block.data(), 12);
    return Result::Done;
}

CommandPipeSession::Result CommandPipeSession::SwitchDriver(const std::string& ansiPath)
{
    if (ansiPath.empty() || ansiPath.size() >= kDriverPathField)
        return Result::WriteFailed;
    return Request(halvernpipe::PIPE_CMD_SWITCH_DRIVER, false, nullptr, ansiPath);
}

CommandPipeSession::Result CommandPipeSession::WaitForSync(const std::function<void(uint32_t)>& shown,
                                                           const std::function<void(int)>& pause, int rounds)
{
    std::vector<uint8_t> reply;
    for (int round = 0; round < rounds; ++round) {
        if (round > 0)
            pause(kSyncPollPauseMs);
        if (m_progress.CancelRequested())
            return Result::Cancelled;
        const Result result = Request(halvernpipe::PIPE_CMD_COUNT_FAULTY_BOXES, true, &reply);
        if (result != Result::Done)
            return result;
        const uint32_t count = halvernpipe::GetU32(reply.data(), halvernpipe::kStatusAt);
        if (count == kSyncFailed)
            return Result::Failed;
        shown(count);
        if (count == 0)
            return Result::Done;
    }
    return Result::Failed;
}

std::string CommandPipeSession::DriverPath(const std::filesystem::path& path)
{
    const std::string ansi = platform::WideToAnsiString(platform::WideFromPath(path));
    return ansi.size() < kDriverPathField ? ansi : std::string();
}

std::wstring CommandPipeSession::CardLine(const std::wstring& format, const uint8_t id[8], uint16_t first,
                                          uint16_t second)
{
    static const wchar_t kHex[] = L"0123456789abcdef";
    std::wstring out;
    size_t nextByte = 0;
    size_t nextCount = 0;
    const uint16_t counts[2] = {first, second};
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            const wchar_t kind = format[i + 1];
            if (kind == L'x' && nextByte < 8) {
                const uint8_t b = id[nextByte++];
                if (b >= 16)
                    out += kHex[b >> 4];
                out += kHex[b & 15];
                ++i;
                continue;
            }
            if (kind == L'd' && nextCount < 2) {
                out += std::to_wstring(counts[nextCount++]);
                ++i;
                continue;
            }
            if (kind == L'%') {
                out += L'%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace cardsend
