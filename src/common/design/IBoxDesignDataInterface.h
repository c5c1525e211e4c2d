#pragma once
// The data object of one box driver file (.BDT), one per query of the box data
// plug-in; the caller releases it. Slots 5 to 42 are the getters of
// IBoxDesignDataListInterface (its slots 4 to 41) in the same order.

#include "common/design/DesignRecordsets.h"
#include "common/design/IDesignPlugin.h"

class IBoxDesignDataInterface : public IDesignPlugin {
public:
    virtual int32_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual int32_t GetParam3() = 0;
    virtual float GetParamValue() = 0;
    virtual const uint8_t* GetParamBlock() = 0;  // 8192 bytes
    virtual uint8_t* GetSDRAMTemplateData() = 0;  // copy
    virtual uint32_t GetSDRAMTemplateDataLen() = 0;
    virtual uint32_t* GetRegisterTable() = 0;  // copy, 1024 entries
    virtual uint16_t GetRegisterCount() = 0;
    virtual IBoxModuleByPointVerifyInterface* GetPointVerifyList() = 0;
    virtual const wchar_t* GetMCBName() = 0;
    virtual const char* GetTrailer() = 0;  // 64 bytes
    virtual int16_t GetMCBParam1() = 0;
    virtual int16_t GetMCBParam2() = 0;
    virtual int32_t GetMCBParam3() = 0;
    virtual int16_t GetMCBParam4() = 0;
    virtual uint16_t GetMCBSocketCount() = 0;
    virtual IMCBSocketDataInterface* GetMCBSocketData() = 0;
    virtual int Reserved23() = 0;
    virtual int16_t GetParam4() = 0;
    virtual int16_t GetParam5() = 0;
    virtual int16_t GetParam6() = 0;
    virtual int16_t GetParam7() = 0;
    virtual int16_t GetParam8() = 0;
    virtual const wchar_t* GetName() = 0;  // 24 characters with the terminator
    // Returned also when the box has no HUB board (its MoveFirst then says false).
    virtual IHUBListDataInterface* GetHUBList() = 0;
    virtual IModuleLayoutDataInterface* GetModuleLayoutList() = 0;
    virtual bool Reserved32() = 0;
    virtual int Reserved33(int value) = 0;
    virtual bool IsValue() = 0;
    virtual uint32_t GetValueOrBlock(uint8_t** out) = 0;
    virtual int32_t GetParam9() = 0;
    virtual int32_t GetParam10() = 0;
    virtual int32_t GetParam11() = 0;
    virtual int32_t GetParam12() = 0;
    virtual int32_t GetParam13() = 0;
    virtual int32_t GetParam14() = 0;
    virtual uint32_t GetExtraData(uint8_t** out) = 0;

protected:
    ~IBoxDesignDataInterface() = default;
};
