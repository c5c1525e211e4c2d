#pragma once
// The prompt window shown while a longer operation runs: 300 x 100 pixels, one line
// of text in gold on dark violet inside a grey frame, drawn by itself. It can start
// the operation's worker as soon as it opens; the worker reports its progress with
// SetMessage from any thread (the text is handed to the window's thread).

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>

class CPromptMessageDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 100;

    explicit CPromptMessageDlg(QWidget* parent = nullptr);

    // Called once when the window opens (the worker's start).
    void SetStartOnOpen(std::function<void()> start) { m_start = std::move(start); }
    // A text in the system code page; null is ignored. Safe from any thread.
    void SetMessage(const char* ansiText);
    void SetMessageText(const QString& text);
    QString Message() const { return m_text; }
    // The window's picture as it is shown.
    const QImage& Picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent* event) override;
    // Escape, Enter and Space neither press a button nor close the box: only its
    // owner closes it, once the work is done.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    QString m_text;
    QImage m_picture;
    std::function<void()> m_start;
    bool m_started = false;
};
