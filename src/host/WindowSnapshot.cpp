#include "host/WindowSnapshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace host {

WindowSnapshot::WindowSnapshot(QString path, int delayMs, QObject* parent) : QObject(parent), m_path(std::move(path))
{
    QTimer::singleShot(delayMs, this, &WindowSnapshot::Take);
}

void WindowSnapshot::Take()
{
    // The main window is the largest visible top-level window.
    QWidget* best = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (!best || widget->width() * widget->height() > best->width() * best->height())
            best = widget;
    }
    bool ok = false;
    if (best) {
        ok = best->grab().save(m_path, "PNG");
        std::fprintf(stderr, "Container: %s %s\n", ok ? "saved a picture of the main window to" : "could not save",
                     m_path.toLocal8Bit().constData());
    } else {
        std::fprintf(stderr, "Container: no window was shown, no picture saved\n");
    }
    emit saved(ok);
    // Ends every running event loop, the modal loop of the main window included,
    // without closing the windows: a main window may ask questions before it
    // closes, and nobody is there to answer them.
    QCoreApplication::exit(0);
}

}  // namespace host
