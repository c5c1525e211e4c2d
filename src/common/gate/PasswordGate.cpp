#include "common/gate/PasswordGate.h"

#include "common/gate/Blowfish.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

#include <QFile>

#include <sodium.h>

#include <array>
#include <cstring>
#include <filesystem>

namespace passwordgate {

namespace {

bool SodiumReady()
{
    // sodium_init is safe to call from several threads and more than once.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray Trimmed(QByteArrayView bytes)
{
    return bytes.trimmed().toByteArray();
}

}  // namespace

QByteArray HashPassword(const QString& password)
{
    if (!SodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(out.data(), utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QByteArray(out.data());
}

bool IsPasswordHash(QByteArrayView bytes)
{
    const QByteArray text = Trimmed(bytes);
    return text.startsWith(crypto_pwhash_argon2id_STRPREFIX) && text.size() < crypto_pwhash_STRBYTES &&
           !text.contains('\0');
}

bool VerifyPassword(const QByteArray& storedHash, const QString& entry)
{
    if (!SodiumReady() || !IsPasswordHash(storedHash))
        return false;
    const QByteArray hash = Trimmed(storedHash);
    const QByteArray utf8 = entry.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool ConstantTimeEquals(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    if (a.isEmpty())
        return true;
    if (!SodiumReady())
        return false;
    return sodium_memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) == 0;
}

std::optional<QString> ReadLegacyPassword(const QByteArray& fileBytes, const QByteArray& key)
{
    if (fileBytes.size() < 8 || key.isEmpty())
        return std::nullopt;
    const Blowfish cipher(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    std::array<unsigned char, 9> block{};  // one spare zero ends an 8-letter password
    cipher.DecryptEcb(reinterpret_cast<const unsigned char*>(fileBytes.constData()), block.data(), 8);
    const char* text = reinterpret_cast<const char*>(block.data());
    const std::wstring wide = platform::MultiByteToWide(std::string_view(text, std::strlen(text)), platform::CP_ACP);
    sodium_memzero(block.data(), block.size());
    return QString::fromStdWString(wide);
}

namespace {

bool WriteHashFile(const QString& path, const QByteArray& hash, QString* error)
{
    std::string reason;
    const std::filesystem::path target = path.toStdString();
    if (!platform::WriteFileAtomically(target, (hash + '\n').toStdString(), &reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

}  // namespace

StoredPassword LoadPasswordFile(const QString& path, const QByteArray& key)
{
    StoredPassword stored;
    std::string bytes;
    if (!platform::ReadWholeFile(path.toStdString(), bytes))
        return stored;
    const QByteArray content = QByteArray::fromStdString(bytes);
    if (IsPasswordHash(content)) {
        stored.hash = Trimmed(content);
        return stored;
    }
    std::optional<QString> password = ReadLegacyPassword(content, key);
    // An enciphered file that holds no password sets none: hashing the empty text
    // would make an empty entry open the gate.
    if (!password || password->isEmpty())
        return stored;
    stored.hash = HashPassword(*password);
    password->fill(QChar(0));
    if (stored.hash.isEmpty())
        return stored;
    stored.migrated = true;
    stored.saved = WriteHashFile(path, stored.hash, nullptr);
    return stored;
}

bool StorePasswordFile(const QString& path, const QString& password, QString* error)
{
    const QByteArray hash = HashPassword(password);
    if (hash.isEmpty()) {
        if (error)
            *error = QStringLiteral("the password could not be hashed");
        return false;
    }
    return WriteHashFile(path, hash, error);
}

CheckResult CheckEntry(const StoredPassword& stored, const QString& entry)
{
    if (stored.hash.isEmpty())
        return CheckResult::NoPassword;
    return VerifyPassword(stored.hash, entry) ? CheckResult::Accepted : CheckResult::Wrong;
}

}  // namespace passwordgate
