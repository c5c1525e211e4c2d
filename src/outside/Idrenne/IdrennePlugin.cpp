#include "outside/Idrenne/IdrennePlugin.h"

#include "outside/Idrenne/SettingPageCollector.h"
#include "outside/Idrenne/SettingsDialog.h"

namespace idrenne {

int IdrennePlugin::Release()
{
    delete this;
    return 0;
}

bool IdrennePlugin::QueryInterface(int iid, void** out)
{
    // The dialog serves no interfaces of its own.
    return AnswerQuery(iid, out);
}

int IdrennePlugin::RunModal()
{
    SettingsDialog dialog(CollectSettingPages(Host()));
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace idrenne
