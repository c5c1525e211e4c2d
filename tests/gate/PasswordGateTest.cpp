#include "common/gate/Blowfish.h"
#include "common/gate/PasswordGate.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>

using namespace passwordgate;

namespace {

// An enciphered password file as older installations deliver them: the password in
// the system code page, zero-filled to 8 bytes, one Blowfish block under the key,
// followed by filler bytes the reader ignores.
QByteArray LegacyFile(const QByteArray& password8bit, const QByteArray& key, int filler = 56)
{
    std::array<unsigned char, 8> block{};
    std::copy_n(password8bit.constData(), std::min<qsizetype>(password8bit.size(), 8), block.begin());
    const Blowfish cipher(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    cipher.EncryptEcb(block.data(), block.data(), 8);
    QByteArray bytes(reinterpret_cast<const char*>(block.data()), 8);
    bytes.append(QByteArray(filler, '\x5A'));
    return bytes;
}

// The first password "pw000000", "pw000001", ... whose file, enciphered under
// `right`, deciphers under `wrong` to printable ASCII: a file that a wrong key
// migrates without notice.
QByteArray PasswordReadableUnderBothKeys(const QByteArray& right, const QByteArray& wrong)
{
    const Blowfish wrongCipher(std::string_view(wrong.constData(), static_cast<std::size_t>(wrong.size())));
    for (int n = 0; n < 1000000; ++n) {
        const QByteArray password = QByteArray("pw") + QByteArray::number(n).rightJustified(6, '0');
        std::array<unsigned char, 8> block{};
        std::copy_n(LegacyFile(password, right, 0).constData(), 8, block.begin());
        wrongCipher.DecryptEcb(block.data(), block.data(), 8);
        if (std::all_of(block.begin(), block.end(), [](unsigned char b) { return b > 0x20 && b < 0x7F; }))
            return password;
    }
    return {};
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class PasswordFile : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath("advancesetting_auth.dat"); }
    QTemporaryDir dir_;
};

}  // namespace

TEST(PasswordHash, VerifiesOnlyTheExactPassword)
{
    const QByteArray hash = HashPassword("Secret12");
    ASSERT_TRUE(IsPasswordHash(hash)) << hash.constData();

    struct Case {
        const char* entry;
        bool accepted;
    };
    const Case cases[] = {
        {"Secret12", true}, {"secret12", false}, {"", false},
        {"Secret1", false}, {"Secret123", false}, {"Secret12 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(VerifyPassword(hash, QString::fromUtf8(c.entry)), c.accepted);
    }
}

TEST(PasswordHash, EachHashHasItsOwnSaltAndMalformedHashesMatchNothing)
{
    const QByteArray first = HashPassword("pw");
    const QByteArray second = HashPassword("pw");
    EXPECT_NE(first, second);
    EXPECT_TRUE(VerifyPassword(second, "pw"));
    // A hash read from a file keeps its line end.
    EXPECT_TRUE(VerifyPassword(first + "\n", "pw"));

    QByteArray damaged = first;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    for (const QByteArray& bad : {QByteArray(), QByteArray("pw"), damaged, first.left(20)}) {
        SCOPED_TRACE(bad.constData());
        EXPECT_FALSE(VerifyPassword(bad, "pw"));
    }
    EXPECT_FALSE(IsPasswordHash("pw"));
    EXPECT_FALSE(IsPasswordHash(QByteArray()));
}

TEST(PasswordHash, ConstantTimeEquals)
{
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
    EXPECT_FALSE(ConstantTimeEquals("", "a"));
}

TEST(LegacyPassword, DeciphersTheFirstBlockUpToItsFirstZero)
{
    ASSERT_TRUE(platform::SetAnsiCodePage(936));
    struct Case {
        QByteArray stored;  // as 8-bit text of the code page
        QString expected;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"Passw0rd", "Passw0rd"},  // eight letters are read whole
        {QByteArray("\xC3\xDC\xC2\xEB", 4), QString::fromUtf8("密码")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.constData());
        EXPECT_EQ(ReadLegacyPassword(LegacyFile(c.stored, kDefaultLegacyKey), kDefaultLegacyKey), c.expected);
        // Only the first 8 bytes count: the file may end right after them.
        EXPECT_EQ(ReadLegacyPassword(LegacyFile(c.stored, kDefaultLegacyKey, 0), kDefaultLegacyKey), c.expected);
    }
    EXPECT_NE(ReadLegacyPassword(LegacyFile("abc", kDefaultLegacyKey), "otherkey"), QString("abc"));
    EXPECT_EQ(ReadLegacyPassword(LegacyFile("abc", kDefaultLegacyKey).left(7), kDefaultLegacyKey), std::nullopt);
    EXPECT_EQ(ReadLegacyPassword(LegacyFile("abc", kDefaultLegacyKey), ""), std::nullopt);
}

