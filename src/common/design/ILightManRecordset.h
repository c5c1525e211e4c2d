#pragma once
// The lamp library as a recordset (lamps in file order).

#include "common/PluginInterfaces.h"

#include <cstdint>

class ILightManRecordset : public IObjectIteratorInterface {
public:
    virtual const wchar_t* GetName() = 0;           // null without a current record
    virtual int32_t GetXLen() = 0;                  // 0 without a current record
    virtual int32_t GetYLen() = 0;                  // 0 without a current record
    virtual int32_t GetRGBType() = 0;               // 0 without a current record
    virtual int32_t GetControlAttribute() = 0;      // -1 without a current record
    virtual const wchar_t* GetComment() = 0;        // null without a current record

protected:
    ~ILightManRecordset() = default;
};
