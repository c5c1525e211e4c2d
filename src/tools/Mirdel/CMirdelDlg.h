#pragma once
// The error-code lookup window: a frameless tool window with its own title bar and
// close box, moved by dragging anywhere outside the close box. The user types a code
// and "查找" shows its text.

#include <QDialog>
#include <QFont>
#include <QRect>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CMirdelDlg : public QDialog {
    Q_OBJECT
public:
    static const QColor kBackground;
    static const QColor kTitleBar;
    static const QColor kOuterFrame;
    static const QColor kInnerFrame;
    static const QColor kCloseBoxHot;

    explicit CMirdelDlg(QWidget* parent = nullptr);

    // Where the framework's messages go (a message box by default).
    void SetMessageSink(std::function<void(const QString&)> sink) { m_message = std::move(sink); }

    // The close box in client coordinates.
    QRect CloseBox() const;
    short Code() const { return m_code; }

    QLineEdit* CodeEdit() const { return m_codeEdit; }
    QPlainTextEdit* TextEdit() const { return m_textEdit; }
    QPushButton* LookupButton() const { return m_lookup; }

public slots:
    void OnLookup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetCloseBoxHot(bool hot);

    QLineEdit* m_codeEdit = nullptr;
    QPlainTextEdit* m_textEdit = nullptr;
    QPushButton* m_lookup = nullptr;
    QFont m_titleFont;
    QFont m_smallFont;
    short m_code = 0;
    bool m_dragging = false;
    bool m_closeHot = false;
    QPoint m_grab;
    std::function<void(const QString&)> m_message;
};
