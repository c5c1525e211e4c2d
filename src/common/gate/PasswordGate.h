#pragma once
// The reusable core of a settings password gate. A password file holds a salted,
// slow hash of its password (libsodium's Argon2id string, which carries its own
// random salt and cost), so that the delivered program holds nothing that reveals a
// password. Files of older installations hold the password enciphered with Blowfish
// under a configured key; such a file is deciphered once, when it is first loaded,
// and replaced by the hash of its password.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace passwordgate {

// The key of the enciphered files delivered with older installations, used when the
// installation's settings configure none.
inline constexpr char kDefaultLegacyKey[] = "tawnibex";

// The salted hash of `password` (its UTF-8 bytes), as a text beginning "$argon2id$";
// empty when the hash cannot be computed (out of memory).
QByteArray HashPassword(const QString& password);

// True when `bytes` (a password file's content, surrounding white space ignored) is
// a hash made by HashPassword.
bool IsPasswordHash(QByteArrayView bytes);

// True when `entry` is the password whose hash is `storedHash`. The comparison takes
// the same time however much of the entry is right. An empty or malformed hash
// matches nothing.
bool VerifyPassword(const QByteArray& storedHash, const QString& entry);

// Compares two byte strings in a time that depends on their lengths only.
bool ConstantTimeEquals(QByteArrayView a, QByteArrayView b);

// The password of an enciphered file: its first 8 bytes deciphered as one Blowfish
// block (ECB) under `key`, read as 8-bit text of the system code page up to its
// first zero byte (8 characters at most). Nothing when the file is missing, cannot
// be read, is shorter than 8 bytes or the key is empty.
std::optional<QString> ReadLegacyPassword(const QByteArray& fileBytes, const QByteArray& key);

// A password file as loaded for a gate.
struct StoredPassword {
    QByteArray hash;        // empty: no password is set, the gate accepts no entry
    bool migrated = false;  // the file held an enciphered password, now hashed
    bool saved = false;     // ... and its hash has replaced the enciphered file
};

// Loads the password file at `path`. A hash is taken as it is. An enciphered file
// is deciphered with `key` and its password hashed; the hash then replaces the file
// (atomically, readable by its owner only). When the file cannot be replaced (a
// read-only program folder) the hash is still used, and the migration is tried
// again at the next load. A missing, unreadable or short file sets no password.
StoredPassword LoadPasswordFile(const QString& path, const QByteArray& key);

// Writes the hash of `password` as the password file at `path`, atomically and
// readable by its owner only. False, with `error` set when given, on failure.
bool StorePasswordFile(const QString& path, const QString& password, QString* error = nullptr);

// The check of one entry against a loaded password file.
enum class CheckResult {
    Accepted,    // the entry is the stored password
    NoPassword,  // no password is set: every entry is refused
    Wrong,       // the entry differs from the stored password
};
CheckResult CheckEntry(const StoredPassword& stored, const QString& entry);

}  // namespace passwordgate
