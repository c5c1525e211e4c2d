// The single-line text's file: only regular files are read, up to a limit, and the
// player's read waits a bounded time for its worker.

#include "Annodel/renderers/LineTextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <fcntl.h>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class LineTextFileTest : public ::testing::Test {
protected:
    std::wstring Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName().toStdWString();
    }
    std::wstring Path(const QString& name) const { return m_dir.filePath(name).toStdWString(); }

    QTemporaryDir m_dir;
};

// A read that does not come back is a failure, not a hung test: the writer end of the
// pipe is opened to let a blocked reader go.
QString ReadOrUnblock(const std::wstring& path, long long mostBytes, const QString& fifo)
{
    std::packaged_task<QString()> task([path, mostBytes] { return ReadLineText(path, mostBytes); });
    std::future<QString> result = task.get_future();
    std::thread reader(std::move(task));
    const bool ended = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!ended && !fifo.isEmpty()) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    EXPECT_TRUE(ended) << "the read waited for a writer";
    return result.get();
}

}  // namespace

TEST_F(LineTextFileTest, OnlyRegularFilesAreReadUpToTheLimit)
{
    const QString fifo = m_dir.filePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.txt"));
    QByteArray large(200 * 1024, 'a');
    large += "END";
    // Two-byte UTF-8 characters: the limit of 65535 bytes cuts the last one in half.
    QByteArray accents;
    for (int i = 0; i < 40000; ++i)
        accents += "\xC3\xA9";
    struct Case {
        const char* name;
        std::wstring path;
        QString text;
    };
    const Case cases[] = {
        {"text with line breaks", Write("line.txt", "  Hello\r\nscrolling\nworld\r "), "Hello scrolling world"},
        {"a pipe without a writer", fifo.toStdWString(), ""},
        {"a device that never ends", L"/dev/zero", ""},
        {"a folder", Path("folder.txt"), ""},
        {"a missing file", Path("missing.txt"), ""},
        {"a file past the limit", Write("large.txt", large), QString(65535, QLatin1Char('a'))},
        {"UTF-8 cut at the limit", Write("accents.txt", accents), QString(32767, QChar(0xE9))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadOrUnblock(c.path, 65535, fifo), c.text) << c.name;
    EXPECT_EQ(ReadLineText(Write("gbk.txt", "\xD6\xD0\xCE\xC4")), QString::fromUtf8("中文"))
        << "not UTF-8: the ANSI code page";
}

TEST(LineTextRead, TheWaitForTheWorkerIsBounded)
{
    EXPECT_EQ(ReadLineTextWithin([] { return QStringLiteral("quick"); }, std::chrono::seconds(5)),
              QStringLiteral("quick"));
    // A read that is stuck (a stalled file system) gives no text after the wait; it
    // ends later on its own thread.
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    const QString text = ReadLineTextWithin(
        [opened, finished] {
            opened.wait();
            finished->set_value();
            return QStringLiteral("late");
        },
        std::chrono::milliseconds(20));
    EXPECT_TRUE(text.isEmpty());
    gate->set_value();
    EXPECT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}
