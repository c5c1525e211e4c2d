/*
 * Builds a small form around one combo box with the entries 1 to 16 and turns the selected
 * position into a number. Next and Cancel do no more than close the dialog as accepted or
 * rejected, so the caller reads the interval after an accepted run, while the dialog object still
 * exists.
 */
#include "Tesmara/ui/wizard/CISSteThree.h"

#include "Tesmara/ui/wizard/StepTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tesmara {

CISSteThree::CISSteThree(QWidget* parent)
    : QDialog(parent),
      m_rows(new QComboBox(this)),
      m_next(new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_NEXT"), this))
{
    setWindowTitle(StepText(L"IDS_MODULE_STEP3DLG_TITLE"));
    for (int i = 1; i <= 16; ++i)
        m_rows->addItem(QString::number(i));
    m_rows->setCurrentIndex(7);
    auto* cancel = new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_CANCEL"), this);
    auto* notice = new QLabel(StepText(L"IDS_MODULE_STEP3DLG_SCANROWINFOPROMPT"), this);
    notice->setWordWrap(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(StepText(L"IDS_MODULE_STEP3DLG_SCANROWS"), this), 0, 0);
    layout->addWidget(m_rows, 0, 1);
    layout->addWidget(notice, 1, 0, 1, 2);
    layout->addWidget(m_next, 2, 0);
    layout->addWidget(cancel, 2, 1);
    connect(m_next, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The list starts at 1, so the position is one less than the number: the starting index 7 gives 8.
uint16_t CISSteThree::ScanInterval() const { return static_cast<uint16_t>(m_rows->currentIndex() + 1); }

}  // namespace tesmara
