#include "Caltrin/send/BoxSendWorker.h"

#include "common/HalvernPipe.h"
#include "platform/CodePage.h"

#include <system_error>

namespace caltrin {
namespace {

constexpr int kOpenTimeoutMs = 1000;
constexpr int kFailurePauseMs = 2000;
constexpr uint32_t kDevicesReply = 4;
constexpr uint32_t kSyncFailed = 255;
constexpr size_t kDeviceBlockAt = 4;
constexpr size_t kDeviceBlockSize = 194;
constexpr size_t kDriverPathField = 520;  // zero-terminated, at most 519 characters
// Between two sync queries while cards are still synchronising, and how long they
// may take in all: a count that never reaches 0 ends the send instead of spinning.
constexpr int kSyncPollPauseMs = 100;
constexpr int kSyncPollRounds = 1200;

}  // namespace

BoxSendWorker::BoxSendWorker(Services services) : m_services(std::move(services)) {}

std::wstring BoxSendWorker::CardLine(const std::wstring& format, const uint8_t id[8], uint16_t p0Cards,
                                     uint16_t p1Cards)
{
    // The language text is data, never a printf format: its %x take the id bytes one
    // by one and its %d the two counts; anything else stands as written.
    static const wchar_t kHex[] = L"0123456789abcdef";
    std::wstring out;
    size_t nextByte = 0;
    size_t nextCount = 0;
    const uint16_t counts[2] = {p0Cards, p1Cards};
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

BoxSendWorker::Outcome BoxSendWorker::Fail(const wchar_t* key)
{
    Show(m_services.text(key));
    m_services.progress->SetPosition(100);
    m_services.pause(kFailurePauseMs);
    m_pipe.reset();
    m_services.progress->Finish();
    return Outcome::Failed;
}

BoxSendWorker::Outcome BoxSendWorker::Cancel()
{
    m_pipe.reset();
    m_services.progress->Finish();
    return Outcome::Cancelled;
}

bool BoxSendWorker::Request(uint32_t code, bool reply, std::vector<uint8_t>* answer, const std::string& pathBody)
{
    std::vector<uint8_t> block(halvernpipe::kBlockSize, 0);
    halvernpipe::PutU32(block.data(), 0, code);
    if (!pathBody.empty()) {
        halvernpipe::PutU16(block.data(), halvernpipe::driverfile::kLengthAt, static_cast<uint16_t>(pathBody.size()));
        std::copy(pathBody.begin(), pathBody.end(), block.begin() + halvernpipe::driverfile::kPathAt);
    }
    if (!m_pipe->Write(block))
        return false;
    if (!reply)
        return true;
    if (Cancelled())
        return false;
    std::vector<uint8_t> bytes;
    if (!m_pipe->Read(halvernpipe::kBlockSize, bytes) || bytes.size() != halvernpipe::kBlockSize)
        return false;
    *answer = std::move(bytes);
    return true;
}

BoxSendWorker::Outcome BoxSendWorker::Run(uint16_t videoFrameRate)
{
    ISendProgress& progress = *m_services.progress;
    m_pipe.reset();
    Show(m_services.text(L"IDS_BOX_SETTING_STARTDETECTDEVICEINFO"));

    if (Cancelled())
        return Cancel();
    m_pipe = m_services.pipes->OpenCommand(kOpenTimeoutMs);
    if (!m_pipe)
        return Fail(L"IDS_BOX_SETTING_CONNMODULELOADFAILED");

    if (Cancelled())
        return Cancel();
    std::vector<uint8_t> reply;
    if (!Request(halvernpipe::PIPE_CMD_COUNT_RECEIVER_CARDS, true, &reply))
        return Cancelled() ? Cancel() : Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");
    // A reply of another kind leaves the device block zero: no device.
    std::vector<uint8_t> devices(kDeviceBlockSize, 0);
    if (halvernpipe::GetU32(reply.data(), 0) == kDevicesReply)
        std::copy_n(reply.begin() + kDeviceBlockAt, kDeviceBlockSize, devices.begin());
    if (halvernpipe::GetU16(devices.data(), 0) == 0)
        return Fail(L"IDS_BOX_SETTING_NOFINDSENDCARD");

    const uint8_t* id = devices.data() + 2;
    const uint16_t p0Cards = halvernpipe::GetU16(devices.data(), 10);
    const uint16_t p1Cards = halvernpipe::GetU16(devices.data(), 12);
    Show(CardLine(m_services.text(L"IDS_BOX_SETTING_SENDCARDFORMATINFO"), id, p0Cards, p1Cards));
    if (p0Cards == 0 && p1Cards == 0) {
        progress.SetPosition(100);
        m_services.pause(kFailurePauseMs);
        m_pipe.reset();
        progress.Finish();
        return Outcome::NoCards;
    }

    Show(m_services.text(L"IDS_BOX_SETTING_STARTCREATEPDT"));
    const std::filesystem::path temp = m_services.programFolder / "temp";
    std::error_code error;
    std::filesystem::create_directories(temp, error);
    const std::filesystem::path boxPath = temp / "tempboxdriverfile.BDT";

    // A box file left by an earlier run must never be taken for this box: it goes
    // first, and only a file the box designer wrote now is loaded.
    std::filesystem::remove(boxPath, error);
    if (Cancelled())
        return Cancel();
    if (m_services.chain->WriteBoxFile(videoFrameRate, boxPath) != 0 || !std::filesystem::is_regular_file(boxPath, error))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    if (Cancelled())
        return Cancel();
    uint16_t width = 0;
    uint16_t height = 0;
    if (!m_services.chain->LoadBox(boxPath, width, height))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");

    unsigned portFlags = 0;
    const uint16_t cards[2] = {p0Cards, p1Cards};
    for (uint16_t port = 0; port < 2; ++port) {
        if (cards[port] == 0)
            continue;
        PortScreenRequest request;
        request.name = port == 0 ? L"P0Screen" : L"P1Screen";
        request.boxPath = boxPath.wstring();
        for (uint16_t n = 1; n <= cards[port]; ++n)
            request.cells.push_back({n, port, width, height});
        portFlags |= 1u << port;
        if (Cancelled())
            return Cancel();
        const std::filesystem::path written = temp / (request.name + L".LDT");
        std::filesystem::remove(written, error);
        if (m_services.chain->WritePortScreen(request) != 0 || !std::filesystem::is_regular_file(written, error))
            return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    }
    const std::filesystem::path pdtPath = temp / "tempscreen.PDT";
    if (Cancelled())
        return Cancel();
    std::filesystem::remove(pdtPath, error);
    if (m_services.chain->CombineScreens(portFlags, pdtPath) != 0 || !std::filesystem::is_regular_file(pdtPath, error))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");

    // The path in the ANSI code page, zero-terminated within its 520-byte field; a
    // path that does not fit is refused rather than cut to another file's name.
    const std::string ansi = platform::WideToAnsiString(pdtPath.wstring());
    if (ansi.empty() || ansi.size() >= kDriverPathField)
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    Show(m_services.text(L"IDS_BOX_SETTING_STARTLOADBOXDATA"));
    if (Cancelled())
        return Cancel();
    if (!Request(halvernpipe::PIPE_CMD_SWITCH_DRIVER, false, nullptr, ansi))
        return Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");

    const std::wstring statusFormat = m_services.text(L"IDS_BOX_SETTING_SENDSTATUSPROMPT");
    const uint8_t noId[8] = {};
    Show(CardLine(statusFormat, noId, static_cast<uint16_t>(p0Cards + p1Cards), 0));
    for (int round = 0;; ++round) {
        if (round == kSyncPollRounds)
            return Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");
        if (round > 0)
            m_services.pause(kSyncPollPauseMs);
        if (Cancelled())
            return Cancel();
        if (!Request(halvernpipe::PIPE_CMD_COUNT_FAULTY_BOXES, true, &reply))
            return Cancelled() ? Cancel() : Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");
        const uint32_t count = halvernpipe::GetU32(reply.data(), halvernpipe::kStatusAt);
        if (count == kSyncFailed)
            return Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");
        Show(CardLine(statusFormat, noId, static_cast<uint16_t>(count), 0));
        if (count == 0)
            break;
    }
    m_pipe.reset();
    Show(m_services.text(L"IDS_BOX_SETTING_SENDFINISHED"));
    progress.SetPosition(100);
    m_services.pause(kFailurePauseMs);
    progress.Finish();
    return Outcome::Sent;
}

}  // namespace caltrin
