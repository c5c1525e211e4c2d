#pragma once
// The in-place editor with which the explorer view renames a row. Tab and Enter end
// the edit; Escape first puts the initial text back. While typing makes the text
// (plus 12 pixels) wider than the box, it asks its parent to widen it, by at most 12
// pixels beyond its current right edge per character. The end, by a key, by losing
// the focus or at the owner's request, is reported once (EditEnded) and the editor
// then closes itself.

#include <QLineEdit>
#include <QRect>

namespace dunmoray {

class CInPlaceEditEx final : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kControlId = 61713;  // 0xF111

    // Over `rect` of `parent` with `text`; `mode` 1 clears the flag of the same name;
    // `value` comes back with the end.
    CInPlaceEditEx(QWidget* parent, const QRect& rect, const QString& text, int mode, int value);
    ~CInPlaceEditEx() override;

    int LastKey() const { return m_lastKey; }
    bool ModeFlag() const { return m_modeFlag; }
    const QRect& EditRect() const { return m_rect; }
    int Value() const { return m_value; }
    // Ends the edit now (the owner's request); nothing after the first end.
    void EndEdit();

signals:
    // The box should take `rect` (the parent decides).
    void ResizeRequested(const QString& text, const QRect& rect);
    void EditEnded(const QString& text, int value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_initialText;
    int m_lastKey = 0;
    bool m_modeFlag;
    QRect m_rect;
    int m_value;
    bool m_ended = false;
};

}  // namespace dunmoray
