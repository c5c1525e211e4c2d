#pragma once
// The now-playing banner of the status strip: the names of the items being played,
// joined by " -- " as far as they fit, scrolled up into the 26-pixel strip one pixel
// per step (a step is 20 ms), held, and scrolled out before the next names come. It
// runs on the window's thread from a timer while the editor plays; the names come
// from the editor's play list, each item once.

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ostrelle {

class CNowPlayingBanner {
public:
    struct PlayingItem {
        const void* identity;  // the item object: each is shown once per run
        std::wstring name;
    };
    using PlayList = std::function<std::vector<PlayingItem>()>;
    using Measure = std::function<int(const std::wstring&)>;

    static constexpr int kStripHeight = 26;
    static constexpr int kHoldSteps = 8;  // about 150 ms between passes

    CNowPlayingBanner(PlayList playList, Measure measure, int textHeight);

    void Start(int visibleWidth);
    void Stop();
    bool Running() const { return m_running; }
    // One step; true when what is shown changed.
    bool Step();

    const std::wstring& Text() const { return m_text; }
    int TextY() const { return m_y; }
    bool Showing() const { return m_showing; }

private:
    enum class Phase { Hold, ScrollOut, ScrollIn };
    void Fetch();
    int RestY() const { return (kStripHeight - m_textHeight) / 2; }

    PlayList m_playList;
    Measure m_measure;
    int m_textHeight;
    int m_visibleWidth = 0;
    bool m_running = false;
    Phase m_phase = Phase::Hold;
    int m_holdLeft = 0;
    std::set<const void*> m_seen;
    std::deque<std::wstring> m_waiting;
    std::wstring m_text;
    int m_y = kStripHeight;
    bool m_showing = false;
};

}  // namespace ostrelle
