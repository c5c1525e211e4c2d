/*
 * Forwards the larger getters of the current box design to BoxDesignAccess. Those that copy data
 * pass the current record by reference, while those that open a nested list pass it as a shared
 * pointer.
 */
#include "common/design/lib/CBoxDesignDataListImpl.h"

#include "common/design/lib/BoxDesignAccess.h"

namespace design {

uint8_t* CBoxDesignDataListImpl::GetSDRAMTemplateData() { return BoxDesignAccess::CopySDRAMTemplate(Current()); }

uint32_t* CBoxDesignDataListImpl::GetRegisterTable() { return BoxDesignAccess::CopyRegisterTable(Current()); }

IBoxModuleByPointVerifyInterface* CBoxDesignDataListImpl::GetPointVerifyList()
{
    return BoxDesignAccess::PointVerifyList(CurrentShared());
}

IMCBSocketDataInterface* CBoxDesignDataListImpl::GetMCBSocketData() { return BoxDesignAccess::SocketList(CurrentShared()); }

// False means a design without HUBs yields null instead of an empty recordset.
IHUBListDataInterface* CBoxDesignDataListImpl::GetHUBList() { return BoxDesignAccess::HUBList(CurrentShared(), false); }

IModuleLayoutDataInterface* CBoxDesignDataListImpl::GetModuleLayoutList()
{
    return BoxDesignAccess::ModuleLayoutList(CurrentShared());
}

uint32_t CBoxDesignDataListImpl::GetValueOrBlock(uint8_t** out) { return BoxDesignAccess::GetValueOrBlock(Current(), out); }

uint32_t CBoxDesignDataListImpl::GetExtraData(uint8_t** out) { return BoxDesignAccess::GetExtraData(Current(), out); }

}  // namespace design
