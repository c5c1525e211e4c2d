#pragma once
// A Word, Excel or PowerPoint document item (type 6).
//
// The property panel and the quick settings name some operations differently; they
// map onto the stored fields as follows (no field of its own in the file):
//   GetDisplayMode / SetDisplayMode (0 centred, 1 tiled, 2 stretched, 3 keep ratio)
//       -> the first sheet value (GetSheetValue1 / SetSheetValue1);
//   GetOfficeKind / GetOfficeType -> GetDocumentType;
//   GetReverseBk / SetReverseBk   -> GetUseFontColor / SetUseFontColor.

#include "common/property/IProperty.h"
#include "platform/WinRecords.h"

#include <cstdint>

enum OfficeDocumentType : int { OFFICE_WORD = 0, OFFICE_EXCEL = 1, OFFICE_POWERPOINT = 2 };

class IOfficeProperty : public IProperty {
public:
    virtual void SetFilePath(const wchar_t* path) = 0;
    virtual const wchar_t* GetFilePath() const = 0;
    virtual void SetEndMode(int mode) = 0;
    virtual int GetEndMode() const = 0;
    virtual void SetEndInfo(int info) = 0;
    virtual int* GetEndInfo(int* info) const = 0;
    virtual void SetInEffect(int16_t effect) = 0;
    virtual int16_t GetInEffect() const = 0;
    virtual void SetInTime(int16_t time) = 0;
    virtual int16_t GetInTime() const = 0;
    virtual void SetStayTime(int16_t time) = 0;
    virtual int16_t GetStayTime() const = 0;
    virtual void SetOutEffectEnabled(bool enabled) = 0;
    virtual bool GetOutEffectEnabled() const = 0;
    virtual void SetOutEffect(int16_t effect) = 0;
    virtual int16_t GetOutEffect() const = 0;
    virtual void SetOutTime(int16_t time) = 0;
    virtual int16_t GetOutTime() const = 0;
    virtual void SetBkColor(int color) = 0;
    virtual int GetBkColor() const = 0;
    virtual void SetUseFontColor(bool use) = 0;
    virtual bool GetUseFontColor() const = 0;
    virtual void SetFontColor(int color) = 0;
    virtual int GetFontColor() const = 0;
    virtual void SetBkTransparent(bool transparent) = 0;
    virtual bool GetBkTransparent() const = 0;
    // 0 Word, 1 Excel, 2 PowerPoint.
    virtual int GetDocumentType() const = 0;
    // The sheet parameters of Excel documents; the picture renderer builds the names
    // of the converted page images from them.
    virtual int GetSheetValue1() const = 0;
    virtual void SetSheetValue1(int value) = 0;
    virtual bool GetSheetFlag1() const = 0;
    virtual void SetSheetFlag1(bool flag) = 0;
    virtual const LOGFONTW* GetSheetFont() const = 0;
    virtual void SetSheetFont(const LOGFONTW* font) = 0;
    virtual int GetSheetValue2() const = 0;
    virtual void SetSheetValue2(int value) = 0;
    virtual int GetSheetValue3() const = 0;
    virtual void SetSheetValue3(int value) = 0;
    virtual bool GetSheetFlag2() const = 0;
    virtual void SetSheetFlag2(bool flag) = 0;
    virtual int GetSheetValue4() const = 0;
    virtual void SetSheetValue4(int value) = 0;
    virtual int GetSheetValue5() const = 0;
    virtual void SetSheetValue5(int value) = 0;

    int GetDisplayMode() const { return GetSheetValue1(); }
    void SetDisplayMode(int mode) { SetSheetValue1(mode); }
    int GetOfficeKind() const { return GetDocumentType(); }
};
