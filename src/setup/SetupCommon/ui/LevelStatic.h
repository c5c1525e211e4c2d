#pragma once
// The static text of the setup wizards: in text mode the text at the top left
// (line breaks start new lines); in line mode an etched separator line along the
// bottom, with the text, when there is one, centred above a gap in the line.

#include <QWidget>

namespace setup {

class LevelStatic : public QWidget {
    Q_OBJECT
public:
    explicit LevelStatic(QWidget* parent = nullptr, bool lineMode = true);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setLineMode(bool on);
    bool lineMode() const { return m_lineMode; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    bool m_lineMode;
};

}  // namespace setup
