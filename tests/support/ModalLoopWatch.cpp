#include "support/ModalLoopWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace stagedtest {
namespace {

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

}  // namespace

ModalLoopWatch::ModalLoopWatch() { qApp->installEventFilter(this); }

ModalLoopWatch::~ModalLoopWatch()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ModalLoopWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow())
        return false;
    // A window shown at a level at or below a closed dialog's: that dialog's loop has
    // returned (the code after it goes on to show the next window).
    Forget();
    if (qobject_cast<QDialog*>(widget)) {
        auto known = std::find_if(m_windows.begin(), m_windows.end(), [widget](const Window& w) { return w.widget == widget; });
        if (known == m_windows.end())
            known = m_windows.insert(m_windows.end(), Window{widget, 0, false});
        known->shownAt = LoopLevel();
        known->looped = false;
    }
    return false;
}

void ModalLoopWatch::Forget()
{
    const int level = LoopLevel();
    std::erase_if(m_windows, [level](const Window& w) {
        return !w.widget || (level <= w.shownAt && !w.widget->isVisible());
    });
}

void ModalLoopWatch::Look()
{
    Forget();
    const int level = LoopLevel();
    QWidget* active = QApplication::activeModalWidget();
    for (Window& w : m_windows)
        if (w.widget == active && w.widget->isVisible() && level == w.shownAt + 1)
            w.looped = true;
}

std::string ModalLoopWatch::Returning()
{
    Forget();
    const int level = LoopLevel();
    for (const Window& w : m_windows)
        if (w.looped && !w.widget->isVisible() && level > w.shownAt)
            return std::string(w.widget->metaObject()->className()) + " \"" + w.widget->windowTitle().toStdString() + "\"";
    return {};
}

}  // namespace stagedtest
