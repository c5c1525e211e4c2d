#include "common/widgets/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace widgets {

namespace {

constexpr const char* kScrolledProperty = "ledsuiteScreenFitScroll";
constexpr const char* kFitterName = "ledsuiteDialogFitter";
constexpr const char* kPlacedProperty = "ledsuiteScreenFitPlaced";

QScreen* ScreenOf(const QWidget& window)
{
    if (window.testAttribute(Qt::WA_Moved))
        if (QScreen* at = QGuiApplication::screenAt(window.geometry().center()))
            return at;
    if (const QWidget* parent = window.parentWidget())
        if (QScreen* screen = parent->window()->screen())
            return screen;
    if (QScreen* screen = window.screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

// The frame's room: what the window system says once it knows, never less than the
// reserve (before the window is mapped it says nothing, or too little).
QMargins FrameOf(const QWidget& window)
{
    QMargins margins = kFrameReserve;
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins known = handle->frameMargins();
        margins = QMargins(std::max(margins.left(), known.left()), std::max(margins.top(), known.top()),
                           std::max(margins.right(), known.right()), std::max(margins.bottom(), known.bottom()));
    }
    return margins;
}

// Moves the contents of the window's layout into a scroll area that becomes the only
// thing the window holds. The widgets keep their parents' order and their layout.
QScrollArea* Scroll(QWidget& window, QLayout& layout)
{
    auto* content = new QWidget;
    content->setLayout(&layout);  // takes the layout and its widgets from the window
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QLatin1String(kScrolledProperty));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    outer->activate();
    return scroll;
}

// Fits every framed top-level dialog as it is shown (before its own show event
// places it, which then places the fitted size).
class DialogFitter final : public QObject {
public:
    explicit DialogFitter(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(kFitterName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && qobject_cast<QDialog*>(widget) &&
                !widget->windowFlags().testFlag(Qt::FramelessWindowHint)) {
                if (type == QEvent::Show) {
                    FitToScreen(*widget);
                } else if (widget->property(kPlacedProperty).toBool()) {
                    // Placed here in place of placing itself: shown again, it places
                    // itself again (or is placed here again).
                    widget->setProperty(kPlacedProperty, false);
                    widget->setAttribute(Qt::WA_Moved, false);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QRect UsableArea(const QWidget& window)
{
    QScreen* screen = ScreenOf(window);
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(FrameOf(window));
}

QSize FittedSize(const QSize& wanted, const QRect& area)
{
    return wanted.boundedTo(area.size());
}

bool FitToScreen(QWidget& window)
{
    const QRect area = UsableArea(window);
    if (area.isEmpty())
        return false;
    if (QLayout* layout = window.layout())
        layout->activate();
    QSize wanted = window.size().expandedTo(window.minimumSize());
    bool scrolled = false;
    QLayout* layout = window.layout();
    const bool hasScroll = window.findChild<QScrollArea*>(QLatin1String(kScrolledProperty), Qt::FindDirectChildrenOnly);
    if (layout && !hasScroll) {
        const QSize needed = layout->totalMinimumSize();
        if (needed.width() > area.width() || needed.height() > area.height()) {
            Scroll(window, *layout);
            scrolled = true;
            // The scroll bar that appears takes room beside the content.
            const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
            if (needed.height() > area.height())
                wanted.rwidth() += bar;
            if (needed.width() > area.width())
                wanted.rheight() += bar;
        }
    }
    if (window.minimumWidth() > area.width() || window.minimumHeight() > area.height())
        window.setMinimumSize(window.minimumSize().boundedTo(area.size()));
    const QSize size = FittedSize(wanted, area);
    const bool shrunk = size != window.size();
    if (shrunk)
        window.resize(size);
    QRect client(window.geometry().topLeft(), size);
    if (!window.testAttribute(Qt::WA_Moved)) {
        // A dialog that fits places itself as it always does; one as large as the
        // area (made to fit, or made so by its owner) is centred on its parent window
        // (or the area) here, with room for its frame, which the dialog's own placing
        // does not know of before the window manager has framed a window.
        const bool full = size.width() >= area.width() || size.height() >= area.height();
        if (!shrunk && !scrolled && !full)
            return false;
        const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        client.moveCenter(parent && parent->isVisible() ? parent->geometry().center() : area.center());
        window.setProperty(kPlacedProperty, true);
    }
    // Placed by its owner, it stays where it was put as far as the area allows.
    client.moveLeft(qBound(area.left(), client.left(), area.right() + 1 - size.width()));
    client.moveTop(qBound(area.top(), client.top(), area.bottom() + 1 - size.height()));
    if (client != window.geometry())
        window.setGeometry(client);
    return scrolled;
}

void FitFrameIntoScreen(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QScreen* shownOn = window.screen();
    if (!handle || !shownOn)
        return;
    const QMargins frame = handle->frameMargins();
    const QRect room = shownOn->availableGeometry();
    const QSize fit = window.size().boundedTo(room.size().shrunkBy(frame));
    if (fit != window.size())
        window.resize(fit);
    const QRect outer = window.frameGeometry();
    if (!room.contains(outer))
        window.move(std::clamp(outer.left(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())),
                    std::clamp(outer.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
}

void FitDialogsToScreen(QObject& owner)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || owner.findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new DialogFitter(&owner));  // removed when it goes
}

}  // namespace widgets
