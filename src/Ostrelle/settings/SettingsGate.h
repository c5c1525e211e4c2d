#pragma once
// When the protected settings ask for a password, and where the password files are.
// The hardware settings are guarded only while runinfo.ini [hardsetting] pwd is
// exactly "true"; the advanced settings always. The key of the older enciphered
// password files is runinfo.ini [hardsetting] key (the delivered key by default);
// those files are turned into salted hashes the first time they are loaded.

#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/settings/RunInfoFile.h"
#include "Ostrelle/window/FramePrompts.h"
#include "common/gate/PasswordGate.h"

#include <QString>

#include <functional>

namespace ostrelle {

class Passwordauthentication;

class CSettingsGate {
public:
    // `programFolder` ends with '/'.
    CSettingsGate(QString programFolder, RunInfoFile runInfo);

    bool Applies(GuardedSetting setting) const;
    QString PasswordFile(GuardedSetting setting) const;
    QByteArray LegacyKey() const;

    // Runs the password dialog when the gate applies; true when the user may go on.
    // `run` shows the dialog modally and returns its result (tests answer it).
    bool Pass(GuardedSetting setting, IFramePrompts& prompts, const std::function<int(Passwordauthentication&)>& run) const;

private:
    QString m_programFolder;
    RunInfoFile m_runInfo;
};

}  // namespace ostrelle
