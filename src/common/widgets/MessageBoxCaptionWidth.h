#pragma once
// Message boxes as wide as their caption needs. Qt sizes a message box to its text
// and buttons and leaves the caption to the window manager, which cuts a caption
// longer than the box's title bar holds beside its icon and buttons ("提示" shown as
// "提…" on a box with one short line). Installed once on the application, this
// filter gives every message box, however it is made (the static helpers of
// QMessageBox included), at least the width its caption needs in the title bar.

#include <QObject>

class QString;
class QWidget;

class MessageBoxCaptionWidth final : public QObject {
public:
    // Installs the filter on the running application (once; later calls do nothing).
    static void Install();
    // The width of a window whose title bar shows `caption` whole: the caption in the
    // title bar's font, beside the window's icon and its minimise, maximise and close
    // buttons, within the window's frame.
    static int WidthFor(const QString& caption, const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
