#pragma once
// The office-to-image service (plug-in "8A6644A9-01A1-4f3d-B58E-448DD457293B",
// interface IID_OFFICE_TO_IMAGE): converts a Word or Excel document into an image
// package of page images. The plug-in owns the service: Release does nothing.

#include "common/PluginInterfaces.h"

class IProperty;

constexpr const char* CLSID_OFFICE_TO_IMAGE = "8A6644A9-01A1-4f3d-B58E-448DD457293B";
constexpr int32_t IID_OFFICE_TO_IMAGE = 0x1fff;

class IOfficeToImageInterface : public INotifySink {
public:
    // kind 0 Word, 1 Excel; format 0 PNG, 1 JPEG, 2 BMP. 0 on success, -1 on failure.
    virtual int Convert(const wchar_t* sourcePath, const wchar_t* packagePath, int kind, int format, int width,
                        int height, int tableColor, bool recolor, int color) = 0;
    virtual int OpenForEditing(IProperty* officeItem, bool adaptPage) = 0;

protected:
    ~IOfficeToImageInterface() = default;
};
