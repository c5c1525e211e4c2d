#include "common/widgets/MessageBoxCaptionWidth.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QStyle>

void MessageBoxCaptionWidth::Install()
{
    static MessageBoxCaptionWidth* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new MessageBoxCaptionWidth(qApp);
    qApp->installEventFilter(filter);
}

int MessageBoxCaptionWidth::WidthFor(const QString& caption, const QWidget& window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);  // what most window managers draw their titles in
    const QStyle* style = window.style();
    const int button = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    // The icon and three buttons, a button's room of spacing around the caption.
    return QFontMetrics(font).horizontalAdvance(caption) + 5 * button + 2 * frame;
}

bool MessageBoxCaptionWidth::eventFilter(QObject* watched, QEvent* event)
{
    // At its show the box computes its fixed size from its layout's minimum width:
    // the button row's minimum carries the caption's width into it.
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            auto* buttons = box->findChild<QDialogButtonBox*>();
            if (buttons && box->layout()) {
                const QMargins margins = box->layout()->contentsMargins();
                buttons->setMinimumWidth(WidthFor(box->windowTitle(), *box) - margins.left() - margins.right());
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
