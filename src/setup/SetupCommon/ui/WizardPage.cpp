#include "WizardPage.h"

#include "LevelStatic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace setup {

LevelStatic* PageText(QWidget* parent, const QString& text, bool bold, int pixelHeight)
{
    auto* s = new LevelStatic(parent, false);
    s->setText(text);
    if (bold) {
        QFont f = s->font();
        f.setWeight(QFont::Bold);
        if (pixelHeight)
            f.setPixelSize(pixelHeight);
        s->setFont(f);
    }
    return s;
}

WizardPage::WizardPage(PagePicture picture, QWidget* parent) : QWidget(parent), m_kind(picture), m_picture(new QLabel(this))
{
    const bool side = picture == PagePicture::Side;
    const QPixmap pixmap(side ? QStringLiteral(":/setup/pictures/side.bmp") : QStringLiteral(":/setup/pictures/banner.bmp"));
    m_picture->setPixmap(pixmap);
    if (side) {
        m_picture->setFixedSize(pixmap.size());
    } else {
        // The banner runs across the page's width at its own height.
        m_picture->setFixedHeight(pixmap.height());
        m_picture->setMinimumWidth(1);
        m_picture->setScaledContents(true);
    }
}

void WizardPage::SetContent(std::initializer_list<QWidget*> widgets)
{
    const bool side = m_kind == PagePicture::Side;
    auto* content = new QVBoxLayout;
    for (QWidget* w : widgets) {
        if (!w) {
            content->addStretch(1);
            continue;
        }
        w->setParent(this);
        content->addWidget(w);
    }
    content->addWidget(new LevelStatic(this, true));

    if (side) {
        // The picture from the top at the left edge, the texts 20 pixels beside it.
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 4, 0);
        row->setSpacing(20);
        row->addWidget(m_picture, 0, Qt::AlignTop);
        content->setContentsMargins(0, 15, 0, 0);
        row->addLayout(content, 1);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_picture);
        content->setContentsMargins(20, 0, 20, 0);
        column->addLayout(content, 1);
    }
}

}  // namespace setup
