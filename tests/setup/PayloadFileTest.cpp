// The installer's payload file: only a regular file within the size cap is read, so
// that --payload naming a device, a FIFO or a folder neither fills the memory nor
// blocks the installer.
#include "SetupCommon/PayloadFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(PayloadFile, OnlyARegularFileWithinTheCapIsRead)
{
    // Each path is offered to ReadPayloadFile with a cap of 4096 bytes, and the table says whether
    // it is read and which words the refusal must hold.
    QTemporaryDir scratch;
    const fs::path root = scratch.path().toStdString();
    // The four signature bytes and 18 zero bytes make the 22 bytes that a read must return.
    std::ofstream(root / "payload.zip", std::ios::binary) << "PK\x05\x06" << std::string(18, '\0');
    // With no writer, a plain blocking open of this FIFO for reading would hang the test.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    // 4097 bytes is one more than the cap passed below.
    std::ofstream(root / "big.zip", std::ios::binary) << std::string(4097, 'x');
    const struct {
        fs::path path;
        bool read;
        const char* says;
    } cases[] = {
        {root / "payload.zip", true, ""},
        {"/dev/zero", false, "is not a file"},
        {root / "fifo", false, "is not a file"},
        {root, false, "is not a file"},
        {root / "missing.zip", false, "cannot be read"},
        {root / "big.zip", false, "is larger than"},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so that a refusal must clear the buffer and a read must replace what
        // it held.
        QByteArray bytes("left over");
        setup::SetupMessage message;
        EXPECT_EQ(setup::ReadPayloadFile(QString::fromStdString(c.path.string()), bytes, message, 4096), c.read)
            << c.path;
        const QString error = QString::fromStdString(setup::English(message));
        if (c.read) {
            EXPECT_EQ(bytes.size(), 22) << c.path;
            EXPECT_TRUE(bytes.startsWith("PK\x05\x06"));
        } else {
            EXPECT_TRUE(bytes.isEmpty()) << c.path;
            EXPECT_TRUE(error.contains(c.says)) << c.path << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromStdString(c.path.string()))) << error.toStdString();
        }
    }
    EXPECT_EQ(setup::kMaxPayloadBytes, int64_t(1) << 30);
}
