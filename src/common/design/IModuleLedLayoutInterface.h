#pragma once
// The data object of one LED module driver file (.MDR), one per query of the module
// data plug-in; the caller releases it. Every getter from GetSpecification on answers
// 0 or null while the status is not 0.

#include "common/design/DesignRecordsets.h"
#include "common/design/IDesignPlugin.h"

class IModuleLedLayoutInterface : public IDesignPlugin {
public:
    virtual const wchar_t* GetSpecification() = 0;
    virtual uint16_t GetWidthPoints() = 0;
    virtual uint16_t GetHeightPoints() = 0;
    virtual const uint8_t* GetSocketCodes() = 0;  // held by the object
    virtual uint16_t GetSocketPinCount() = 0;
    virtual uint32_t GetSocketChecksum() = 0;
    virtual uint32_t GetDriverChipPolarity() = 0;
    virtual uint32_t GetScanChipPolarity() = 0;
    virtual uint16_t GetColorType() = 0;
    virtual uint32_t GetDriverChipType() = 0;
    virtual const wchar_t* GetDriverChipName() = 0;
    virtual uint32_t GetScanChipType() = 0;
    virtual const wchar_t* GetScanChipName() = 0;
    virtual uint16_t GetExecPointGroupCount() = 0;
    virtual uint16_t* GetExecPointGroupValues() = 0;  // copy, one per group
    virtual uint8_t GetPixelDecompose1() = 0;
    virtual uint8_t GetPixelDecompose2() = 0;
    virtual uint8_t GetPixelDecompose3() = 0;
    virtual int32_t GetBackgroundX1() = 0;
    virtual int32_t GetBackgroundY1() = 0;
    virtual int32_t GetBackgroundX2() = 0;
    virtual int32_t GetBackgroundY2() = 0;
    // Writes the module's socket as a socket file; 0 done, -1 not created, the status
    // while it is not 0.
    virtual int ExportSocketFile(const wchar_t* path) = 0;
    // Writes the background picture to `pathPrefix` plus the picture's extension and
    // returns the full path (valid until the next call on this object), or null.
    virtual const wchar_t* SaveBackgroundPicture(const wchar_t* pathPrefix) = 0;
    virtual const char* GetTrailer() = 0;  // 64 bytes
    // Owned by the module object: their Release does nothing.
    virtual IExecPointDataRecordset* GetExecPointData() = 0;
    virtual ILayoutDataRecordset* GetLayoutData() = 0;
    // New recordsets that the caller releases.
    virtual IBitmapDataRecordset* GetBitmapList() = 0;
    virtual IBitmapDataRecordset* GetBitmap() = 0;
    virtual IBitmapDataRecordset* GetBackgroundBitmap() = 0;

protected:
    ~IModuleLedLayoutInterface() = default;
};
