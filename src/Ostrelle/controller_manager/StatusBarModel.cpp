#include "Ostrelle/controller_manager/StatusBarModel.h"

#include "platform/WideFormat.h"

#include <algorithm>

namespace ostrelle {

void MergeDevices(std::vector<DeviceStatusEntry>& devices, const DeviceStatusRecord& record)
{
    if (!record.connected && !devices.empty()) {
        devices.clear();
        return;
    }
    for (size_t i = 0; i < record.UsedDevices(); ++i) {
        const DeviceStatusEntry& entry = record.devices[i];
        if (std::find(devices.begin(), devices.end(), entry) != devices.end())
            continue;
        auto same = std::find_if(devices.begin(), devices.end(),
                                 [&](const DeviceStatusEntry& known) { return known.id == entry.id; });
        if (same != devices.end())
            *same = entry;
        else
            devices.push_back(entry);
    }
}

VideoCardState VideoCardFor(const DeviceStatusRecord& record, const VideoCardTexts& texts)
{
    if (record.connected && record.DviSignal()) {
        std::wstring text = platform::FormatWide(texts.screenCountFormat.c_str(), static_cast<int>(record.screenCount),
                                                 texts.connected.c_str());
        if (text.size() > 259)
            text.resize(259);
        return {text, true};
    }
    return InitialVideoCard(texts);
}

VideoCardState InitialVideoCard(const VideoCardTexts& texts)
{
    return {texts.disconnected, false};
}

CStatusCounters::CStatusCounters()
{
    for (std::wstring& text : m_texts)
        text = L"0";
}

std::vector<StatusCounter> CStatusCounters::Update(const DeviceStatusRecord& record)
{
    const std::pair<StatusCounter, int> values[] = {
        {StatusCounter::Connected, record.receiversConnected},
        {StatusCounter::Disconnected, record.receiversDisconnected},
        {StatusCounter::Initializing, record.receiversInitializing},
        {StatusCounter::Senders, record.deviceCount},
    };
    std::vector<StatusCounter> changed;
    for (const auto& [counter, value] : values) {
        std::wstring text = std::to_wstring(value);
        std::wstring& current = m_texts[static_cast<size_t>(counter)];
        if (text != current) {
            current = std::move(text);
            changed.push_back(counter);
        }
    }
    return changed;
}

int CounterTextOffset(const std::wstring& text)
{
    if (text.size() == 1)
        return 10;
    if (text.size() == 2)
        return 7;
    return 5;
}

int ScreenTabStateFor(int current, bool connected, bool screenOn)
{
    if (connected && current == 0)
        return screenOn ? 3 : 1;
    if (!connected && current != 0)
        return 0;
    return current;
}

std::wstring TakeBannerText(std::deque<std::wstring>& names, int visibleWidth,
                            const std::function<int(const std::wstring&)>& measure)
{
    std::wstring text;
    while (!names.empty()) {
        const std::wstring candidate = text.empty() ? names.front() : text + L" -- " + names.front();
        if (measure(candidate) > visibleWidth)
            break;
        text = candidate;
        names.pop_front();
    }
    return text;
}

}  // namespace ostrelle
