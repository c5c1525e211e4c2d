#pragma once
// The window of a screen player: a frameless tool window at the screen's rectangle
// on the desktop, in the top band of the stacking order only while it plays with
// the setting that asks for it. The programme windows are its children. It
// paints and passes its mouse and key events to its CPlayerMgrControl, and keeps
// the screen's decoded background picture between paints.

#include <QImage>
#include <QString>
#include <QWidget>

class CPlayerMgrControl;

// Puts a top-level window into the top band of the stacking order (always on top of
// ordinary windows) or takes it out; child widgets are left alone. A shown window
// stays shown.
void SetTopBand(QWidget* widget, bool top);

class ScreenPlayerWidget final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenPlayerWidget(CPlayerMgrControl* owner);
    ~ScreenPlayerWidget() override;

    // The picture file decoded once; a null image when it is missing or unreadable.
    const QImage& Picture(const QString& path);
    void InvalidateBackground();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CPlayerMgrControl* m_owner;
    QString m_picturePath;
    QImage m_picture;
    bool m_pictureRead = false;
};
