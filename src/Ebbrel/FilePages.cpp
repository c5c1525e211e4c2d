// The pages of the items that play on their own: Flash, media and video input.

#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickPages.h"
#include "Ebbrel/QuickRules.h"
#include "common/AnnodelIds.h"
#include "common/INotifyService.h"
#include "common/IQuickSettingInterface.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/property/IFlashProperty.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IVideoInputProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

namespace ebbrel {

namespace {

// Wraps the out-parameter getter as a function returning the number, for the three item kinds in
// this file. It keeps the bare item pointer, so the item must outlive the row; the number is 0 if
// the getter writes nothing.
template <typename Item>
std::function<int()> EndInfoOf(Item* item)
{
    return [item] {
        int info = 0;
        item->GetEndInfo(&info);
        return info;
    };
}

class FlashPage final : public QuickPage {
public:
    FlashPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_item(dynamic_cast<IFlashProperty*>(object))
    {
        // An object of another kind leaves the page without rows, and the lambdas below never get
        // a null item.
        if (!m_item) {
            Forget();
            return;
        }
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(quickid::kName);
        AddFile(
            quickid::kFilePath, quickid::kFileBrowse, L"IDS_DLG_FILE_PATH", L"IDS_PROPERTY_FILTER_FLASH",
            [i = m_item] { return std::wstring(i->GetFilePath() ? i->GetFilePath() : L""); },
            [i = m_item](const std::wstring& path) { i->SetFilePath(path.c_str()); }, 1, true);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        // Filled by position, so this list must follow the field order of EndModeRow. The number
        // and string fields would accept swapped neighbours without a compile error.
        EndModeRow end{[i = m_item] { return i->GetEndMode(); },
                       [i = m_item](int m) { i->SetEndMode(m); },
                       EndInfoOf(m_item),
                       [i = m_item](int n) { i->SetEndInfo(n); },
                       2,
                       4,
                       L"IDS_DLG_FLASH_END_TIME",
                       L"IDS_DLG_FLASH_END_TIMES",
                       L"IDS_DLG_FLASH_PLAY_TIMES",
                       L"IDS_DLG_FLASH_PLAY_COUNT",
                       L"IDS_DLG_FLASH_END_MODE"};
        AddEndMode(end);
    }

    bool CanSystemOpen() const override { return true; }
    bool CanPreview() const override { return true; }
    void SystemOpen() override
    {
        // The page may have no item, or the item no path; either way nothing is opened.
        if (m_item && m_item->GetFilePath())
            Services().OpenWithDesktop(m_item->GetFilePath());
    }

private:
    IFlashProperty* m_item;
};

class MediaPage final : public QuickPage {
public:
    MediaPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_item(dynamic_cast<IMediaProperty*>(object))
    {
        if (!m_item) {
            Forget();
            return;
        }
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(quickid::kName);
        // The media Browse dialog opens without a file name.
        AddFile(
            quickid::kFilePath, quickid::kFileBrowse, L"IDS_DLG_FILE_PATH", L"IDS_PROPERTY_FILTER_MEDIA",
            [i = m_item] { return std::wstring(i->GetFilePath() ? i->GetFilePath() : L""); },
            [i = m_item](const std::wstring& path) { i->SetFilePath(path.c_str()); }, 1, false);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        EndModeRow end{[i = m_item] { return i->GetEndMode(); },
                       [i = m_item](int m) { i->SetEndMode(m); },
                       EndInfoOf(m_item),
                       [i = m_item](int n) { i->SetEndInfo(n); },
                       2,
                       4,
                       L"IDS_DLG_MEDIA_END_TIME",
                       L"IDS_DLG_MEDIA_END_TIMES",
                       L"IDS_DLG_MEDIA_PLAY_TIME",
                       L"IDS_DLG_MEDIA_PLAY_COUNT",
                       L"IDS_DLG_MEDIA_END_MODE"};
        AddEndMode(end);
        // Mute is announced on every click, even when it was set already.
        AddCheck(quickid::kMute, L"IDS_DLG_MEDIA_CLIENT", m_item->GetMute(), [this](bool on) {
            m_item->SetMute(on);
            Announce(32);
        });
        // The position is not the stored ratio. AspectPosition turns the item's value into a
        // position and AspectValue turns it back, so the order of these five texts must agree with
        // both functions.
        AddList(quickid::kStyle, L"IDS_DLG_MEDIA_SHOW_RATE",
                {Text(L"IDS_DLG_MEDIA_FULL_SCREEN"), Text(L"IDS_DLG_MEDIA_DEFAULT_RATE"), L" 4 : 3", L"16 : 9",
                 L" 5 : 4"},
                AspectPosition(m_item->GetAspectRatio()), [this](int position) {
                    const int value = AspectValue(position);
                    // Compared as stored values, not as positions; choosing the current ratio
                    // again announces nothing.
                    if (value == m_item->GetAspectRatio())
                        return;
                    m_item->SetAspectRatio(value);
                    Announce(64);
                });
        AddCheck(quickid::kMixMode, L"IDS_DLG_MEDIA_MIX_MODE", m_item->GetMixMode(), [this](bool on) {
            // Unlike mute above, a state the item already has is not announced again.
            if (on == m_item->GetMixMode())
                return;
            m_item->SetMixMode(on);
            Announce(128);
        });
    }

