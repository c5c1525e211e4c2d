#pragma once
// The pages of the setup wizards, as both wizards lay them out: the side picture at
// the left edge with the page's texts beside it (welcome and finish pages), or the
// banner across the top with the page's controls below it (the other pages); each
// page ends with the separator line. The pictures are the wizards' own
// (":/setup/pictures/side.bmp", 166 x 289, and "banner.bmp", 500 x 60).

#include <QString>
#include <QWidget>

#include <initializer_list>

class QLabel;

namespace setup {

class LevelStatic;

enum class PagePicture { Side, Banner };

// A text of the page (a LevelStatic in text mode), bold and of `pixelHeight` when
// asked for.
LevelStatic* PageText(QWidget* parent, const QString& text, bool bold = false, int pixelHeight = 0);

class WizardPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardPage(PagePicture picture, QWidget* parent = nullptr);
    // Lays the page out once: the widgets in order from the top beside or below the
    // picture, a null entry being a stretch, then the separator.
    void SetContent(std::initializer_list<QWidget*> widgets);
    QLabel* picture() const { return m_picture; }

private:
    PagePicture m_kind;
    QLabel* m_picture;
};

}  // namespace setup
