/*
 * Shows a controller's detection settings as three modes and eight switches and writes them back.
 * Load keeps the whole record in m_record, Apply changes only the fields that have a widget, and
 * the rest goes back as it was read. The write itself runs in the task on a copy of the record.
 */
#include "Halvern/dialogs/CDeviceDetectConfigDlg.h"

#include "Halvern/models/IPictureQualityControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDeviceDetectConfigDlg::CDeviceDetectConfigDlg(IPictureQualityControl* control, QWidget* parent)
    : QDialog(parent), m_control(control), m_task(this)
{
    setWindowTitle(QStringLiteral("设备巡检参数配置"));
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QGroupBox(QStringLiteral("巡检模式选择"), this);
    auto* modeLayout = new QVBoxLayout(modes);
    const char* modeTexts[3] = {"一直巡检", "设备未连接或软件未开启时巡检", "从不巡检"};
    auto* group = new QButtonGroup(this);
    // The index is the mode number itself: Load picks the button by config.mode, and Apply stores
    // the index of the checked one.
    for (int i = 0; i < 3; ++i) {
        m_modes[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(modeTexts[i]), modes);
        group->addButton(m_modes[static_cast<size_t>(i)], i);
        modeLayout->addWidget(m_modes[static_cast<size_t>(i)]);
    }
    layout->addWidget(modes);
    auto* kinds = new QGroupBox(QStringLiteral("巡检参数"), this);
    auto* grid = new QGridLayout(kinds);
    const char* kindTexts[8] = {"GMA", "亮度", "箱体偏移量", "箱体模板", "箱体设置参数", "环境监控", "待机图片", "逐点校正使能"};
    for (int i = 0; i < 8; ++i) {
        m_checks[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf8(kindTexts[i]), kinds);
        // Four checks to a row: index 5 goes to row 1, column 1.
        grid->addWidget(m_checks[static_cast<size_t>(i)], i / 4, i % 4);
    }
    layout->addWidget(kinds);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* apply = new QPushButton(QStringLiteral("应用(&A)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(&E)"), this);
    buttons->addWidget(apply);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    Load();
}

void CDeviceDetectConfigDlg::Load()
{
    // Read into a local first, so a failed read leaves m_record and the widgets untouched.
    DetectConfig config;
    if (!m_control || !m_control->IsOpen() || !m_control->GetDetectConfig(config))
        return;
    m_record = config;
    // The fields stand in the order of the labels in the constructor, because flag i sets check i.
    const uint32_t flags[8] = {config.gma, config.lum,  config.offset,       config.mt,
                               config.settingParameter, config.ep, config.standbyImage, config.bpv};
    for (int i = 0; i < 8; ++i)
        m_checks[static_cast<size_t>(i)]->setChecked(flags[i] != 0);
    // Keeps a mode outside 0 to 2 from indexing past the three buttons; no button is changed then.
    if (config.mode < 3)
        m_modes[config.mode]->setChecked(true);
}

bool CDeviceDetectConfigDlg::Apply()
{
    auto flag = [this](int kind) { return m_checks[static_cast<size_t>(kind)]->isChecked() ? 1u : 0u; };
    m_record.gma = flag(kGamma);
    m_record.lum = flag(kBrightness);
    m_record.offset = flag(kOffset);
    m_record.mt = flag(kTemplate);
    m_record.settingParameter = flag(kSettingParameters);
    m_record.ep = flag(kEnvironment);
    m_record.standbyImage = flag(kStandbyPicture);
    m_record.bpv = flag(kCorrection);
    // With no button checked the mode that was read stays in the record: a mode of 7 is written
    // back as 7 unless the user picks another.
    for (uint16_t mode = 0; mode < 3; ++mode)
        if (m_modes[mode]->isChecked())
            m_record.mode = mode;
    // Without a controller the record has still taken the widgets' values, but nothing is written.
    if (!m_control)
        return false;
    IPictureQualityControl* control = m_control;
    // The task holds its own copy, so later changes to m_record do not reach a write in progress.
    const DetectConfig record = m_record;
    return m_task.Run([control, record](PromptedCardTask&) { return control->IsOpen() && control->WriteSenderParameters(record); },
                      {L"开始设置...", L"成功", L"失败"});
}
