#pragma once
// The borderless popup with a caption of its own that the small adjusting dialogs
// share (the controller manager's brightness, gamma and box-number dialogs, the
// player's brightness adjust panel): a grey frame (3-pixel outer band with a light
// inner line), a caption bar with the title in bold white and a close box "X" that
// lights up under the cursor. Dragging any point outside the close box moves the
// dialog (with the four-headed arrow); the left button let go over the close box
// closes it as Cancel does (after a press there or at the end of a drag), a press
// there let go elsewhere does not.

#include <QColor>
#include <QDialog>
#include <QRect>

class CaptionFrameDialog : public QDialog {
    Q_OBJECT
public:
    struct Look {
        QColor client;
        int captionHeight;
        QPoint titleOrigin;  // top-left of the title text
        int xFromRight;      // "X" origin: width - xFromRight
        // The close box: left = width - closeLeft, right = width - 5; top 4, bottom closeBottom.
        int closeLeft;
        int closeBottom;
    };
    // The brightness, gamma and screen offset controls.
    static Look ControlLook() { return {QColor(200, 200, 200), 19, {4, 6}, 15, 20, 18}; }
    // The box number editor.
    static Look BoxNumberLook() { return {QColor(204, 203, 183), 16, {4, 4}, 15, 18, 16}; }

    static QColor CaptionColour() { return QColor(172, 168, 153); }

    explicit CaptionFrameDialog(Look look, QWidget* parent = nullptr);

    void SetCaptionTitle(const QString& title);
    // The controls are placed at fixed positions in columns. Each column whose texts
    // (labels, check boxes, buttons) need more room than it has grows to them, the
    // columns to its right move along, and the dialog widens as much: no text of any
    // language is cut. Called once the controls are placed.
    void FitColumnsToTheirTexts();
    QString CaptionTitle() const { return m_title; }
    QRect CloseBox() const;
    bool Dragging() const { return m_dragging; }
    bool CloseHot() const { return m_closeHot; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // What the dialog paints over its caption (the box editor's prompt); after the frame.
    virtual void PaintCaptionExtras(class QPainter&) {}

private:
    Look m_look;
    QString m_title;
    bool m_dragging = false;
    QPoint m_anchor;
    bool m_closeHot = false;
};
