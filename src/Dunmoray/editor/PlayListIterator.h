#pragma once
// A snapshot of the items that play, with their item players, handed to a caller of
// the control interface, who releases it.

#include "common/ILayoutControlInterface.h"
#include "common/player/IVelmoraProgramWindowMgr.h"

#include <utility>
#include <vector>

class PlayListIterator final : public IPlayListIteratorInterface {
public:
    explicit PlayListIterator(std::vector<std::pair<IProperty*, HPROGRAM>> items) : m_items(std::move(items)) {}

    int GetStatus() override { return 0; }
    int Release() override
    {
        delete this;
        return 0;
    }
    bool MoveFirst() override
    {
        m_cursor = 0;
        return !m_items.empty();
    }
    // At the end the cursor stays on the last item.
    bool MoveNext() override
    {
        if (m_cursor + 1 >= m_items.size())
            return false;
        ++m_cursor;
        return true;
    }
    IProperty* GetCurrent() override { return m_cursor < m_items.size() ? m_items[m_cursor].first : nullptr; }
    bool IsItemPlaying(IProperty* item) override
    {
        for (const auto& [object, player] : m_items)
            if (object == item)
                return player && player->GetStatus() == 1;
        return false;
    }
    int GetCount() override { return static_cast<int>(m_items.size()); }

private:
    ~PlayListIterator() = default;

    std::vector<std::pair<IProperty*, HPROGRAM>> m_items;
    size_t m_cursor = 0;
};
