/*
 * Offers the languages that SetupTexts lists and loads the string table of the chosen one before
 * it closes as accepted.
 */
#include "LanguageDialog.h"

#include "common/identity/ProgramIcon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

LanguageDialog::LanguageDialog(SetupTexts& texts, QWidget* parent) : QDialog(parent), m_texts(texts)
{
    setWindowTitle("Select Language");
    setWindowIcon(identity::ProgramIcon(identity::Program::Setup));
    list = new QComboBox(this);
    // The resource id goes along as item data; accept() reads it back to know which table to load.
    for (const auto& l : texts.Languages())
        list->addItem(l.name, l.resid);
    // Without languages the index is -1, which accept() takes as a configuration error.
    list->setCurrentIndex(list->count() ? 0 : -1);
    auto* ok = new QPushButton("&Ok", this);
    auto* exit = new QPushButton("&Exit", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &LanguageDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Please select a language:", this));
    layout->addWidget(list);
    layout->addLayout(buttons);
    // The size hint is right only once the layout is complete, so this comes last.
    setFixedSize(sizeHint());
}

void LanguageDialog::accept()
{
    if (list->currentIndex() < 0) {
        QMessageBox::warning(this, "error", "Load configuration error!");
        return;
    }
    // Loaded before the dialog ends, so the caller finds the texts in the chosen language when the
    // dialog returns. With no selection the dialog stays open and only Exit closes it.
    m_texts.LoadStringTable(list->currentData().toInt());
    QDialog::accept();
}

}  // namespace setup
