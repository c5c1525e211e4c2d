#pragma once
// The reusable core of a settings password gate. A password file holds a salted,
// slow hash of its password (libsodium's Argon2id string, which carries its own
// random salt and cost), so that the delivered program holds nothing that reveals a
// password. Files of older installations hold the password enciphered with Blowfish
// under a configured key; such a file is deciphered when it is first loaded and
// replaced by the hash of its password, and kept beside it until an entry has
// matched.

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
// be read, is shorter than 8 bytes or the key is empty, and when the text is not
// one a keyboard types (a control character, or bytes that are no character of the
// code page): what a wrong key gives.
std::optional<QString> ReadLegacyPassword(const QByteArray& fileBytes, const QByteArray& key);

// Where the enciphered file is kept while its migration waits for a matching entry:
// beside the password file, its name followed by ".enciphered".
QString KeptEncipheredFile(const QString& path);

// A password file as loaded for a gate.
struct StoredPassword {
    QByteArray hash;        // empty: no password is set, the gate accepts no entry
    bool migrated = false;  // the password comes from an enciphered file, now hashed
    bool saved = false;     // ... and its hash has replaced the enciphered file
    QString file;           // the password file
    QString keptFile;       // the enciphered file kept beside it; empty when there is none
};

// Loads the password file at `path`. A hash is taken as it is (after a byte-order
// mark an editor may have put before it). An enciphered file is deciphered with
// `key` and its password hashed; the enciphered file is then kept beside (see
// KeptEncipheredFile) and the hash replaces the password file (atomically, both
// readable by their owner only). While the kept file is there, each load deciphers
// it again with the key given then, so a key corrected after a wrong one still
// finds the password; the first entry that matches (CheckEntry) removes it. A file
// that deciphers to no typed text is left as it is and sets no password. When the
// files cannot be written (a read-only program folder) the hash is still used, and
// the migration is tried again at the next load. A missing, unreadable or short
// file sets no password.
StoredPassword LoadPasswordFile(const QString& path, const QByteArray& key);

// Writes the hash of `password` as the password file at `path`, atomically and
// readable by its owner only; an enciphered file kept beside it is removed. False,
// with `error` set when given, on failure.
bool StorePasswordFile(const QString& path, const QString& password, QString* error = nullptr);

// The check of one entry against a loaded password file. An accepted entry
// completes a migration that waited for it: the hash is written as the password
// file and the kept enciphered file removed.
enum class CheckResult {
    Accepted,    // the entry is the stored password
    NoPassword,  // no password is set: every entry is refused
    Wrong,       // the entry differs from the stored password
};
CheckResult CheckEntry(const StoredPassword& stored, const QString& entry);

}  // namespace passwordgate
