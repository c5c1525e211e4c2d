#pragma once
// The one snapshot mechanism of every design recordset: a recordset holds a shared,
// immutable list and its own cursor. Lists reached through a record (a box design's
// HUB boards, a HUB's modules, ...) share the ownership of the list they belong to,
// so a child recordset keeps the whole loaded tree alive without copying it, and
// releasing a parent never invalidates a child.

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace design {

template <typename T>
using SharedList = std::shared_ptr<const std::vector<T>>;

// A list that lives inside data owned by `owner` (aliasing shared pointer).
template <typename T, typename Owner>
SharedList<T> ShareList(const std::shared_ptr<Owner>& owner, const std::vector<T>& list)
{
    return SharedList<T>(owner, &list);
}

// A new one-record list holding a copy of `record` (blocks inside stay shared).
template <typename T>
SharedList<T> SingleRecordList(const T& record)
{
    return std::make_shared<const std::vector<T>>(1, record);
}

template <typename Interface, typename Record>
class CSnapshotRecordset : public Interface {
public:
    using RecordType = Record;

    explicit CSnapshotRecordset(SharedList<Record> list)
        : m_items(list ? std::span<const Record>(*list) : std::span<const Record>()),
          m_owner(std::move(list)),
          m_cursor(m_items.size())
    {
    }
    // The records `items`, kept alive by `owner`.
    CSnapshotRecordset(std::shared_ptr<const void> owner, std::span<const Record> items)
        : m_items(items), m_owner(std::move(owner)), m_cursor(m_items.size())
    {
    }
    virtual ~CSnapshotRecordset() = default;

    int GetStatus() override { return m_status; }
    int Release() override
    {
        delete this;
        return 0;
    }
    bool MoveFirst() override
    {
        if (m_items.empty())
            return false;
        m_cursor = 0;
        return true;
    }
    bool MoveNext() override
    {
        if (m_cursor >= m_items.size())
            return false;
        ++m_cursor;
        return m_cursor < m_items.size();
    }

protected:
    // The record under the cursor; a default record when the cursor stands on none,
    // so that a getter called out of turn reads zeros instead of foreign memory.
    const Record& Current() const
    {
        static const Record kNone{};
        return m_cursor < m_items.size() ? m_items[m_cursor] : kNone;
    }
    // A list inside the record under the cursor, sharing this snapshot's ownership.
    template <typename T>
    SharedList<T> Child(const std::vector<T>& list) const
    {
        return ShareList(m_owner, list);
    }
    // The record under the cursor as a pointer that shares this snapshot's ownership.
    std::shared_ptr<const Record> CurrentShared() const { return std::shared_ptr<const Record>(m_owner, &Current()); }
    void SetStatus(int status) { m_status = status; }

private:
    std::span<const Record> m_items;
    std::shared_ptr<const void> m_owner;  // keeps m_items alive
    size_t m_cursor;
    int m_status = 0;
};

// Creates a recordset over `list` with its cursor on the first record; null when the
// list is empty or the object cannot be allocated.
template <typename Impl>
Impl* MakeRecordset(SharedList<typename Impl::RecordType> list)
{
    if (!list || list->empty())
        return nullptr;
    Impl* recordset = new (std::nothrow) Impl(std::move(list));
    if (recordset == nullptr)
        return nullptr;
    if (!recordset->MoveFirst()) {
        recordset->Release();
        return nullptr;
    }
    return recordset;
}

// The same, but a recordset is returned also for an empty list (its MoveFirst then
// says false); null only when the object cannot be allocated.
template <typename Impl>
Impl* MakeRecordsetEvenWhenEmpty(SharedList<typename Impl::RecordType> list)
{
    Impl* recordset = new (std::nothrow) Impl(std::move(list));
    if (recordset != nullptr)
        recordset->MoveFirst();
    return recordset;
}

}  // namespace design
