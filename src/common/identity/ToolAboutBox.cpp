/*
 * Builds the whole dialog in its constructor: icon and text in one row, the OK button pushed to
 * the end of the row below. Clicking OK accepts the dialog.
 */
#include "common/identity/ToolAboutBox.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace identity {

ToolAboutBox::ToolAboutBox(const QString& caption, const QString& text, const QIcon& icon, QWidget* parent)
    : QDialog(parent), m_icon(new QLabel(this)), m_text(new QLabel(text, this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(caption);
    setWindowIcon(icon);
    m_icon->setPixmap(icon.pixmap(32, 32));
    m_icon->setFixedSize(32, 32);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Must come last, since sizeHint() reflects the finished layout; expandedTo sets a floor, so a
    // hint 200 wide becomes 280 and the height stays.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
}

}  // namespace identity
