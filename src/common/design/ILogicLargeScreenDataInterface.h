#pragma once
// The reader of a large-screen file (.LDT), one per query of the large-screen data
// plug-in; the caller releases it.

#include "common/design/DesignRecordsets.h"
#include "common/design/IDesignPlugin.h"

class ILogicLargeScreenDataInterface : public IDesignPlugin {
public:
    // The three version numbers; the status instead while it is not 0.
    virtual int32_t GetMajorVersion() = 0;
    virtual int32_t GetMinorVersion() = 0;
    virtual int32_t GetBuildVersion() = 0;
    virtual const wchar_t* GetName() = 0;  // null while the status is not 0
    virtual int32_t GetScreenWidth() = 0;
    virtual int32_t GetScreenHeight() = 0;
    virtual const char* GetTrailer() = 0;  // 64 bytes
    virtual const wchar_t* GetMCBName() = 0;
    virtual int16_t GetMCBParam1() = 0;
    virtual int16_t GetMCBParam2() = 0;
    virtual int32_t GetMCBParam3() = 0;
    virtual int16_t GetMCBParam4() = 0;
    virtual uint16_t GetMCBSocketCount() = 0;
    virtual IMCBSocketDataInterface* GetMCBSocketData() = 0;
    virtual ILogicLargeScreenBoxDataListInterface* GetBoxDataList() = 0;
    virtual ILogicLargeScreenLineListInterface* GetLineList() = 0;
    virtual IBoxDesignDataListInterface* GetBoxDesignDataList() = 0;

protected:
    ~ILogicLargeScreenDataInterface() = default;
};
