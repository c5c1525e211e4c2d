#pragma once
// The editor's two selection histories, oldest entry first, and the flag raised
// while a history step selects an object (so that the selection is not recorded
// again). An object may appear more than once; a deleted object never stays.

#include <algorithm>
#include <vector>

class IProperty;

struct SelectionHistoryLists {
    std::vector<IProperty*> back;
    std::vector<IProperty*> forward;
    bool navigating = false;

    // Removes every occurrence of the object from both lists.
    void Remove(const IProperty* object)
    {
        std::erase(back, object);
        std::erase(forward, object);
    }
    void Clear()
    {
        back.clear();
        forward.clear();
    }
};
