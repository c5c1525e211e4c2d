/*
 * Mirrors a controller's environment readings and brightness switch in a row of widgets. Two
 * threads meet here: RefreshStatus compares and stores on the worker, then posts Refresh, which
 * copies the stored state into the widgets on the panel's thread. They share m_texts, under
 * m_textLock, and the atomic m_enableShown. Clicks go the other way, from the widgets straight to
 * the controller.
 */
#include "Halvern/dialogs/CAutoLUMMan.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/models/IPictureQualityControl.h"
#include "common/SupportHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using dialog_text::Text;

namespace {

// The order must match the Status enum and the label keys in the constructor, since the three are
// joined by index alone.
std::array<std::wstring, CAutoLUMMan::kStatusCount> TextsOf(const EnvironmentStatus& status)
{
    return {status.temperature1, status.temperature2, status.displayBrightness, status.humidity, status.ambientLight};
}

}  // namespace

CAutoLUMMan::CAutoLUMMan(IPictureQualityControl* control, QWidget* parent) : QWidget(parent), m_control(control)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(200, 200, 200));
    setPalette(palette);
    // The parameters group holds the monitoring card's status and the automatic brightness.
    auto* outer = new QVBoxLayout(this);
    auto* parameters = new QGroupBox(Text(L"IDS_MCBMAN_ENVIRONMENT_CONFIG_GROUP_PARAMETER"), this);
    outer->addWidget(parameters);
    auto* layout = new QHBoxLayout(parameters);
    auto* status = new QGroupBox(Text(L"IDS_MCBMAN_ENVIRONMENT_CONFIG_GROUP_STATUS"), this);
    auto* grid = new QGridLayout(status);
    const wchar_t* labels[kStatusCount] = {L"IDS_MCBMAN_ENVIRONMENT_CONFIG_LABEL_ENVIRONMENT_TEMPERATURE_1",
                                           L"IDS_MCBMAN_ENVIRONMENT_CONFIG_LABEL_ENVIRONMENT_TEMPERATURE_2",
                                           L"IDS_MCBMAN_ENVIRONMENT_CONFIG_LABEL_SCREEN_BRIGHTNESS",
                                           L"IDS_MCBMAN_ENVIRONMENT_CONFIG_LABEL_ENVIRONMENT_HUMIDITY",
                                           L"IDS_MCBMAN_ENVIRONMENT_CONFIG_LABEL_AMBIENT_LIGHT_VAL"};
    // The grid fills downwards, three entries to a column, each taking a label cell and a box
    // cell. Index 4 (ambient light) lands in row 4 % 3 = 1, its label in column (4 / 3) * 2 = 2
    // and its box in column 3.
    for (int i = 0; i < kStatusCount; ++i) {
        grid->addWidget(new QLabel(Text(labels[i]), status), i % 3, (i / 3) * 2);
        auto* box = new QLineEdit(status);
        box->setReadOnly(true);
        grid->addWidget(box, i % 3, (i / 3) * 2 + 1);
        m_boxes[static_cast<size_t>(i)] = box;
    }
    layout->addWidget(status, 2);
    auto* automatic = new QGroupBox(Text(L"IDS_MCBMAN_ENVIRONMENT_CONFIG_GROUP_AUTOMATIC_BRIGHTNESS_CONFIG"), this);
    auto* column = new QVBoxLayout(automatic);
    m_enable = new QCheckBox(Text(L"IDS_MCBMAN_ENVIRONMENT_CONFIG_CHECK_ENABLE_AUTOLUM"), automatic);
    m_configure = new QPushButton(Text(L"IDS_MCBMAN_ENVIRONMENT_CONFIG_BUTTON_CONFIG"), automatic);
    column->addWidget(m_enable);
    column->addWidget(m_configure);
    column->addStretch();
    layout->addWidget(automatic, 1);
    // clicked is not emitted by setChecked, so a refresh that changes the check does not write the
    // value back to the controller.
    connect(m_enable, &QCheckBox::clicked, this, &CAutoLUMMan::OnEnableClicked);
    connect(m_configure, &QPushButton::clicked, this, &CAutoLUMMan::OnConfigure);
    m_config = new CAutoLUMConfigDlg(this);
    // Exported profiles carry the program's version from its run-info file.
    int major = 0, minor = 0, build = 0;
    if (ReadRunInfoVersion(&major, &minor, &build))
        m_config->SetVersion({static_cast<uint32_t>(major), static_cast<uint32_t>(minor), static_cast<uint32_t>(build)});
    m_runConfig = [](CAutoLUMConfigDlg& dialog) { return dialog.exec(); };
    // Until the first reading every box shows the controller's "unknown" text.
    if (m_control && m_control->IsOpen()) {
        m_texts = TextsOf(m_control->GetEnvironmentStatus());
        m_enableShown = m_control->AutoBrightnessEnabled();
    }
    Refresh(false);
}

