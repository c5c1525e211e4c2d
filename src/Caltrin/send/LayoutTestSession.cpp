/*
 * Runs a dialog between the commands that switch the layout test on and off. ControlParameterOf
 * packs the layout block into 8 bytes, Record puts them behind a command number, and Run hands the
 * records to the sender one after another on the caller's thread.
 */
#include "Caltrin/send/LayoutTestSession.h"

#include "common/LocalMessageCodes.h"
#include "platform/LocalIpc.h"

namespace caltrin {
namespace {

void PutBe32(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

LayoutTestSession::ControlParameter LayoutTestSession::ControlParameterOf(const design::ComponentParameterBlock& layout)
{
    ControlParameter p{};
    // The order matters: the 0xA0 below replaces the top byte that this call writes.
    PutBe32(p.data(), layout.driverPolarity | layout.scanPolarity);
    p[0] = 0xA0;
    // A scanInterval of 0x12 gives 0x03FF12F3, stored as 03 FF 12 F3.
    PutBe32(p.data() + 4, (uint32_t{layout.scanInterval} << 8) | 0x03FF00F3u);
    return p;
}

std::vector<uint8_t> LayoutTestSession::Record(uint32_t command, const ControlParameter& parameter)
{
    std::vector<uint8_t> record(12, 0);
    for (int i = 0; i < 4; ++i)
        record[i] = static_cast<uint8_t>(command >> (8 * i));
    // Any other command keeps bytes 4 to 11 at zero, even if a parameter is given.
    if (command == kControlParameter)
        std::copy(parameter.begin(), parameter.end(), record.begin() + 4);
    return record;
}

LayoutTestSession::Sender LayoutTestSession::LocalEndpoint(std::chrono::milliseconds timeout)
{
    return [timeout](const std::vector<uint8_t>& record) {
        return platform::RequestLocalAnswer(platform::kControllerManagerEndpoint, {localmessage::kDeviceCommand, record},
                                            timeout);
    };
}

bool LayoutTestSession::Run(const ControlParameter& parameter, const std::function<void()>& dialog)
{
    const std::optional<uint32_t> started = m_sender(Record(kStartLayoutTest));
    // An answer of 0 counts as no answer, just like an endpoint that was not reached.
    const bool answered = started && *started != 0;
    if (answered)
        m_sender(Record(kControlParameter, parameter));
    if (dialog)
        dialog();
    // The answers to these two are of no use: the dialog has ended either way.
    ControlParameter off = parameter;
    off[0] = 0;
    m_sender(Record(kControlParameter, off));
    m_sender(Record(kEndLayoutTest));
    return answered;
}

}  // namespace caltrin