TEST_F(PasswordFile, EncipheredFileIsMigratedOnceToAHashReadableByItsOwnerOnly)
{
    WriteFile(path(), LegacyFile("adm1n", "keykey01"));

    const StoredPassword first = LoadPasswordFile(path(), "keykey01");
    EXPECT_TRUE(first.migrated);
    EXPECT_TRUE(first.saved);
    EXPECT_EQ(CheckEntry(first, "adm1n"), CheckResult::Accepted);
    EXPECT_EQ(CheckEntry(first, "admin"), CheckResult::Wrong);

    const QByteArray content = ReadFile(path());
    EXPECT_TRUE(IsPasswordHash(content)) << content.constData();
    EXPECT_FALSE(content.contains("adm1n"));
    EXPECT_EQ(QFile::permissions(path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // The second load takes the hash as it is; the key no longer matters.
    const StoredPassword second = LoadPasswordFile(path(), "anything");
    EXPECT_FALSE(second.migrated);
    EXPECT_EQ(second.hash, content.trimmed());
    EXPECT_EQ(CheckEntry(second, "adm1n"), CheckResult::Accepted);
    EXPECT_EQ(CheckEntry(second, ""), CheckResult::Wrong);
}

TEST_F(PasswordFile, MissingShortOrUnreadableFilesSetNoPassword)
{
    const StoredPassword missing = LoadPasswordFile(path(), kDefaultLegacyKey);
    EXPECT_EQ(CheckEntry(missing, ""), CheckResult::NoPassword);
    EXPECT_EQ(CheckEntry(missing, "anything"), CheckResult::NoPassword);

    WriteFile(path(), LegacyFile("abc", kDefaultLegacyKey).left(7));
    const StoredPassword shortFile = LoadPasswordFile(path(), kDefaultLegacyKey);
    EXPECT_EQ(CheckEntry(shortFile, "abc"), CheckResult::NoPassword);
    EXPECT_FALSE(shortFile.migrated);
    EXPECT_EQ(ReadFile(path()).size(), 7);  // left as it was

    WriteFile(path(), LegacyFile("", kDefaultLegacyKey));
    const StoredPassword emptyPassword = LoadPasswordFile(path(), kDefaultLegacyKey);
    EXPECT_EQ(CheckEntry(emptyPassword, ""), CheckResult::NoPassword);
    EXPECT_FALSE(emptyPassword.migrated);

    const QString folder = dir_.filePath("folder.dat");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(CheckEntry(LoadPasswordFile(folder, kDefaultLegacyKey), "abc"), CheckResult::NoPassword);
}

TEST_F(PasswordFile, ReadOnlyFolderStillVerifiesTheMigratedPassword)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    const QByteArray legacy = LegacyFile("abc", kDefaultLegacyKey);
    WriteFile(path(), legacy);
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
    const StoredPassword stored = LoadPasswordFile(path(), kDefaultLegacyKey);
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(stored.migrated);
    EXPECT_FALSE(stored.saved);
    EXPECT_EQ(CheckEntry(stored, "abc"), CheckResult::Accepted);
    EXPECT_EQ(ReadFile(path()), legacy);
}

TEST_F(PasswordFile, StoreWritesAHashThatLoadsBack)
{
    QString error;
    ASSERT_TRUE(StorePasswordFile(path(), "n3w", &error)) << error.toStdString();
    const StoredPassword stored = LoadPasswordFile(path(), kDefaultLegacyKey);
    EXPECT_FALSE(stored.migrated);
    EXPECT_EQ(CheckEntry(stored, "n3w"), CheckResult::Accepted);
    EXPECT_EQ(CheckEntry(stored, "n3W"), CheckResult::Wrong);

    EXPECT_FALSE(StorePasswordFile(dir_.filePath("no/such/folder/file.dat"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PasswordFile, HashFileWithAByteOrderMarkIsTakenAsItIs)
{
    const QByteArray hash = HashPassword("pw");
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (const char c : hash + "\r\n") {
        utf16le.append(c).append('\0');
        utf16be.append('\0').append(c);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"UTF-8", "\xEF\xBB\xBF" + hash + "\r\n"}, Case{"UTF-16 LE", utf16le},
                          Case{"UTF-16 BE", utf16be}}) {
        SCOPED_TRACE(c.name);
        WriteFile(path(), c.bytes);
        const StoredPassword stored = LoadPasswordFile(path(), kDefaultLegacyKey);
        EXPECT_FALSE(stored.migrated);
        EXPECT_EQ(CheckEntry(stored, "pw"), CheckResult::Accepted);
        EXPECT_EQ(CheckEntry(stored, "pW"), CheckResult::Wrong);
        EXPECT_EQ(ReadFile(path()), c.bytes);  // not taken for an enciphered file
        EXPECT_FALSE(QFile::exists(KeptEncipheredFile(path())));
    }
}

TEST_F(PasswordFile, BlockThatDeciphersToNoTypedTextIsLeftAsItIs)
{
    ASSERT_TRUE(platform::SetAnsiCodePage(936));
    // What a wrong key makes of a block: control characters, or bytes that are no
    // character of the code page (0x81 begins a two-byte character, 0x20 cannot end
    // one; 0xFF begins none).
    for (const QByteArray& block : {QByteArray("ab\x01" "cd"), QByteArray("\x1B[2J"), QByteArray("abc\x7F"),
                                    QByteArray("a\x81 b"), QByteArray("\xFFpass")}) {
        SCOPED_TRACE(block.toHex().constData());
        const QByteArray legacy = LegacyFile(block, kDefaultLegacyKey);
        WriteFile(path(), legacy);
        const StoredPassword stored = LoadPasswordFile(path(), kDefaultLegacyKey);
        EXPECT_FALSE(stored.migrated);
        EXPECT_EQ(CheckEntry(stored, QString::fromLatin1(block)), CheckResult::NoPassword);
        EXPECT_EQ(ReadFile(path()), legacy);
        EXPECT_FALSE(QFile::exists(KeptEncipheredFile(path())));
    }
}

TEST_F(PasswordFile, EncipheredFileIsKeptBesideTheHashUntilAnEntryMatches)
{
    const QByteArray rightKey = kDefaultLegacyKey;
    const QByteArray wrongKey = "wrongkey";
    const QByteArray password = PasswordReadableUnderBothKeys(rightKey, wrongKey);
    ASSERT_FALSE(password.isEmpty());
    const QByteArray legacy = LegacyFile(password, rightKey);
    WriteFile(path(), legacy);
    const QString kept = KeptEncipheredFile(path());

    // A wrong key reads some other printable text: migrated, but nothing is lost.
    const StoredPassword wrong = LoadPasswordFile(path(), wrongKey);
    EXPECT_TRUE(wrong.migrated);
    EXPECT_TRUE(wrong.saved);
    EXPECT_TRUE(IsPasswordHash(ReadFile(path())));
    EXPECT_EQ(ReadFile(kept), legacy);
    EXPECT_EQ(QFile::permissions(kept) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(CheckEntry(wrong, QString::fromLatin1(password)), CheckResult::Wrong);
    EXPECT_EQ(ReadFile(kept), legacy) << "a refused entry keeps the enciphered file";

    // Once the key is corrected the right password is found again; its first
    // accepted entry makes the hash the password file for good.
    const StoredPassword corrected = LoadPasswordFile(path(), rightKey);
    EXPECT_EQ(CheckEntry(corrected, "wrong"), CheckResult::Wrong);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(CheckEntry(corrected, QString::fromLatin1(password)), CheckResult::Accepted);
    EXPECT_FALSE(QFile::exists(kept));
    const StoredPassword later = LoadPasswordFile(path(), wrongKey);
    EXPECT_FALSE(later.migrated);
    EXPECT_EQ(CheckEntry(later, QString::fromLatin1(password)), CheckResult::Accepted);

    // A password set afterwards replaces a migration still waiting.
    WriteFile(path(), legacy);
    (void)LoadPasswordFile(path(), wrongKey);
    ASSERT_TRUE(QFile::exists(kept));
    ASSERT_TRUE(StorePasswordFile(path(), "n3w"));
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_EQ(CheckEntry(LoadPasswordFile(path(), rightKey), "n3w"), CheckResult::Accepted);
}
