/*
 * Lets the user pick one of four module types and adapts two controls to the choice. Each radio
 * button's click leads to ChooseType, which the constructor also calls once so that the controls
 * match the type selected at the start.
 */
#include "Tesmara/ui/WizardFirstPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesmara {

WizardFirstPage::WizardFirstPage(QWidget* parent)
    : QWidget(parent), m_arrangement(new QComboBox(this)), m_swap(new QCheckBox(QStringLiteral("同色对调"), this))
{
    setObjectName(QStringLiteral("WizardFirstPage"));
    auto* typeBox = new QGroupBox(this);
    auto* typeRow = new QHBoxLayout(typeBox);
    auto* group = new QButtonGroup(this);
    // The order must follow the ModuleType enum, because the loop index serves as array position,
    // button id and, by a cast, the type itself: index 3 is Virtual.
    const QString names[4] = {QStringLiteral("单色"), QStringLiteral("全彩"), QStringLiteral("双色"),
                              QStringLiteral("虚拟")};
    for (int type = 0; type < 4; ++type) {
        m_types[type] = new QRadioButton(names[type], typeBox);
        group->addButton(m_types[type], type);
        typeRow->addWidget(m_types[type]);
        connect(m_types[type], &QRadioButton::clicked, this, [this, type] { ChooseType(ModuleType(type)); });
    }
    m_arrangement->setObjectName(QStringLiteral("VirtualArrangement"));
    m_swap->setObjectName(QStringLiteral("SameColourSwap"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    auto* form = new QFormLayout;
    form->addRow(m_arrangement);
    form->addRow(m_swap);
    layout->addLayout(form);
    layout->addStretch(1);
    m_types[FullColour]->setChecked(true);
    // setChecked does not emit clicked, so the handler has to be called by hand; without it the
    // list would start enabled and the check box visible for a full colour module.
    ChooseType(FullColour);
}

void WizardFirstPage::ChooseType(ModuleType type)
{
    const bool virtualPixels = type == Virtual;
    m_arrangement->setEnabled(virtualPixels);
    m_swap->setVisible(virtualPixels);
}

}  // namespace tesmara
