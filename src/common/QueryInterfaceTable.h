#pragma once
// The one way a plug-in answers QueryInterface: a table of the interface ids it
// serves, each with the way to reach the object behind it.
//
//     bool QueryInterface(int iid, void** out) override
//     {
//         return AnswerQuery(iid, out,
//                            ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return Sink(); }),
//                            ServeInterface<ISettingBase>(IID_SETTING_BASE, [this] { return EnsureObject(m_page); }));
//     }
//
// The rule every plug-in follows: *out is null after any query that answers false
// (an unserved id, an object that could not be made); after true it holds the
// served interface part as IBaseInterface, the only form handed between modules.

#include "common/PluginInterfaces.h"

#include <map>
#include <memory>
#include <new>
#include <utility>

// One row of the table: `get` returns the object serving `Interface` (anything
// converting to Interface*), or null when it cannot be made.
template <typename Interface, typename Getter>
struct ServedInterface {
    int iid;
    Getter get;

    IBaseInterface* Reach() const
    {
        Interface* part = get();
        return static_cast<IBaseInterface*>(part);
    }
};

template <typename Interface, typename Getter>
ServedInterface<Interface, Getter> ServeInterface(int iid, Getter get)
{
    return ServedInterface<Interface, Getter>{iid, std::move(get)};
}

// Answers a query from the table rows. Running out of memory while an object is
// made answers false like any other object that cannot be made.
template <typename... Rows>
bool AnswerQuery([[maybe_unused]] int iid, void** out, const Rows&... rows)
{
    if (!out)
        return false;
    *out = nullptr;
    IBaseInterface* served = nullptr;
    bool matched = false;
    try {
        ((!matched && rows.iid == iid ? (matched = true, served = rows.Reach(), 0) : 0), ...);
    } catch (const std::bad_alloc&) {
        served = nullptr;
    }
    *out = served;
    return served != nullptr;
}

// The same rule for a table filled at run time with objects already made.
inline bool AnswerQueryFrom(const std::map<int, IBaseInterface*>& table, int iid, void** out)
{
    if (!out)
        return false;
    const auto row = table.find(iid);
    *out = row == table.end() ? nullptr : row->second;
    return *out != nullptr;
}

// The object of `slot`, made on the first request and kept for later ones.
template <typename Object, typename... Args>
Object* EnsureObject(std::unique_ptr<Object>& slot, Args&&... args)
{
    if (!slot)
        slot = std::make_unique<Object>(std::forward<Args>(args)...);
    return slot.get();
}

// A row handing out a new `Object` on every query; the caller releases it.
template <typename Interface, typename Object>
auto ServeNew(int iid)
{
    return ServeInterface<Interface>(iid, [] { return new (std::nothrow) Object(); });
}
