#pragma once
// The Office document item. Defaults from section "office"; then the document kind
// given to the constructor: Word documents get a transparent background, Excel ones an
// opaque 0x003300 background, and both draw their text in font colour 255. Other
// kinds keep the settings' values. The editor sets the document type afterwards.
//
// 20484 goes to the listener's OnLineTextChanged and 20485 to its GetPlayerWindow.
// The sheet parameters are stored from version 1.4 on.

#include "Dunmoray/IOfficeProperty.h"
#include "Dunmoray/ItemEffects.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

struct OfficeSheetParams {
    int value1 = 0;
    bool flag1 = false;
    LOGFONTW font;
    int value2 = 255;
    int value3 = 0;
    bool flag2 = true;
    int value4 = 100;
    int value5 = 25;
};

class COfficePropertyImpl final : public TPropertyImpl<IOfficeProperty, PROPERTY_OFFICE> {
public:
    explicit COfficePropertyImpl(int documentKind);
    COfficePropertyImpl(const COfficePropertyImpl& other) = default;

    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // Catches every archive failure and answers false.
    bool Serialize(platform::CArchive& archive) override;

    void SetFilePath(const wchar_t* path) override { if (path) m_filePath = path; }
    const wchar_t* GetFilePath() const override { return m_filePath.c_str(); }
    void SetEndMode(int mode) override { m_endMode = mode; }
    int GetEndMode() const override { return m_endMode; }
    void SetEndInfo(int info) override { m_endInfo = info; }
    int* GetEndInfo(int* info) const override { if (info) *info = m_endInfo; return info; }
    void SetInEffect(int16_t effect) override { m_effects.inEffect = effect; }
    int16_t GetInEffect() const override { return m_effects.inEffect; }
    void SetInTime(int16_t time) override { m_effects.inTime = time; }
    int16_t GetInTime() const override { return m_effects.inTime; }
    void SetStayTime(int16_t time) override { m_effects.stayTime = time; }
    int16_t GetStayTime() const override { return m_effects.stayTime; }
    void SetOutEffectEnabled(bool enabled) override { m_effects.outEnabled = enabled; }
    bool GetOutEffectEnabled() const override { return m_effects.outEnabled; }
    void SetOutEffect(int16_t effect) override { m_effects.outEffect = effect; }
    int16_t GetOutEffect() const override { return m_effects.outEffect; }
    void SetOutTime(int16_t time) override { m_effects.outTime = time; }
    int16_t GetOutTime() const override { return m_effects.outTime; }
    void SetBkColor(int color) override { m_bkColor = color; }
    int GetBkColor() const override { return m_bkColor; }
    void SetUseFontColor(bool use) override { m_useFontColor = use; }
    bool GetUseFontColor() const override { return m_useFontColor; }
    void SetFontColor(int color) override { m_fontColor = color; }
    int GetFontColor() const override { return m_fontColor; }
    void SetBkTransparent(bool transparent) override { m_bkTransparent = transparent; }
    bool GetBkTransparent() const override { return m_bkTransparent; }
    int GetDocumentType() const override { return m_documentType; }
    int GetSheetValue1() const override { return m_sheet.value1; }
    void SetSheetValue1(int value) override { m_sheet.value1 = value; }
    bool GetSheetFlag1() const override { return m_sheet.flag1; }
    void SetSheetFlag1(bool flag) override { m_sheet.flag1 = flag; }
    const LOGFONTW* GetSheetFont() const override { return &m_sheet.font; }
    void SetSheetFont(const LOGFONTW* font) override { if (font) m_sheet.font = *font; }
    int GetSheetValue2() const override { return m_sheet.value2; }
    void SetSheetValue2(int value) override { m_sheet.value2 = value; }
    int GetSheetValue3() const override { return m_sheet.value3; }
    void SetSheetValue3(int value) override { m_sheet.value3 = value; }
    bool GetSheetFlag2() const override { return m_sheet.flag2; }
    void SetSheetFlag2(bool flag) override { m_sheet.flag2 = flag; }
    int GetSheetValue4() const override { return m_sheet.value4; }
    void SetSheetValue4(int value) override { m_sheet.value4 = value; }
    int GetSheetValue5() const override { return m_sheet.value5; }
    void SetSheetValue5(int value) override { m_sheet.value5 = value; }

    void SetDocumentType(int type) { m_documentType = type; }
    // A flag and a text kept and stored with the item; nothing here interprets them.
    bool GetSecondFlag() const { return m_secondFlag; }
    void SetSecondFlag(bool flag) { m_secondFlag = flag; }
    const std::wstring& GetSpareText() const { return m_spareText; }
    void SetSpareText(const std::wstring& text) { m_spareText = text; }

private:
    void Store(platform::CArchive& ar) const;
    void Load(platform::CArchive& ar);

    std::wstring m_filePath;
    int m_endMode = 0;
    int m_endInfo = 1;
    ItemEffects m_effects;
    int m_bkColor = 0;
    bool m_useFontColor = false;
    int m_fontColor = 0;
    bool m_bkTransparent = false;
    bool m_secondFlag = false;
    std::wstring m_spareText;
    int m_documentType = OFFICE_WORD;
    OfficeSheetParams m_sheet;
};