    bool CanSystemOpen() const override { return true; }
    bool CanPreview() const override { return true; }
    void SystemOpen() override
    {
        if (m_item && m_item->GetFilePath())
            Services().OpenWithDesktop(m_item->GetFilePath());
    }

private:
    IMediaProperty* m_item;
};

// The three input ports a capture device may offer; a capture device of this system
// maps them onto its own inputs by name.
const std::vector<std::wstring> kPorts{L"Video Tuner In", L"Video Composite In", L"Video SVideo In"};

// Gives the position of the first equal text, or -1 if there is none. A null value is searched as
// an empty string: in kPorts "Video SVideo In" gives 2, while null gives -1.
int PositionOf(const std::vector<std::wstring>& list, const wchar_t* value)
{
    const auto found = std::find(list.begin(), list.end(), std::wstring(value ? value : L""));
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Fetches the notify service for each message and releases it right after sending, so no reference
// is kept. If there is no service, the message is dropped without an error.
void SendToMediaPlayer(int message)
{
    if (INotifyService* notify = GetNotifyService(GetPluginHost())) {
        notify->Send(CLSID_MEDIA_PLAYER, message, 0, 0);
        notify->Release();
    }
}

class VideoInputPage final : public QuickPage {
public:
    VideoInputPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_item(dynamic_cast<IVideoInputProperty*>(object))
    {
        if (!m_item) {
            Forget();
            return;
        }
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(quickid::kName);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        // This item has no file row, so its end masks start at 1 and 2 where Flash and media use 2
        // and 4.
        EndModeRow end{[i = m_item] { return i->GetEndMode(); },
                       [i = m_item](int m) { i->SetEndMode(m); },
                       EndInfoOf(m_item),
                       [i = m_item](int n) { i->SetEndInfo(n); },
                       1,
                       2,
                       L"IDS_DLG_VEDIOINPUT_END_TIME",
                       L"IDS_DLG_VEDIOINPUT_END_TIMES",
                       L"IDS_DLG_VEDIOINPUT_PLAY_TIME",
                       L"IDS_DLG_VEDIOINPUT_PLAY_COUNT",
                       L"IDS_DLG_VEDIOINPUT_END_MODE"};
        AddEndMode(end);
        std::vector<std::wstring> devices;
        // The devices are listed once, when the page is built; one connected later is not in the
        // list until a new page is made.
        m_item->GetDeviceList(devices);
        // The handler owns a copy of the list, as the local one is gone by the time a device is
        // picked. It indexes that copy directly, so the position must lie inside the list.
        AddList(quickid::kVideoDevice, L"IDS_DLG_VEDIOINPUT_VEDIO_DEVICE", devices, PositionOf(devices, m_item->GetDeviceName()),
                [this, devices](int position) {
                    // A null device name counts as empty, since a std::wstring cannot be compared
                    // with a null pointer.
                    if (devices[static_cast<size_t>(position)] == (m_item->GetDeviceName() ? m_item->GetDeviceName() : L""))
                        return;
                    m_item->SetDeviceName(devices[static_cast<size_t>(position)].c_str());
                    Announce(4);
                });
        // The port is stored by its text, not by its position. A stored name outside the three
        // gives -1 and is left as it is until a port is picked.
        AddList(quickid::kVideoPort, L"IDS_DLG_VEDIOINPUT_PORT", kPorts, PositionOf(kPorts, m_item->GetInputTypeName()),
                [this](int position) {
                    const std::wstring& port = kPorts[static_cast<size_t>(position)];
                    if (port == (m_item->GetInputTypeName() ? m_item->GetInputTypeName() : L""))
                        return;
                    m_item->SetInputTypeName(port.c_str());
                    Announce(0x10);
                });
        std::vector<std::wstring> channels;
        for (int channel = 1; channel <= 100; ++channel)
            channels.push_back(std::to_wstring(channel));
        const int channel = m_item->GetChannel();
        // Channels count from 1 and positions from 0: channel 5 is position 4, and the handler
        // adds the 1 back. A stored channel outside 1 to 100, such as 0, is passed as -1.
        AddList(quickid::kVideoChannel, L"IDS_DLG_VEDIOINPUT_CHANNEL", channels, channel >= 1 && channel <= 100 ? channel - 1 : -1,
                [this](int position) {
                    const auto chosen = static_cast<int16_t>(position + 1);
                    if (chosen == m_item->GetChannel())
                        return;
                    m_item->SetChannel(chosen);
                    Announce(0x20);
                });
        // Made before the check because the handler of the check uses it, but added to the page
        // afterwards, so that it stands below the check.
        m_configure = new QPushButton(QString::fromStdWString(Text(L"IDS_DLG_VEDIOINPUT_CONFIG")));
        m_configure->setAutoDefault(false);
        // A number serves as the flag: nonzero shows as checked, and a click stores exactly 1 or
        // 0. Switching off also asks the media player to stop its preview; switching on sends
        // nothing. The change is not announced.
        AddCheck(quickid::kAdvancedMode, L"IDS_DLG_VEDIOINPUT_ADVANCEMODE", m_item->GetCaptureValueN() != 0, [this](bool on) {
            m_item->SetCaptureValueN(on ? 1 : 0);
            m_configure->setEnabled(on);
            if (!on)
                SendToMediaPlayer(NOTIFY_MEDIA_STOP_PREVIEW);
        });
        AddRow(nullptr, m_configure, quickid::kConfigure);
        // The handler sets the button on a change, so the state at opening has to be set here.
        m_configure->setEnabled(m_item->GetCaptureValueN() != 0);
        connect(m_configure, &QPushButton::clicked, this, [this] {
            if (Live())
                SendToMediaPlayer(NOTIFY_MEDIA_CONFIGURE);
        });
    }

    bool CanPreview() const override { return true; }

private:
    IVideoInputProperty* m_item;
    QPushButton* m_configure = nullptr;
};

}  // namespace

std::unique_ptr<QuickPage> MakeFlashPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<FlashPage>(object, context);
}

std::unique_ptr<QuickPage> MakeMediaPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<MediaPage>(object, context);
}

// As with the other two, an object of the wrong kind yields a page without rows rather than null.
std::unique_ptr<QuickPage> MakeVideoInputPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<VideoInputPage>(object, context);
}

}  // namespace ebbrel
