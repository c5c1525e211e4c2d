#include "Tesmara/ui/CIEPToolbar.h"

#include "Tesmara/ui/ModuleServices.h"

namespace tesmara {
namespace {

ImageButtonToolbar::Config WalkPointConfig()
{
    ImageButtonToolbar::Config c;
    c.commandBase = 65536;
    c.firstX = 15;
    c.layoutCurrentGroup = true;
    c.focusMainWindow = true;
    return c;
}

}  // namespace

CIEPToolbar::CIEPToolbar(QWidget* parent) : ImageButtonToolbar(PluginFolder(), WalkPointConfig(), parent) {}

bool CIEPToolbar::AddButton(int commandId, const wchar_t* imageFile, const wchar_t* tooltip, bool enabled, bool visible)
{
    return ImageButtonToolbar::AddButton(commandId, QString::fromWCharArray(imageFile ? imageFile : L""),
                                         tooltip ? QString::fromWCharArray(tooltip) : QString(), enabled, visible);
}

int CIEPToolbar::CreateButtons(int showCommand)
{
    const bool was = isVisible();
    if (showCommand == kShow)
        ImageButtonToolbar::CreateButtons();
    setVisible(showCommand == kShow);
    return was ? 1 : 0;
}

void CIEPToolbar::AddLayoutPageButtons(const void* page, CommandHandler handler)
{
    AddButtonGroup(page, std::move(handler));
    const struct {
        int id;
        const wchar_t* image;
        const wchar_t* tooltip;
    } buttons[] = {
        {kMagnify, L"toolbaricon_magnify.png", L"IDS_MODULE_STEP5DLG_LAYOUT_ZOONOUT"},
        {kReduce, L"toolbaricon_zoolout.png", L"IDS_MODULE_STEP5DLG_LAYOUT_ZOONIN"},
        {kRepeat, L"toolbaricon_repeat.png", L"IDS_MODULE_STEP5DLG_LAYOUT_REPEAT"},
        {kFinish, L"toolbaricon_finish.png", L"IDS_MODULE_STEP5DLG_LAYOUT_FINISH"},
        {kOptions, L"toolbaricon_option.png", L"IDS_MODULE_STEP5DLG_LAYOUT_OPATION"},
        {kVirtualPoints, L"toolbaricon_ivp.png", L"IDS_MODULE_LAYOUT_VIRTUAL"},
    };
    for (const auto& b : buttons)
        ImageButtonToolbar::AddButton(b.id, QString::fromWCharArray(b.image), LoadModuleDesignText(b.tooltip), true,
                                      true);
}

}  // namespace tesmara
