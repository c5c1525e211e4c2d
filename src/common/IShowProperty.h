#pragma once
// The property panel's interface (plug-in CLSID_PROPERTY_PANEL, interface id
// IID_SHOW_PROPERTY): it shows the rows of one solution object and refreshes them.
// The panel belongs to its plug-in: GetStatus and Release answer 0 and do nothing.
// Slot order is the contract.
//
// Row masks: every row of an object kind carries a single-bit row id; the Name row of
// every kind is 0x80000000. A mask is an OR of row ids; -1 stands for every row.

#include "common/AnnodelIds.h"
#include "common/PluginInterfaces.h"

class IProperty;

constexpr int32_t IID_SHOW_PROPERTY = static_cast<int32_t>(0xff523210u);
constexpr int PROPERTY_ROW_NAME = static_cast<int>(0x80000000u);
constexpr int PROPERTY_ROWS_ALL = -1;
// Sent to the editor plug-in when a panel dialog changed an item (both parameters 0).
constexpr int NOTIFY_PROPERTY_EDITED = 4106;

// The origin of a PropertyChangeInfo that reports an edit the panel has stored and
// that needs no consent (beside 0, an edit offered for consent): the editor counts
// the solution as changed.
constexpr int32_t PROPERTY_CHANGE_STORED = 2;

class IShowProperty : public IBaseInterface {
public:
    // Shows the object: an object of the kind already shown has its rows refreshed
    // (the rows in `mask` when it is the object shown), any other is built anew.
    // False for no object, an unknown kind or a kind the object does not serve.
    virtual bool ShowProperty(IProperty* object, int mask) = 0;
    // Makes `object` the current one without touching the rows (null: the next
    // ShowProperty builds from scratch). The editor calls it before every selection,
    // and with null before it deletes the object shown.
    virtual void SetCurrent(IProperty* object) = 0;
    // Refreshes the rows in `mask` when `object` is the one shown; false otherwise.
    virtual bool UpdateProperty(IProperty* object, int mask) = 0;

protected:
    ~IShowProperty() = default;
};
