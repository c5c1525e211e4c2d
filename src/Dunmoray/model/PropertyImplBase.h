#pragma once
// What every solution object shares: the status word (always 0), the name, the tree
// item id, the owner pointer and the selection mark, on top of its kind interface.
//
// A copy takes the name (and, in the concrete class, every data field); status, id,
// owner and selection mark start again at 0, null and false.
//
// A solution holds tens of thousands of these, all made by one load: they come from
// the small-object pool rather than the general heap.

#include "Dunmoray/model/PropertyListener.h"
#include "Dunmoray/model/PropertyName.h"
#include "common/property/IProperty.h"
#include "platform/Archive.h"
#include "platform/SmallObjectPool.h"

#include <exception>
#include <string>
#include <type_traits>

template <class Interface, int TypeCode>
class TPropertyImpl : public Interface, public platform::PooledObject {
public:
    int GetStatus() override { return m_status; }
    int Release() override { return 0; }
    // Every kind but the solution passes 20483 to the listener's OnPropertyChanged.
    int OnNotify(int msg, WPARAM /*wparam*/, LPARAM lparam) override
    {
        if (msg == NOTIFY_PROPERTY_CHANGED)
            return CPropertyListener::Changed(this, lparam);
        return 0;
    }

    int GetType() const override { return TypeCode; }
    const wchar_t* GetName() const override { return m_name.c_str(); }
    int SetName(const wchar_t* name) override
    {
        if (!name)
            return -1;
        m_name = name;
        return 0;
    }
    void SetId(int id) override { m_id = id; }
    void SetOwner(void* owner) override { m_owner = owner; }
    int GetId() const override { return m_id; }
    void* GetOwner() const override { return m_owner; }
    void SetSelected(bool selected) override { m_selected = selected; }
    bool IsSelected() const override { return m_selected; }

protected:
    TPropertyImpl() = default;
    TPropertyImpl(const TPropertyImpl& other) : Interface(), m_name(other.m_name) {}
    TPropertyImpl& operator=(const TPropertyImpl&) = delete;

    // Serialize for a kind with separate Store and Load steps: the step of the
    // archive's direction runs; a Load that answers void always succeeds.
    template <class Kind, class LoadResult>
    static bool StoreOrLoad(Kind& kind, platform::CArchive& archive,
                            void (Kind::*store)(platform::CArchive&) const,
                            LoadResult (Kind::*load)(platform::CArchive&))
    {
        if (archive.IsStoring()) {
            (kind.*store)(archive);
            return true;
        }
        if constexpr (std::is_void_v<LoadResult>) {
            (kind.*load)(archive);
            return true;
        } else {
            return (kind.*load)(archive);
        }
    }

    // The same for the kinds that catch every archive failure and answer false.
    template <class Kind, class LoadResult>
    static bool StoreOrLoadCatching(Kind& kind, platform::CArchive& archive,
                                    void (Kind::*store)(platform::CArchive&) const,
                                    LoadResult (Kind::*load)(platform::CArchive&))
    {
        try {
            return StoreOrLoad(kind, archive, store, load);
        } catch (const std::exception&) {
            return false;
        }
    }

    CPropertyName m_name;

private:
    int m_status = 0;
    int m_id = 0;
    void* m_owner = nullptr;
    bool m_selected = false;
};
