/*
 * Serves the getters that two box design classes share, in two groups. The first copies data out
 * of the record into new arrays; the second wraps one of the record's nested lists in a recordset.
 * The list getters take the shared pointer instead of a plain reference, because ShareList needs
 * the owner along with the list it hands on.
 */
#include "common/design/lib/BoxDesignAccess.h"

#include "common/design/lib/ArrayCopies.h"
#include "common/design/lib/CBoxModuleByPointVerifyImpl.h"
#include "common/design/lib/CHUBListDataImpl.h"
#include "common/design/lib/CMCBSocketDataImpl.h"
#include "common/design/lib/CModuleLayoutDataListImpl.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace design {

uint8_t* BoxDesignAccess::CopySDRAMTemplate(const BoxDesignRecord& box) { return CopyBlock(box.pSDRAMTemplateData); }

uint32_t* BoxDesignAccess::CopyRegisterTable(const BoxDesignRecord& box)
{
    // The table's own size sets the allocation, not usRegisterCount. Nothrow new turns a memory
    // shortage into a null result.
    uint32_t* table = new (std::nothrow) uint32_t[box.ulRegisterTable.size()];
    if (table != nullptr)
        std::copy(box.ulRegisterTable.begin(), box.ulRegisterTable.end(), table);
    return table;
}

uint32_t BoxDesignAccess::GetValueOrBlock(const BoxDesignRecord& box, uint8_t** out)
{
    if (out == nullptr)
        return 0;
    *out = nullptr;
    // A value also comes back as a new byte array, in host byte order: 0x00FF8040 gives 40 80 FF
    // 00 on a little-endian machine. A four-byte block returns 4 as well, so only bIsValue tells
    // the two apart.
    if (box.bIsValue) {
        uint8_t* value = new (std::nothrow) uint8_t[sizeof(box.ulValue)];
        if (value == nullptr)
            return 0;
        std::memcpy(value, &box.ulValue, sizeof(box.ulValue));
        *out = value;
        return sizeof(box.ulValue);
    }
    if (!box.pBlockData)
        return 0;
    *out = CopyBlock(box.pBlockData);
    // A failed copy reports 0, so a null pointer never comes with a length.
    return *out != nullptr ? BlockLength(box.pBlockData) : 0;
}

uint32_t BoxDesignAccess::GetExtraData(const BoxDesignRecord& box, uint8_t** out)
{
    if (out == nullptr)
        return 0;
    *out = box.pExtraData ? CopyBlock(box.pExtraData) : CopyBytes(nullptr, 0);
    return *out != nullptr ? BlockLength(box.pExtraData) : 0;
}

IBoxModuleByPointVerifyInterface* BoxDesignAccess::PointVerifyList(const BoxDesignRef& box)
{
    return MakeRecordset<CBoxModuleByPointVerifyImpl>(ShareList(box, box->lstPointVerify));
}

IMCBSocketDataInterface* BoxDesignAccess::SocketList(const BoxDesignRef& box)
{
    return MakeRecordset<CMCBSocketDataImpl>(ShareList(box, box->mcb.lstSockets));
}

IHUBListDataInterface* BoxDesignAccess::HUBList(const BoxDesignRef& box, bool evenWhenEmpty)
{
    auto list = ShareList(box, box->lstHUBs);
    return evenWhenEmpty ? MakeRecordsetEvenWhenEmpty<CHUBListDataImpl>(std::move(list))
                         : MakeRecordset<CHUBListDataImpl>(std::move(list));
}

IModuleLayoutDataInterface* BoxDesignAccess::ModuleLayoutList(const BoxDesignRef& box)
{
    return MakeRecordset<CModuleLayoutDataListImpl>(ShareList(box, box->lstModuleLayouts));
}

}  // namespace design
