/*
 * Edits four byte values and a switch, loading them from settings and, on Apply, sending them to
 * the controller and storing them again. Values are matched by index throughout: the Value enum,
 * the key names and the labels share one order. Load fills the widgets at construction; Apply
 * reads them back on the dialog's thread before any work is handed to the task.
 */
#include "Halvern/dialogs/CColorCorrectConfigDlg.h"

#include "Halvern/models/IPictureQualityControl.h"
#include "common/IConfigFilebase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cwchar>
#include <optional>
#include <string>

namespace {

const wchar_t* const kSection = L"pixel_color_correct";
// Kept in the order of the Value enum; a key moved here would load and store another box's value.
const wchar_t* const kKeys[CColorCorrectConfigDlg::kValues] = {L"val_bg", L"val_gb", L"val_gr", L"val_rg"};

// The user file's value of a key, else the system file's.
std::optional<std::wstring> Setting(IConfigFilebase* settings, const wchar_t* key)
{
    // The scope order gives the user's value precedence. A key found in neither file gives
    // nullopt, which Load takes as "leave the widget as it is".
    for (const int scope : {SETTING_SCOPE_USER, SETTING_SCOPE_SYSTEM}) {
        wchar_t buffer[260] = {};
        if (settings->GetString(kSection, key, buffer, 260, scope, nullptr))
            return std::wstring(buffer);
    }
    return std::nullopt;
}

}  // namespace

CColorCorrectConfigDlg::CColorCorrectConfigDlg(IPictureQualityControl* control, IConfigFilebase* settings,
                                               QWidget* parent)
    : QDialog(parent), m_control(control), m_settings(settings), m_task(this)
{
    setWindowTitle(QStringLiteral("色度校正参数"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const char* labels[kValues] = {"bg(绿色补蓝色):", "gb(蓝色补绿色):", "gr(红色补绿色):", "rg(绿色补红色):"};
    for (int i = 0; i < kValues; ++i) {
        auto* box = new QSpinBox(this);
        // This range is what lets Apply narrow the value to one byte without loss.
        box->setRange(0, 255);
        form->addRow(QString::fromUtf8(labels[i]), box);
        m_values[static_cast<size_t>(i)] = box;
    }
    layout->addLayout(form);
    m_enable = new QCheckBox(QStringLiteral("启用色度校正"), this);
    layout->addWidget(m_enable);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* apply = new QPushButton(QStringLiteral("应用(&A)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(&E)"), this);
    buttons->addWidget(apply);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because it writes into the check and boxes created above.
    Load();
}

void CColorCorrectConfigDlg::Load()
{
    if (!m_settings)
        return;
    // The comparison is exact: "True" or "1" clears the check.
    if (const auto enable = Setting(m_settings, L"enable"))
        m_enable->setChecked(*enable == L"true");
    // Text that is not a number reads as 0, and the spin box clamps the rest to its range: "300"
    // shows 255 and "-5" shows 0.
    for (int i = 0; i < kValues; ++i)
        if (const auto value = Setting(m_settings, kKeys[i]))
            m_values[static_cast<size_t>(i)]->setValue(static_cast<int>(std::wcstol(value->c_str(), nullptr, 10)));
}

bool CColorCorrectConfigDlg::Apply()
{
    const bool enable = m_enable->isChecked();
    std::array<uint8_t, kValues> values{};
    for (int i = 0; i < kValues; ++i)
        values[static_cast<size_t>(i)] = static_cast<uint8_t>(m_values[static_cast<size_t>(i)]->value());
    bool done = false;
    if (m_control) {
        IPictureQualityControl* control = m_control;
        // The task gets copies of the switch and values, so it does not touch the widgets. The
        // controller is tested for being open inside the task, at the time of the write.
        done = m_task.Run(
            [control, enable, values](PromptedCardTask&) {
                return control->IsOpen() &&
                       control->ApplyPixelColorCorrection(enable, values[kBg], values[kGb], values[kGr], values[kRg]);
            },
            {L"开始设置...", L"完成", L"失败"});
    }
    // The settings are stored whatever the card write gave, and also without a controller; the
    // return value speaks only for the cards.
    if (m_settings) {
        m_settings->SetString(kSection, L"enable", enable ? L"true" : L"false", SETTING_SCOPE_USER, nullptr);
        for (int i = 0; i < kValues; ++i)
            m_settings->SetString(kSection, kKeys[i], std::to_wstring(values[static_cast<size_t>(i)]).c_str(),
                                  SETTING_SCOPE_USER, nullptr);
    }
    return done;
}
