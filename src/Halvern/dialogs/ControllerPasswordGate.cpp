#include "Halvern/dialogs/ControllerPasswordGate.h"

#include "common/SupportHelpers.h"

#include <QString>

#include <algorithm>
#include <thread>

ControllerPasswordGate::ControllerPasswordGate(const std::filesystem::path& file, const QByteArray& legacyKey,
                                               PauseFunction pause)
    : m_file(file),
      m_key(legacyKey),
      m_pause(pause ? std::move(pause)
                    : PauseFunction([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }))
{
}

passwordgate::StoredPassword ControllerPasswordGate::Load() const
{
    return passwordgate::LoadPasswordFile(QString::fromStdString(m_file.string()), m_key);
}

bool ControllerPasswordGate::Check(const std::wstring& entered)
{
    // An empty password is no password: a file that deciphers to nothing opens for
    // no entry, the empty one included.
    if (!entered.empty() &&
        passwordgate::CheckEntry(Load(), QString::fromStdWString(entered)) == passwordgate::CheckResult::Accepted) {
        m_failures = 0;
        return true;
    }
    ++m_failures;
    const int doublings = std::min(m_failures - 1, 3);
    m_pause(std::min(kFirstDelay * (1 << doublings), kLongestDelay));
    return false;
}

QByteArray ControllerPasswordGate::ConfiguredLegacyKey()
{
    wchar_t buffer[64] = {};
    if (ReadSystemSetting(L"SettingsPassword", L"LegacyKey", buffer, 64) && buffer[0] != 0)
        return QString::fromWCharArray(buffer).toLatin1();
    return QByteArray(passwordgate::kDefaultLegacyKey);
}
