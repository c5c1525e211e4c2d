/*
 * Decides whether a protected setting needs a password and, if so, runs the password dialog. Pass
 * ties the parts together: Applies checks the need, PasswordFile and LegacyKey supply what loading
 * takes, and the caller's function shows the dialog.
 */
#include "Ostrelle/settings/SettingsGate.h"

#include "Ostrelle/settings/PasswordDialog.h"
#include "platform/UserFiles.h"

namespace ostrelle {

CSettingsGate::CSettingsGate(QString programFolder, RunInfoFile runInfo)
    : m_programFolder(std::move(programFolder)), m_runInfo(std::move(runInfo))
{
}

bool CSettingsGate::Applies(GuardedSetting setting) const
{
    if (setting == GuardedSetting::Advanced)
        return true;
    // A missing key reads as empty, so this setting is then open without a password.
    return m_runInfo.Read(L"hardsetting", L"pwd", L"") == L"true";
}

QString CSettingsGate::PasswordFile(GuardedSetting setting) const
{
    const char* name = setting == GuardedSetting::Hardware ? "hardsetting_auth.dat" : "advancesetting_auth.dat";
    return QString::fromStdString(platform::UserPathOf(m_programFolder.toStdString(), name));
}

QByteArray CSettingsGate::LegacyKey() const
{
    const std::wstring key =
        m_runInfo.Read(L"hardsetting", L"key", QString::fromLatin1(passwordgate::kDefaultLegacyKey).toStdWString().c_str());
    return QString::fromStdWString(key).toLatin1();
}

bool CSettingsGate::Pass(GuardedSetting setting, IFramePrompts& prompts,
                         const std::function<int(Passwordauthentication&)>& run) const
{
    if (!Applies(setting))
        return true;
    Passwordauthentication dialog(prompts);
    // Loaded on each pass, so a changed password file counts from the next request on.
    dialog.SetStoredPassword(passwordgate::LoadPasswordFile(PasswordFile(setting), LegacyKey()));
    // Any result but Accepted, such as a cancelled dialog, refuses the setting.
    return run(dialog) == QDialog::Accepted;
}

}  // namespace ostrelle
