#pragma once
// The countdown item. Its arrival time starts at today's month and day two years
// ahead, at midnight; a countdown made on 29 February starts at 28 February. The
// record holds its texts as long texts and does not depend on the file version.

#include "Dunmoray/model/PropertyImplBase.h"
#include "common/property/ICalTimeProperty.h"

#include <string>

class CCalTimePropertyImpl final : public TPropertyImpl<ICalTimeProperty, PROPERTY_CAL_TIME> {
public:
    CCalTimePropertyImpl();
    CCalTimePropertyImpl(const CCalTimePropertyImpl& other) = default;

    // Catches every archive failure and answers false.
    bool Serialize(platform::CArchive& archive) override;

    int GetBkColor() const override { return m_bkColor; }
    void SetBkColor(int color) override { m_bkColor = color; }
    bool GetEnableBkImage() const override { return m_bkImageEnabled; }
    void SetEnableBkImage(bool enable) override { m_bkImageEnabled = enable; }
    const wchar_t* GetBkImage() const override { return m_bkImage.c_str(); }
    void SetBkImage(const wchar_t* path) override { if (path) m_bkImage = path; }
    bool GetTransparent() const override { return m_transparent; }
    void SetTransparent(bool transparent) override { m_transparent = transparent; }
    SYSTEMTIME* GetArriveTime() override { return &m_arrival; }
    void SetArriveTime(const SYSTEMTIME* time) override { if (time) m_arrival = *time; }
    const wchar_t* GetShowText() const override { return m_showText.c_str(); }
    void SetShowText(const wchar_t* text) override { if (text) m_showText = text; }
    bool GetShowDay() const override { return m_showDay; }
    void SetShowDay(bool show) override { m_showDay = show; }
    bool GetShowHour() const override { return m_showHour; }
    void SetShowHour(bool show) override { m_showHour = show; }
    bool GetShowMinute() const override { return m_showMinute; }
    void SetShowMinute(bool show) override { m_showMinute = show; }
    bool GetShowSecond() const override { return m_showSecond; }
    void SetShowSecond(bool show) override { m_showSecond = show; }
    bool GetExtraUnit() const override { return m_extraUnit; }
    void SetExtraUnit(bool flag) override { m_extraUnit = flag; }
    bool GetSingleLine() const override { return m_singleLine; }
    void SetSingleLine(bool single) override { m_singleLine = single; }
    const LOGFONTW* GetFont() const override { return &m_font; }
    void SetFont(const LOGFONTW* font) override { if (font) m_font = *font; }
    int GetTextColor() const override { return m_textColor; }
    void SetTextColor(int color) override { m_textColor = color; }

    // The default arrival for a countdown made on the given local date.
    static SYSTEMTIME DefaultArrival(int year, int month, int day);

private:
    void Store(platform::CArchive& ar) const;
    void Load(platform::CArchive& ar);

    int m_bkColor = 0;
    bool m_bkImageEnabled = false;
    std::wstring m_bkImage;
    bool m_transparent = false;
    SYSTEMTIME m_arrival;
    std::wstring m_showText;
    bool m_singleLine = false;
    bool m_showDay = true;
    bool m_showHour = true;
    bool m_showMinute = true;
    bool m_showSecond = true;
    bool m_extraUnit = false;
    LOGFONTW m_font;
    // Red, as the single-line text's, so that a new countdown shows on its black ground.
    int m_textColor = 0x0000FF;
};
