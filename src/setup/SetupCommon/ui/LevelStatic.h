#pragma once
// The static text of the setup wizards: in text mode the text at the top left,
// wrapped at word boundaries to the width it is given (line breaks start new lines;
// the widget asks its layout for the height the wrapped text needs, so a long reason
// is shown whole); in line mode an etched separator line along the bottom, with the
// text, when there is one, centred above a gap in the line.

#include <QWidget>

class QPainter;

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
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_lineMode; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Lays the text out at a width (and draws it with the painter, when one is given);
    // the height it takes.
    int LayOutText(int width, QPainter* painter) const;

    QString m_text;
    bool m_lineMode;
};

}  // namespace setup
