#pragma once
// The Office document item. Defaults from section "office"; then the document kind
// given to the constructor: Word documents get a transparent background, Excel ones an
// opaque 0x003300 background, and both draw their text in font colour 255. Other
// kinds keep the settings' values. The editor sets the document type afterwards.
//
// 20484 goes to the listener's OnLineTextChanged and 20485 to its GetPlayerWindow.
// The sheet parameters are stored from version 1.4 on.

#include "Dunmoray/model/EffectItemImpl.h"
#include "common/property/IOfficeProperty.h"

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

class COfficePropertyImpl final : public TEffectItemImpl<IOfficeProperty, PROPERTY_OFFICE> {
public:
    explicit COfficePropertyImpl(int documentKind);
    COfficePropertyImpl(const COfficePropertyImpl& other) = default;

    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // Catches every archive failure and answers false.
    bool Serialize(platform::CArchive& archive) override;

    void SetUseFontColor(bool use) override { m_useFontColor = use; }
    bool GetUseFontColor() const override { return m_useFontColor; }
    void SetFontColor(int color) override { m_fontColor = color; }
    int GetFontColor() const override { return m_fontColor; }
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

    bool m_useFontColor = false;
    int m_fontColor = 0;
    bool m_secondFlag = false;
    std::wstring m_spareText;
    int m_documentType = OFFICE_WORD;
    OfficeSheetParams m_sheet;
};
