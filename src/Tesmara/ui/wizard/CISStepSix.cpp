/*
 * Offers two independent actions on the wizard object: saving a copy of the component file, and
 * laying the module out again for a chosen range. Finish closes the dialog once SaveComponentAs
 * returns null. Range goes through the module designer first, then lets the wizard rewrite the
 * component file, and leaves the step open.
 */
#include "Tesmara/ui/wizard/CISStepSix.h"

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/CResetModuleRangeDlg.h"
#include "Tesmara/ui/wizard/StepTexts.h"
#include "Tesmara/wizard/IntelligentSettingWizard.h"
#include "common/INotifyService.h"
#include "platform/WidePath.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesmara {

CISStepSix::CISStepSix(IntelligentSettingWizard& wizard, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_wizard(wizard),
      m_prompts(prompts),
      m_finish(new QPushButton(StepText(L"IDS_MODULE_STEP6DLG_STEP6FINISHED"), this)),
      m_range(new QPushButton(StepText(L"IDS_MODULE_STEP6DLG_RANGE"), this))
{
    setWindowTitle(StepText(L"IDS_MODULE_STEP6DLG_TITLE"));
    auto* prompt = new QLabel(StepText(L"IDS_MODULE_STEP6DLG_STEP6PROMPT"), this);
    prompt->setWordWrap(true);
    auto* cancel = new QPushButton(StepText(L"IDS_MODULE_STEP1DLG_CANCEL"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_finish);
    buttons->addWidget(m_range);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(buttons);
    connect(m_finish, &QPushButton::clicked, this, &CISStepSix::OnFinish);
    connect(m_range, &QPushButton::clicked, this, &CISStepSix::OnRange);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Names and patterns alternate between the bars. "Box component file (.MHR)|*.MHR||" splits into
// two parts, as empty ones are dropped, and becomes "Box component file (.MHR) (*.MHR)". A last
// name without a pattern is left out.
QString CISStepSix::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

void CISStepSix::OnFinish()
{
    QString path = m_prompts.ChoosePath(this, StepText(L"IDS_MODULE_STEP6DLG_SAVEMHRFILE"),
                                        QtFilter(StepText(L"IDS_MODULE_STEP6DLG_MHRFILTER")), QString(), true);
    if (path.isEmpty())
        return;
    // Only a name without a suffix gets the extension: "panel" becomes "panel.MHR", while
    // "panel.dat" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".MHR");
    // Measured after the extension is added, in UTF-16 units: 260 still passes, 261 is reported as
    // a failed save.
    if (path.size() > 260) {
        m_prompts.Tell(this, StepText(L"IDS_MODULE_STEP6DLG_SAVEMHRFAILED"));
        return;
    }
    // A non-null result is the key of the message to show.
    if (const wchar_t* key = m_wizard.SaveComponentAs(platform::PathFromWide(path.toStdWString()))) {
        m_prompts.Tell(this, StepText(key));
        return;
    }
    accept();
}

void CISStepSix::OnRange()
{
    // The module the wizard laid out: its size after the module designer answered.
    const ModuleSettingRecord& module = m_wizard.Module();
    CResetModuleRangeDlg range(int(module.width), int(module.height), this);
    if (m_prompts.Run(range) != QDialog::Accepted)
        return;
    INotifyService* notify = m_wizard.Notify();
    if (!notify) {
        m_prompts.Tell(this, StepText(L"IDS_MODULE_FIRSETDLG_MSGPLUGINNOLOAD"));
        return;
    }
    // The designer has to write the module file before OnModuleRange packs it into the component.
    // The dialog object itself is the parameter, so it must stay alive until Send returns. A
    // non-zero answer ends the action without a message.
    if (notify->Send(WizardPeers::kModuleDesigner, WizardPeers::kWriteModuleRange, 0,
                     reinterpret_cast<LPARAM>(&range)) != 0)
        return;
    // Width first, then height: OnModuleRange reads the two values by position.
    const int32_t points[2] = {range.Range().width, range.Range().height};
    m_wizard.OnModuleRange(points);
}

}  // namespace tesmara
