/*
 * Runs as a chain of single-shot timers: Start waits out the delay, TakeOnceTheFramesAreUp repeats
 * while a first frame is pending, and Take saves the files and stops the application. Waiting on
 * timers keeps the event loop turning, so the pending frames can arrive meanwhile. Success is
 * gathered over all files and sent with saved before the loops are told to exit.
 */
#include "host/WindowSnapshot.h"

#include "common/AnnodelIds.h"
#include "host/WidgetReport.h"
#include "platform/AtomicFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace host {

WindowSnapshot::WindowSnapshot(QString path, int delayMs, bool startNow, QObject* parent, QString reportPath)
    : QObject(parent), m_path(std::move(path)), m_reportPath(std::move(reportPath)), m_delayMs(delayMs)
{
    if (startNow)
        Start();
}

void WindowSnapshot::Start()
{
    // A second call would otherwise schedule a second set of pictures.
    if (m_started)
        return;
    m_started = true;
    // Passing this as context drops the timer if the object is destroyed first. The clock starts
    // when the delay is over, so it measures just the extra wait.
    QTimer::singleShot(m_delayMs, this, [this] {
        m_sinceDue.start();
        TakeOnceTheFramesAreUp();
    });
}

void WindowSnapshot::TakeOnceTheFramesAreUp()
{
    constexpr int kLookAgainMs = 50;
    bool pending = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // findChildren returns descendants at any depth but not the window itself, which may carry
        // the mark too.
        QList<QWidget*> items = window->findChildren<QWidget*>();
        items.push_back(window);
        pending = pending || std::any_of(items.begin(), items.end(), [](const QWidget* item) {
                      // A widget without the property yields an invalid value, which reads as
                      // false and holds nothing up.
                      return item->property(ITEM_FIRST_FRAME_PENDING_PROPERTY).toBool();
                  });
    }
    // The lower bound gives a delay of 0 one more look: 0 < 50 waits, then 50 < 50 fails and the
    // pictures are taken. A delay of 4000 allows up to about 4000 ms more, some 8000 ms after
    // Start.
    if (pending && m_sinceDue.elapsed() < std::max(m_delayMs, kLookAgainMs)) {
        QTimer::singleShot(kLookAgainMs, this, &WindowSnapshot::TakeOnceTheFramesAreUp);
        return;
    }
    // Still pending at this point means that the extra wait has run out.
    if (pending)
        std::fprintf(stderr, "Container: an item's first frame is still to come, the pictures are taken without it\n");
    else if (m_sinceDue.elapsed() >= kLookAgainMs)
        std::fprintf(stderr, "Container: the pictures waited %lld ms for the items' first frames\n",
                     static_cast<long long>(m_sinceDue.elapsed()));
    Take();
}

QString WindowSnapshot::NumberedPath(const QString& path, int number)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // The extra 1 removes the dot. Just the last extension counts: a.tar.gz with 1 becomes
    // a.tar1.gz, while shot without an extension becomes shot1.
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return stem + QString::number(number) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

void WindowSnapshot::Take()
{
    // The screen player windows carry the screen window mark; they are numbered
    // from the top left, row by row.
    std::vector<QWidget*> screens;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->property(SCREEN_WINDOW_PROPERTY).isValid())
            screens.push_back(widget);
    std::sort(screens.begin(), screens.end(), [](const QWidget* a, const QWidget* b) {
        // Comparing y before x puts windows at x,y positions 0,1080 and 1920,0 and 0,0 in the
        // order 0,0 then 1920,0 then 0,1080, numbered 1 to 3.
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    // The main window is the largest other visible top-level window.
    QWidget* best = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Without this exclusion a large screen window could be taken for the main window.
        if (!widget->isVisible() || std::find(screens.begin(), screens.end(), widget) != screens.end())
            continue;
        // Of windows with equal area, the first one found stays.
        if (!best || widget->width() * widget->height() > best->width() * best->height())
            best = widget;
    }
    // Starting from false means that a run without a main window reports failure, even if all
    // screen pictures are saved.
    bool ok = false;
    if (best) {
        // The format is fixed, so the file holds PNG data whatever its extension says.
        ok = best->grab().save(m_path, "PNG");
        std::fprintf(stderr, "Container: %s %s\n", ok ? "saved a picture of the main window to" : "could not save",
                     m_path.toLocal8Bit().constData());
        // The report is attempted even when the picture failed; either failure makes the overall
        // result false.
        if (!m_reportPath.isEmpty()) {
            std::string error;
            const bool written = platform::WriteFileAtomically(m_reportPath.toLocal8Bit().toStdString(),
                                                               DescribeWindow(*best).toStdString(), &error);
            std::fprintf(stderr, "Container: %s %s%s%s\n", written ? "wrote the widget report to" : "could not write",
                         m_reportPath.toLocal8Bit().constData(), written ? "" : ": ", error.c_str());
            ok = ok && written;
        }
    } else {
        std::fprintf(stderr, "Container: no window was shown, no picture saved\n");
    }
    for (size_t i = 0; i < screens.size(); ++i) {
        const QString path = NumberedPath(m_path, static_cast<int>(i) + 1);
        const bool screenOk = screens[i]->grab().save(path, "PNG");
        std::fprintf(stderr, "Container: %s %s\n", screenOk ? "saved a picture of a screen window to" : "could not save",
                     path.toLocal8Bit().constData());
        // One failed screen picture does not stop the rest from being saved.
        ok = ok && screenOk;
    }
    emit saved(ok);
    // Ends every running event loop, the modal loop of the main window included,
    // without closing the windows: a main window may ask questions before it
    // closes, and nobody is there to answer them.
    QCoreApplication::exit(0);
}

}  // namespace host
