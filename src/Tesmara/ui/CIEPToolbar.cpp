/*
 * Adapts the shared image-button toolbar for the layout page: wide strings become QStrings before
 * they reach the base class, and clicks run through a command table. AddLayoutPageButtons
 * registers the buttons, which CreateButtons then makes and shows.
 */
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
    // Both pointers are tested first because QString::fromWCharArray measures the string it is
    // given and cannot take null.
    return ImageButtonToolbar::AddButton(commandId, QString::fromWCharArray(imageFile ? imageFile : L""),
                                         tooltip ? QString::fromWCharArray(tooltip) : QString(), enabled, visible);
}

int CIEPToolbar::CreateButtons(int showCommand)
{
    // Read before setVisible changes it, so showing a hidden strip returns 0.
    const bool was = isVisible();
    if (showCommand == kShow)
        ImageButtonToolbar::CreateButtons();
    setVisible(showCommand == kShow);
    return was ? 1 : 0;
}

void CIEPToolbar::AddLayoutPageButtons(const void* page, const CommandTable& commands)
{
    AddButtonGroup(page, [&commands](int id) { return commands.Run(id); });
    for (const CommandTable::Command& command : commands.Commands())
        ImageButtonToolbar::AddButton(command.id, QString::fromLatin1(command.image),
                                      LoadModuleDesignText(command.text), true, true);
}

}  // namespace tesmara
