#pragma once
// The password check in front of the controller's colour-space configuration.
// The password file (the user's "cst_auth.dat", platform/UserFiles.h) holds a salted slow
// hash; a file of an older installation, enciphered under the configured key, is
// turned into the hash form the first time it is loaded. The file is read again
// for every entry, so a changed password counts at once. Every refused entry is
// followed by a pause that doubles with each further failure (up to a limit), so
// that guessing is slow; an accepted entry resets it.

#include "Halvern/dialogs/Passwordauthentication.h"
#include "common/gate/PasswordGate.h"

#include <QByteArray>

#include <chrono>
#include <filesystem>
#include <functional>

class ControllerPasswordGate final : public IPasswordCheck {
public:
    using PauseFunction = std::function<void(std::chrono::milliseconds)>;
    static constexpr const char* kFileName = "cst_auth.dat";
    static constexpr std::chrono::milliseconds kFirstDelay{1000};
    static constexpr std::chrono::milliseconds kLongestDelay{8000};

    // An empty pause function sleeps.
    ControllerPasswordGate(const std::filesystem::path& file, const QByteArray& legacyKey, PauseFunction pause = {});

    bool Check(const std::wstring& entered) override;

    // The key of enciphered files: the system setting "SettingsPassword" /
    // "LegacyKey", or the key of the delivered files when none is configured.
    static QByteArray ConfiguredLegacyKey();

    // Loads (and, when it is enciphered, migrates) the password file.
    passwordgate::StoredPassword Load() const;

private:
    std::filesystem::path m_file;
    QByteArray m_key;
    PauseFunction m_pause;
    int m_failures = 0;
};