void CAutoLUMMan::RefreshStatus()
{
    const bool open = m_control && m_control->IsOpen();
    // A null or closed controller counts as five empty texts and switch 0, so a lost connection
    // blanks the boxes and clears the check through the same comparison as a changed reading.
    const std::array<std::wstring, kStatusCount> texts =
        open ? TextsOf(m_control->GetEnvironmentStatus()) : std::array<std::wstring, kStatusCount>{};
    bool changed = false;
    {
        // The controller has been read before the lock is taken, so Refresh does not hold up the
        // panel's thread waiting for a reading.
        std::lock_guard<std::mutex> lock(m_textLock);
        if (texts != m_texts) {
            m_texts = texts;
            changed = true;
        }
    }
    if (changed) {
        ++m_textPosts;
        // The queued call runs on the panel's thread, where widgets may be touched. It carries no
        // texts: Refresh shows whatever is stored by then.
        QMetaObject::invokeMethod(this, [this] { Refresh(false); }, Qt::QueuedConnection);
    }
    const uint32_t enable = open ? m_control->AutoBrightnessEnabled() : 0;
    if (enable != m_enableShown.load()) {
        // Stored before the post, so the next poll finds both values equal and does not post the
        // same change again.
        m_enableShown = enable;
        ++m_switchPosts;
        QMetaObject::invokeMethod(this, [this] { Refresh(true); }, Qt::QueuedConnection);
    }
}

void CAutoLUMMan::Refresh(bool)
{
    std::array<std::wstring, kStatusCount> texts;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        texts = m_texts;
    }
    for (int i = 0; i < kStatusCount; ++i)
        m_boxes[static_cast<size_t>(i)]->setText(QString::fromStdWString(texts[static_cast<size_t>(i)]));
    // Keeps toggled silent as well while the check follows the controller.
    const QSignalBlocker blocker(m_enable);
    m_enable->setChecked(m_enableShown.load() != 0);
}

void CAutoLUMMan::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the switch is read anew on showing; the texts are the ones last stored.
    if (m_control && m_control->IsOpen())
        m_enableShown = m_control->AutoBrightnessEnabled();
    Refresh(true);
}

void CAutoLUMMan::OnEnableClicked()
{
    if (!m_control || !m_control->IsOpen())
        return;
    const uint32_t enable = m_enable->isChecked() ? 1 : 0;
    m_control->SetAutoBrightnessEnabled(enable);
    // Recorded at once, so a poll that reads the same value back sees no change and posts nothing.
    m_enableShown = enable;
}

void CAutoLUMMan::OnConfigure()
{
    if (!m_control || !m_control->IsOpen())
        return;
    // The editor starts from the controller's present rows at each opening; any result but
    // Accepted leaves the controller's rows untouched.
    m_config->SetRows(m_control->AutoBrightnessRows());
    if (m_runConfig(*m_config) == QDialog::Accepted)
        m_control->SetAutoBrightnessRows(m_config->Rows());
}
