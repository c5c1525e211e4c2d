#pragma once
// A sequence of five keys typed one after the other. The first key of the sequence
// always starts it again; a later key moves on only when it comes in its turn; any
// other key starts from nothing (a key of the sequence out of its turn changes
// nothing). The fifth key in its turn completes the sequence.

#include <array>

namespace vesperon {

class HiddenKeySequence {
public:
    using Keys = std::array<int, 5>;

    explicit HiddenKeySequence(const Keys& keys) : m_keys(keys) {}

    // True when `key` completed the sequence.
    bool Feed(int key);
    int State() const { return m_state; }

private:
    Keys m_keys;
    int m_state = 0;
};

}  // namespace vesperon
