#include "Vesperon/model/HiddenKeySequence.h"

#include <algorithm>

namespace vesperon {

bool HiddenKeySequence::Feed(int key)
{
    if (key == m_keys[0]) {
        m_state = 1;
        return false;
    }
    const int last = static_cast<int>(m_keys.size()) - 1;
    if (m_state >= 1 && m_state <= last && key == m_keys[m_state]) {
        m_state = m_state == last ? 0 : m_state + 1;
        return m_state == 0;
    }
    // A key of the sequence out of its turn leaves the state; any other starts anew.
    if (std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end())
        m_state = 0;
    return false;
}

}  // namespace vesperon
