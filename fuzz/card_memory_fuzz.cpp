// Fuzz harness of the card-memory readers: the device manager's probe of a new
// card (keep-alive, serial block, parameter block) and the link core's reads of
// sender memory, picture parameters, flash data, receiving-card answers and
// information blocks, all over a USB transport whose answers are the fuzz input.
//
// Input: a stream that every read takes from in turn. A read first takes one
// control byte: from 0xF0 on the read times out; otherwise it takes as many bytes
// as it asked for, or ends short where the input ends. Writes always go out.

#include "Halvern/link/LinkClock.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverCardInfo.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "Sorrent/CardProbe.h"
#include "Sorrent/EndpointTable.h"
#include "Sorrent/SerialBlockDecoder.h"
#include "platform/UsbTransport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr uint8_t kFirstTimeoutControl = 0xF0;

struct AnswerStream {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

class FuzzAnswerConnection final : public platform::IUsbConnection {
public:
    explicit FuzzAnswerConnection(AnswerStream& stream) : m_stream(stream) {}
    bool HasPipe(int pipe) const override { return pipe >= 0 && pipe <= 3; }
    platform::UsbTransferResult Write(int, const uint8_t*, int count, int) override
    {
        return {platform::UsbTransferStatus::Completed, count};
    }
    platform::UsbTransferResult Read(int, uint8_t* data, int count, int) override
    {
        if (m_stream.at >= m_stream.size || m_stream.data[m_stream.at++] >= kFirstTimeoutControl)
            return {platform::UsbTransferStatus::TimedOut, 0};
        const size_t left = m_stream.size - m_stream.at;
        const int served = static_cast<int>(std::min(left, static_cast<size_t>(std::max(count, 0))));
        std::memcpy(data, m_stream.data + m_stream.at, static_cast<size_t>(served));
        m_stream.at += static_cast<size_t>(served);
        return {served == count ? platform::UsbTransferStatus::Completed : platform::UsbTransferStatus::Short, served};
    }

private:
    AnswerStream& m_stream;
};

class FuzzAnswerTransport final : public platform::IUsbTransport {
public:
    AnswerStream stream;
    std::vector<std::string> Enumerate() override { return {"fuzz:1"}; }
    std::unique_ptr<platform::IUsbConnection> Open(const std::string&) override
    {
        return std::make_unique<FuzzAnswerConnection>(stream);
    }
    void SetHotplugListener(platform::IUsbHotplugListener*) override {}
};

// Time moves only when the link sleeps between polls.
class FuzzClock final : public ILinkClock {
public:
    int64_t Counter() const override { return m_nowMs; }
    int64_t Frequency() const override { return 1000; }
    void SleepMs(int ms) override { m_nowMs += ms; }

private:
    int64_t m_nowMs = 0;
};

// Refused answers are dumped to files: into a folder of this process, removed at exit.
const std::string& DumpFolder()
{
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("card_memory_fuzz_" + std::to_string(::getpid()));
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static Folder folder;
    static const std::string text = folder.path.string() + "/";
    return text;
}

void ProbeNewCard(const std::shared_ptr<FuzzAnswerTransport>& transport)
{
    CEndpointTable endpoints(transport, "fuzz:1");
    CCardProbe probe(endpoints);
    probe.KeepAlive();
    if (const auto block = probe.ReadSerialBlock())
        DecodeSerialBlock(block->data());
    probe.ReadParameterBlock();
}

void ReadThroughTheLink(const std::shared_ptr<FuzzAnswerTransport>& transport)
{
    FuzzClock clock;
    LinkCoreSettings settings;
    settings.dumpFolder = DumpFolder();
    PacketSerialCounter serials;
    MCBLinkCore core(clock, settings, serials);
    DeviceObjectSetup setup;
    setup.path = "fuzz:1";
    setup.deviceType = 2;
    core.AttachDevice(new CLPC23XXChipComm(transport, setup));
    core.SetPortTargetFlag(0, 1);

    std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
    core.ReadVGAParameter();
    uint8_t sender[SenderCardTransactions::kMaxReadSize];
    core.Sender().ReadSenderData(sender, sizeof sender, 0x81000);
    uint32_t status = 0;
    ReceiverCardInfo info;
    core.ReadReceiverCardInfo(info, 0, 0, status);
    std::vector<uint8_t> data(300);
    core.Reader().ReadReceiverData(status, 1, 3, 0x1FC000, data.data(), data.size());
    core.Transport().Device()->KeepAlive(2000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto transport = std::make_shared<FuzzAnswerTransport>();
    transport->stream = {data, size, 0};
    ProbeNewCard(transport);
    ReadThroughTheLink(transport);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
#endif
