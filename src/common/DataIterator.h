#pragma once
// The snapshot iterator handed between plug-ins: a copy of a vector of T, walked
// with MoveFirst/MoveNext and read with GetData. It belongs to its receiver, whose
// Release deletes it; create it with new (std::nothrow) or CDataIterator<T>::Create.

#include "common/PluginInterfaces.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

template <typename T>
class CDataIterator final : public IDataIteratorInterface<T> {
public:
    explicit CDataIterator(std::vector<T> items) : m_items(std::move(items)) {}

    // Null when allocation fails.
    static CDataIterator* Create(std::vector<T> items) { return new (std::nothrow) CDataIterator(std::move(items)); }

    int GetStatus() override { return 0; }
    int Release() override
    {
        delete this;
        return 0;
    }
    bool MoveFirst() override
    {
        m_position = 0;
        return !m_items.empty();
    }
    bool MoveNext() override
    {
        if (m_position < m_items.size())
            ++m_position;
        return m_position < m_items.size();
    }
    int GetCount() override { return static_cast<int>(m_items.size()); }
    // The element at the current position; a default T past the end.
    T GetData() override { return m_position < m_items.size() ? m_items[m_position] : T {}; }

private:
    ~CDataIterator() = default;

    std::vector<T> m_items;
    std::size_t m_position = 0;
};
