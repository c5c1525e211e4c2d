#include "common/gate/PasswordGate.h"

#include "common/gate/Blowfish.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QStringDecoder>

#include <sodium.h>

#include <algorithm>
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

namespace {

// True when `bytes` are text of the system code page that a keyboard can type:
// each byte part of a character of the code page (converting back gives the same
// bytes), and no character a control. A block deciphered with the wrong key is
// random bytes and rarely passes.
bool IsTypedText(std::string_view bytes, const std::wstring& wide)
{
    if (platform::WideToMultiByte(wide, platform::CP_ACP) != bytes)
        return false;
    for (const QChar c : QString::fromStdWString(wide)) {
        if (!c.isPrint() || c == QChar::ReplacementCharacter || c.isSurrogate())
            return false;
    }
    return true;
}

}  // namespace

std::optional<QString> ReadLegacyPassword(const QByteArray& fileBytes, const QByteArray& key)
{
    if (fileBytes.size() < 8 || key.isEmpty())
        return std::nullopt;
    const Blowfish cipher(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    std::array<unsigned char, 9> block{};  // one spare zero ends an 8-letter password
    cipher.DecryptEcb(reinterpret_cast<const unsigned char*>(fileBytes.constData()), block.data(), 8);
    const char* text = reinterpret_cast<const char*>(block.data());
    const std::string_view bytes(text, std::strlen(text));
    std::wstring wide = platform::MultiByteToWide(bytes, platform::CP_ACP);
    const bool typed = IsTypedText(bytes, wide);
    QString password = QString::fromStdWString(wide);
    sodium_memzero(block.data(), block.size());
    std::fill(wide.begin(), wide.end(), L'\0');
    if (!typed) {
        password.fill(QChar(0));
        return std::nullopt;
    }
    return password;
}

QString KeptEncipheredFile(const QString& path) { return path + QStringLiteral(".enciphered"); }

namespace {

// The hash a password file holds, without the byte-order mark an editor may have
// put before it (UTF-8, or UTF-16 of either order); empty when it holds none.
QByteArray HashInFile(const QByteArray& content)
{
    QByteArray text = content;
    if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    } else if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        QStringDecoder decode(text.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = QString(decode(QByteArrayView(text).sliced(2))).toUtf8();
    }
    return IsPasswordHash(text) ? Trimmed(text) : QByteArray();
}

// The hash of the password an enciphered file holds; empty when the file holds no
// password that could have been typed under this key.
QByteArray HashOfEncipheredFile(const QByteArray& content, const QByteArray& key)
{
    std::optional<QString> password = ReadLegacyPassword(content, key);
    // An enciphered file that holds no password sets none: hashing the empty text
    // would make an empty entry open the gate.
    if (!password || password->isEmpty())
        return {};
    const QByteArray hash = HashPassword(*password);
    password->fill(QChar(0));
    return hash;
}

bool WriteOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error)
{
    std::string reason;
    if (!platform::WriteFileAtomically(path.toStdString(), bytes.toStdString(), &reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool WriteHashFile(const QString& path, const QByteArray& hash, QString* error)
{
    return WriteOwnerOnlyFile(path, hash + '\n', error);
}

// An entry has matched a migrated password: its hash becomes the password file for
// good and the enciphered file kept beside it goes.
void CompleteMigration(const StoredPassword& stored)
{
    if (stored.keptFile.isEmpty() || !QFile::exists(stored.keptFile))
        return;
    if (WriteHashFile(stored.file, stored.hash, nullptr))
        QFile::remove(stored.keptFile);
}

}  // namespace

StoredPassword LoadPasswordFile(const QString& path, const QByteArray& key)
{
    StoredPassword stored;
    stored.file = path;
    std::string bytes;
    if (!platform::ReadWholeFile(path.toStdString(), bytes))
        return stored;
    const QByteArray content = QByteArray::fromStdString(bytes);
    const QString kept = KeptEncipheredFile(path);

    if (QByteArray hash = HashInFile(content); !hash.isEmpty()) {
        stored.hash = std::move(hash);
        std::string keptBytes;
        if (!platform::ReadWholeFile(kept.toStdString(), keptBytes))
            return stored;
        // A migration no entry has confirmed yet: the enciphered file, read with the
        // key configured now, decides (a key corrected since then counts).
        stored.keptFile = kept;
        if (QByteArray fresh = HashOfEncipheredFile(QByteArray::fromStdString(keptBytes), key); !fresh.isEmpty()) {
            stored.hash = std::move(fresh);
            stored.migrated = true;
            stored.saved = true;
        }
        return stored;
    }

    stored.hash = HashOfEncipheredFile(content, key);
    if (stored.hash.isEmpty())
        return stored;
    stored.migrated = true;
    // The enciphered file stays beside the hash until an entry has matched: a wrong
    // key then costs nothing.
    if (WriteOwnerOnlyFile(kept, content, nullptr)) {
        stored.keptFile = kept;
        stored.saved = WriteHashFile(path, stored.hash, nullptr);
    }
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
    if (!WriteHashFile(path, hash, error))
        return false;
    // The new password replaces any migration still waiting for an entry.
    const QString kept = KeptEncipheredFile(path);
    if (QFile::exists(kept) && !QFile::remove(kept)) {
        if (error)
            *error = QStringLiteral("cannot remove ") + kept;
        return false;
    }
    return true;
}

CheckResult CheckEntry(const StoredPassword& stored, const QString& entry)
{
    if (stored.hash.isEmpty())
        return CheckResult::NoPassword;
    if (!VerifyPassword(stored.hash, entry))
        return CheckResult::Wrong;
    CompleteMigration(stored);
    return CheckResult::Accepted;
}

}  // namespace passwordgate
