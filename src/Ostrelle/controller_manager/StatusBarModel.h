#pragma once
// What the status bar shows of the controller manager's status records, apart from
// its drawing: the frame's copy of the sending cards, the video-card text, the four
// counters (redrawn only when their text changes), the screen tab's state, and the
// passes of the now-playing banner.

#include "Ostrelle/controller_manager/ControllerPipeRecords.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ostrelle {

// Merges the record's used entries into `devices`: an identical entry is left
// alone, an entry with the same id is overwritten, a new one is appended. A record
// without connection empties the list.
void MergeDevices(std::vector<DeviceStatusEntry>& devices, const DeviceStatusRecord& record);

struct VideoCardTexts {
    std::wstring screenCountFormat;  // IDS_OSTREL_SCREENCOUNT, "%d %s"
    std::wstring connected;          // IDS_OSTREL_VIDEOCARD_CONNECTED ("DVI connected")
    std::wstring disconnected;       // IDS_OSTREL_VIDEOCARD_DISCONNECTED ("DVI unconnected")
};

struct VideoCardState {
    std::wstring text;
    bool dviConnected = false;
};

// With a connection and a signal on all three DVI values: the screen count and the
// "connected" text; otherwise the "not connected" text, which is also the text
// before the first record.
VideoCardState VideoCardFor(const DeviceStatusRecord& record, const VideoCardTexts& texts);
VideoCardState InitialVideoCard(const VideoCardTexts& texts);

enum class StatusCounter { Connected, Disconnected, Initializing, Senders, Count };

class CStatusCounters {
public:
    CStatusCounters();
    // Sets the four texts from the record; the counters whose text changed, in the
    // order connected, disconnected, initialising, senders.
    std::vector<StatusCounter> Update(const DeviceStatusRecord& record);
    const std::wstring& Text(StatusCounter counter) const { return m_texts[static_cast<size_t>(counter)]; }

private:
    std::wstring m_texts[static_cast<size_t>(StatusCounter::Count)];
};

// How far into its circle a counter's text starts: 10 for one character, 7 for two, 5 otherwise.
int CounterTextOffset(const std::wstring& text);

// The screen tab's state while the editor does not play: a connected record turns a
// state of 0 into 3 (screen on) or 1, a record without connection turns any other
// state back to 0. The state itself otherwise.
int ScreenTabStateFor(int current, bool connected, bool screenOn);

// One pass of the banner: the names of the first items joined by " -- " while the
// text fits `visibleWidth`; the names used leave the queue, the one that does not fit
// stays for the next pass. A first name wider than the width gives an empty text
// and stays.
std::wstring TakeBannerText(std::deque<std::wstring>& names, int visibleWidth,
                            const std::function<int(const std::wstring&)>& measure);

}  // namespace ostrelle
