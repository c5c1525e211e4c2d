// The run command's pictures: taken once the delay has passed and every item window
// marked as waiting for its first frame has it (a web engine's can come seconds
// late on a busy machine), and never later than the delay again after that.

#include "common/AnnodelIds.h"
#include "host/WindowSnapshot.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A screen window in black with one item window, marked as waiting for its first
// frame until `frameAfterMs` (never when negative), when it turns red.
struct Screen {
    explicit Screen(int frameAfterMs)
    {
        window.setProperty(SCREEN_WINDOW_PROPERTY, 1);
        window.setFixedSize(40, 20);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::black));
        item.setGeometry(0, 0, 20, 20);
        item.setAutoFillBackground(true);
        item.setPalette(QPalette(Qt::black));
        item.setProperty(ITEM_FIRST_FRAME_PENDING_PROPERTY, true);
        window.show();
        if (frameAfterMs >= 0)
            QTimer::singleShot(frameAfterMs, &item, [this] {
                item.setPalette(QPalette(Qt::red));
                item.setProperty(ITEM_FIRST_FRAME_PENDING_PROPERTY, false);
            });
    }
    QWidget window;
    QWidget item{&window};
};

TEST(WindowSnapshotTest, ThePicturesWaitForTheItemsFirstFramesAtMostTheDelayMore)
{
    const struct {
        const char* what;
        int frameAfterMs;
        bool red;          // the item's frame in the screen's picture
        qint64 atLeastMs;  // when the pictures were taken, since the start
        qint64 beforeMs;
    } cases[] = {
        {"the frame up before the delay", 50, true, 300, 5000},
        {"the frame up after the delay", 500, true, 500, 5000},
        {"no frame ever", -1, false, 600, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = QDir(folder.path()).filePath("player.png");
        QWidget main;
        main.setFixedSize(60, 40);
        main.show();
        Screen screen(c.frameAfterMs);
        QElapsedTimer since;
        since.start();
        qint64 takenAt = -1;
        host::WindowSnapshot snapshot(path, 300);
        QObject::connect(&snapshot, &host::WindowSnapshot::saved, [&](bool) { takenAt = since.elapsed(); });
        // The events run here: the snapshot ends every running event loop once it has
        // taken the pictures, and a loop started after that would end at once.
        while (takenAt < 0 && since.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        ASSERT_GE(takenAt, 0) << "no pictures within 20 s";
        EXPECT_GE(takenAt, c.atLeastMs);
        EXPECT_LT(takenAt, c.beforeMs);
        const QImage shown(host::WindowSnapshot::NumberedPath(path, 1));
        ASSERT_EQ(shown.size(), QSize(40, 20));
        EXPECT_EQ(QColor(shown.pixel(10, 10)), c.red ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(QColor(shown.pixel(30, 10)), QColor(Qt::black)) << "the screen around the item";
    }
}

}  // namespace
