/*
 * Gives the skin tests repeatable answers: text sizes from a table or a fixed formula, panel
 * states from a map, button texts from a small English table. It also builds a complete skin by
 * running the Create functions in one set order.
 */
#include "SkinTestSupport.h"

#include "Ostrelle/skin/CaptionSkin.h"
#include "Ostrelle/skin/ToolBandSkin.h"

using namespace ostrelle;

QSizeF FixedMeasurer::Measure(const QString& text, const QFont&) const
{
    const auto found = widths.find(text);
    // With no entry in widths, "Explorer" is 8 x 6 = 48 wide. An empty text is 0 high even when
    // widths gives it a width.
    return {found != widths.end() ? found->second : 6.0 * text.size(), text.isEmpty() ? 0.0 : 13.0};
}

std::optional<bool> FakeSkinHost::IsPanelShown(int tabId)
{
    const auto found = panels.find(tabId);
    if (found == panels.end())
        return std::nullopt;
    return found->second;
}

std::optional<bool> FakeSkinHost::TogglePanel(int tabId)
{
    const auto found = panels.find(tabId);
    // A refused toggle leaves the stored state as it was.
    if (found == panels.end() || !toggleAvailable)
        return std::nullopt;
    found->second = !found->second;
    return found->second;
}

std::wstring FakeSkinHost::Text(const wchar_t* key)
{
    static const std::map<std::wstring, std::wstring> kEnglish = {
        {L"IDS_OSTREL_CONNECTEDCARD_NUMBER", L"%s receiver card connected"},
        {L"IDS_OSTREL_BTN_ENABLESOUND", L"Unmute"},
        {L"IDS_OSTREL_BTN_CLIENTSOUND", L"mute"},
        {L"IDS_OSTREL_BTN_CLOSE", L"close"},
    };
    const auto found = kEnglish.find(key);
    // An unlisted key comes back as its own text.
    return found != kEnglish.end() ? found->second : std::wstring(key);
}

void BuildTestSkin(FrameSkin& skin, const ITextMeasurer& measurer, int clientWidth, int screenWidth)
{
    // Set before the first Create call runs.
    skin.screenWidth = screenWidth;
    CreateCaptionBandImage(skin);
    CreateToolBandImage(skin);
    CreateCaptionButtons(skin);
    CreateNavigationButtons(skin);
    CreateTabButtons(skin, measurer, clientWidth, {L"Explorer", L"Property", L"On/Off(Screen)"});
    CreateControlBarImage(skin);
    CreateControlBarElements(skin);
}
