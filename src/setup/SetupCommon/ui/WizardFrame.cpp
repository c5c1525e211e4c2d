#include "WizardFrame.h"

#include "common/identity/ProgramIcon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace setup {

WizardFrame::WizardFrame(QWidget* parent) : QDialog(parent)
{
    setWindowIcon(identity::ProgramIcon(identity::Program::Setup));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(pal);
    setAutoFillBackground(true);
    m_pages = new QStackedWidget(this);
    m_previous = new QPushButton(this);
    m_next = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_next->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addSpacing(8);
    buttons->addWidget(m_cancel);
    // The pages from the frame's top left across its width, the buttons in their band
    // below them.
    buttons->setContentsMargins(11, 8, 11, 11);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    connect(m_previous, &QPushButton::clicked, this, &WizardFrame::previousClicked);
    connect(m_next, &QPushButton::clicked, this, &WizardFrame::nextClicked);
    connect(m_cancel, &QPushButton::clicked, this, &WizardFrame::cancelClicked);
    resize(566, 414);
}

int WizardFrame::AddPage(QWidget* page) { return m_pages->addWidget(page); }

void WizardFrame::ShowPage(int index)
{
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

int WizardFrame::CurrentPage() const { return m_pages->currentIndex(); }

QWidget* WizardFrame::Page(int index) const { return m_pages->widget(index); }

void WizardFrame::reject()
{
    if (m_cancel->isEnabled() && m_cancel->isVisible())
        emit cancelClicked();
}

}  // namespace setup
