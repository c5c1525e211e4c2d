// The rows of a video-input item: the type and name, the end rows, and the capture
// device, input port and channel, whose changes the editor must consent to (it
// restarts its preview of the item).

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

#include <cwctype>

namespace silvaro {

using propgrid::PropertyRow;

namespace {
// Each id is a separate bit, because the same constants serve as row ids and as tests against the
// update mask.
constexpr uint32_t kEndMode = 1, kEndInfo = 2, kDevice = 4, kPort = 16, kChannel = 32;
const EndKeys kEndKeys{L"IDS_VEDIOINPUT_END_MODE", L"IDS_VEDIOINPUT_END_TIMES", L"IDS_VEDIOINPUT_END_TIME",
                       L"IDS_VEDIOINPUT_END_INFO"};

// The channel a text names: its leading decimal digits, 0 without any.
int ChannelOf(const std::wstring& text)
{
    int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
        // Stopping here keeps the value small however many digits follow: it is at most 65535
        // before a step, so at most 655359 after it. The text "12a" gives 12, and "70000" ends the
        // loop at 70000.
        if (value > 0xFFFF)
            break;
    }
    return static_cast<int>(value);
}
}  // namespace

bool ShowVideoInputRows(PanelCore& panel, IProperty* object)
{
    auto* input = dynamic_cast<IVideoInputProperty*>(object);
    // Cleared before the kind is checked, so a wrong object leaves an empty grid rather than the
    // rows of the previous one.
    panel.Grid().RemoveAll();
    if (!input)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, L"IDS_BASIC_VEDIOINPUT_STYLE", nullptr));
    RowPtr play = Group(L"IDS_VEDIOINPUT_INFO");
    play->AddSubRow(EndModeRow(kEndKeys, kEndMode, input->GetEndMode()));
    // The end info row takes the mode as well as the value, so both rows are built from the same
    // object state.
    play->AddSubRow(EndInfoRow(kEndKeys, kEndInfo, input->GetEndMode(), EndInfoOf(*input)));
    panel.Grid().AddGroup(std::move(play));

    RowPtr setting = Group(L"IDS_VEDIOINPUT_SETTING");
    std::vector<std::wstring> devices;
    input->GetDeviceList(devices);
    setting->AddSubRow(FixedOptionRow(L"IDS_VEDIOINPUT_VEDIO_DEVICE", kDevice, devices, input->GetDeviceName(), true));
    setting->AddSubRow(FixedOptionRow(L"IDS_VEDIOINPUT_PORT", kPort,
                                      {L"Video Tuner In", L"Video Composite In", L"Video SVideo In"},
                                      input->GetInputName()));
    std::vector<std::wstring> channels;
    // Offers "1" to "100" as plain decimal text, the same form in which the current channel is
    // passed and which ChannelOf reads back.
    for (int channel = 1; channel <= 100; ++channel)
        channels.push_back(std::to_wstring(channel));
    setting->AddSubRow(FixedOptionRow(L"IDS_VEDIOINPUT_CHANNEL", kChannel, channels,
                                      std::to_wstring(input->GetChannel())));
    panel.Grid().AddGroup(std::move(setting));
    return true;
}

bool UpdateVideoInputRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* input = dynamic_cast<IVideoInputProperty*>(object);
    if (!input)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    const int endMode = input->GetEndMode();
    // A negative mask has its top bit set; -1, for instance, sets every bit, so the name and all
    // the rows tested below are refreshed. A mask of 4 refreshes the device row without touching
    // the name, port or channel.
    if (mask < 0)
        panel.ShowName(object);
    RefreshEndRows(panel, kEndKeys, kEndMode, kEndInfo, bits, endMode, EndInfoOf(*input));
    if (bits & kDevice)
        SetRow(panel, kDevice, std::wstring(input->GetDeviceName()));
    if (bits & kPort)
        SetRow(panel, kPort, std::wstring(input->GetInputName()));
    if (bits & kChannel)
        SetRow(panel, kChannel, std::to_wstring(input->GetChannel()));
    return true;
}

void ApplyVideoInputRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* input = KindToApply<IVideoInputProperty>(panel, object, row);
    if (!input)
        return;
    const std::wstring text = row.TextValue();
    switch (row.Id()) {
    case kEndMode:
        if (const auto mode = EndModeOf(kEndKeys, text))
            input->SetEndMode(*mode);
        PanelCore::ReportStored(object, static_cast<int>(kEndMode));
        return;
    case kEndInfo:
        input->SetEndInfo(row.NumberValue());
        PanelCore::ReportStored(object, static_cast<int>(kEndInfo));
        return;
    case kDevice:
    case kPort: {
        const bool device = row.Id() == kDevice;
        // A copy of the old name, taken before the setter runs, since it is needed again if the
        // change is refused.
        const std::wstring old = device ? input->GetDeviceName() : input->GetInputName();
        if (text == old)
            return;
        if (device)
            input->SetDeviceName(text.c_str());
        else
            input->SetInputName(text.c_str());
        // The new name is already in the object while the editor is consulted. Any answer but 0 is
        // a refusal: the old name goes back into the object first, then into the row.
        if (PanelCore::Consult(object, NOTIFY_VIDEO_DEVICE_CHANGED, static_cast<int>(row.Id())) != 0) {
            if (device)
                input->SetDeviceName(old.c_str());
            else
                input->SetInputName(old.c_str());
            panel.Restore(row, old, L"IDS_PROPERTY_REFUSED");
        }
        return;
    }
    case kChannel: {
        const int old = input->GetChannel();
        // Narrowed to the 16 bits that SetChannel takes before it is compared, so the test for a
        // change sees the value that would be stored. "12" stays 12, while "40000" becomes -25536.
        const int channel = static_cast<int16_t>(static_cast<uint16_t>(ChannelOf(text)));
        if (channel == old)
            return;
        input->SetChannel(static_cast<int16_t>(channel));
        // Same order as for the device: store, consult, and on refusal put the old channel back in
        // both object and row.
        if (PanelCore::Consult(object, NOTIFY_VIDEO_CHANNEL_CHANGED, static_cast<int>(kChannel)) != 0) {
            input->SetChannel(static_cast<int16_t>(old));
            panel.Restore(row, std::to_wstring(old), L"IDS_PROPERTY_REFUSED");
        }
        return;
    }
    default:
        return;
    }
}

}  // namespace silvaro
