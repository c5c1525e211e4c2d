/*
 * Builds the brightness dialog from the device list it is given and turns the controls into
 * commands through the shared services object. A single controller is adjusted in a panel that
 * calls back into DeviceAdjusted; a colour temperature goes out as one request for all
 * controllers, and the same method then refreshes their rows. The fixed and timed modes store
 * their setting first, then send the command, and tell the frame only when the command is done. A
 * row's text is held twice, in a visible label and in the item's user data, so the two have to
 * change together.
 */
#include "Ostrelle/screen_control/GlobalAdjustLUMDlg.h"

#include "Ostrelle/screen_control/ColorTemperatureParameterConfigDlg.h"
#include "Ostrelle/screen_control/LUMAddjustCtrl.h"
#include "Ostrelle/screen_control/TimerLUMConfigDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ostrelle {

namespace {

// Reads one stored brightness code. Blanks around the number are accepted, so " 128 " gives 128; a
// missing key, an empty text, "abc", "-1" and "129" all give nothing, and the caller keeps its
// default. The range is checked before the cast, so no value is narrowed.
std::optional<uint16_t> Code(const std::optional<std::wstring>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = QString::fromStdWString(*text).trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 128)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

CGlobalAdjustLUMDlg::CGlobalAdjustLUMDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices, Files files,
                                         QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_devices(std::move(devices)), m_files(std::move(files))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_DLG_LIGHTNESS"));
    resize(460, 440);
    m_list = ColourTemperatureList(m_files.colourTable);
    // The services may come without a settings reader. The keys then count as absent, and the
    // dialog opens with both boxes unchecked and the fixed codes at 128, 128, 128.
    const auto read = [this](const wchar_t* section, const wchar_t* key) {
        return m_services.readSetting ? m_services.readSetting(section, key) : std::nullopt;
    };

    m_grid = new CControllerGrid(m_services.Text(L"IDS_OSTREL_NO_SENDING_CARD"), this);
    m_temperatures = new QComboBox(this);
    m_description = new QLineEdit(this);
    m_description->setReadOnly(true);
    auto* tableConfig = new QPushButton(m_services.Text(L"IDS_OSTREL_CT_BTN_CONFIG"), this);
    m_fixed = new QCheckBox(m_services.Text(L"IDS_OSTREL_LUM_ENABLEFIXLUM"), this);
    m_fixedText = new QLineEdit(this);
    m_fixedText->setReadOnly(true);
    auto* fixedConfig = new QPushButton(m_services.Text(L"IDS_OSTREL_LUM_FIXLUMCONFIG"), this);
    m_timed = new QCheckBox(m_services.Text(L"IDS_OSTREL_LUM_TIMER"), this);
    auto* timedConfig = new QPushButton(m_services.Text(L"IDS_OSTREL_LUM_TIMER_CONFIG"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel(m_services.Text(L"IDS_OSTREL_CT_SCREENCT"), this), 0, 0);
    controls->addWidget(m_temperatures, 0, 1);
    controls->addWidget(m_description, 0, 2);
    controls->addWidget(tableConfig, 0, 3);
    controls->addWidget(m_fixed, 1, 0);
    controls->addWidget(m_fixedText, 1, 1, 1, 2);
    controls->addWidget(fixedConfig, 1, 3);
    controls->addWidget(m_timed, 2, 0);
    controls->addWidget(timedConfig, 2, 3);
    layout->addLayout(controls);

    // Just the exact text "True" checks the box; "true", "1" or a missing key leaves it off.
    m_fixed->setChecked(read(L"FixLum", L"Enable") == std::optional<std::wstring>(L"True"));
    const wchar_t* const colourKeys[] = {L"Red", L"Green", L"Blue"};
    // The colours are taken one by one, so a bad one does not spoil the others: Red "64", Green
    // "abc" and no Blue give 64, 128, 128.
    for (size_t c = 0; c < 3; ++c)
        if (const std::optional<uint16_t> code = Code(read(L"FixLum", colourKeys[c])))
            m_fixedCodes[c] = *code;
    m_fixedText->setText(CodesText(m_fixedCodes));
    m_timed->setChecked(read(L"TimerLum", L"Enable") == std::optional<std::wstring>(L"True"));

    // Groups are added in the order of m_devices, so group i belongs to m_devices[i].
    // AdjustDevice, DeviceAdjusted and DeviceText rely on that match.
    for (size_t i = 0; i < m_devices.size(); ++i) {
        QTreeWidgetItem* group = m_grid->AddGroup(m_services.Text(L"IDS_OSTREL_DLG_LIGHTNESS_INFO"),
                                                  m_services.Text(L"IDS_OSTREL_DLG_LIGHTNESS_DEVICEID"), DeviceIdText(m_devices[i].id));
        m_grid->AddRow(group, m_services.Text(L"IDS_OSTREL_DLG_LIGHTNESS_ADJUST"), CodesText(m_devices[i].brightness), false);
        auto* button = new QPushButton(QStringLiteral("..."), m_grid);
        button->setMaximumWidth(32);
        // Child 0 is the id row that AddGroup makes, so the row just added is child 1, the same
        // number that Row(i, 1) uses elsewhere.
        QTreeWidgetItem* adjustRow = group->child(1);
        auto* holder = new QWidget(m_grid);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(adjustRow->text(1), holder);
        row->addWidget(label, 1);
        row->addWidget(button);
        // The label has already taken the text, so the cell can be emptied; otherwise the item
        // would paint its own text underneath the holder. The user data keeps a copy for
        // DeviceText.
        adjustRow->setText(1, QString());
        adjustRow->setData(1, Qt::UserRole, label->text());
        m_grid->setItemWidget(adjustRow, 1, holder);
        connect(button, &QPushButton::clicked, this, [this, i] { AdjustDevice(static_cast<int>(i)); });
    }
    FillColourTemperatures();

    // QComboBox::activated and QCheckBox::clicked come from the user's action, not from
    // setCurrentIndex or setChecked, so filling in the controls from settings and device values
    // sends no command.
    connect(m_temperatures, &QComboBox::activated, this,
            [this](int index) { SelectColourTemperature(m_temperatures->itemData(index).toUInt()); });
    connect(tableConfig, &QPushButton::clicked, this, [this] { ConfigureColourTemperatures(); });
    connect(m_fixed, &QCheckBox::clicked, this, [this] { OnFixedClicked(); });
    connect(fixedConfig, &QPushButton::clicked, this, [this] { ConfigureFixed(); });
    connect(m_timed, &QCheckBox::clicked, this, [this] { OnTimedClicked(); });
    connect(timedConfig, &QPushButton::clicked, this, [this] { ConfigureSchedule(); });
}

QString CGlobalAdjustLUMDlg::CodesText(const BrightnessCodes& codes) const
{
    return BrightnessText(m_services.Text(L"IDS_OSTREL_DLG_LIGHTNESS_DJUSTINFO"), codes,
                          m_services.Text(L"IDS_OSTREL_LUM_UNKNOWN"));
}

// Rebuilds the box from m_list, at construction and again after the table dialog. The description
// changes only when an entry matches the controllers' common codes.
void CGlobalAdjustLUMDlg::FillColourTemperatures()
{
    const QSignalBlocker block(m_temperatures);
    m_temperatures->clear();
    QStringList texts;
    for (const auto& [temperature, code] : m_list)
        texts.push_back(QString::number(temperature));
    texts.sort();  // the list is sorted as text: "10000" before "6500"
    // The number travels as item data, so choosing and finding an entry do not depend on its place
    // in the text order.
    for (const QString& text : texts)
        m_temperatures->addItem(text, text.toUInt());
    // A combo box selects the first item added to it when it was empty. Without this reset it
    // would show a temperature that nobody chose.
    m_temperatures->setCurrentIndex(-1);
    // Preselected only when every controller has the same codes.
    if (m_devices.empty())
        return;
    const BrightnessCodes common = m_devices.front().brightness;
    // One differing colour is enough to leave the box unselected: controllers at 100, 90, 80 and
    // 100, 90, 79 have no common temperature.
    for (const DeviceStatusEntry& device : m_devices)
        if (device.brightness != common)
            return;
    // The map runs by rising temperature, so when two temperatures share the same codes the lower
    // one is shown.
    for (const auto& [temperature, code] : m_list)
        if (code.codes == common) {
            m_temperatures->setCurrentIndex(m_temperatures->findData(temperature));
            m_description->setText(QString::fromStdU16String(code.description));
            return;
        }
}

// Shows codes that have already been sent; it sends nothing itself. The loop goes on after a
// match, so entries sharing an id are all refreshed, and an unknown id changes nothing.
void CGlobalAdjustLUMDlg::DeviceAdjusted(const DeviceId& id, const BrightnessCodes& codes)
{
    for (size_t i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].id != id)
            continue;
        QTreeWidgetItem* row = m_grid->Row(static_cast<int>(i), 1);
        row->setData(1, Qt::UserRole, CodesText(codes));
        // The cell's widget is the holder with the label and the button in it, so the label has to
        // be looked up among its children.
        if (auto* label = m_grid->itemWidget(row, 1) ? m_grid->itemWidget(row, 1)->findChild<QLabel*>() : nullptr)
            label->setText(CodesText(codes));
    }
}

// Opens the adjust panel for one controller. While the fixed brightness is checked the panel stays
// closed and the user gets a message instead; an index outside the device list is ignored.
void CGlobalAdjustLUMDlg::AdjustDevice(int device)
{
    if (device < 0 || static_cast<size_t>(device) >= m_devices.size())
        return;
    if (m_fixed->isChecked()) {
        if (m_services.message)
            m_services.message(m_services.Text(L"IDS_OSTREL_LUM_FIXLUMPROMPT"), m_services.Text(L"IDS_OSTREL_PROMPT"));
        return;
    }
    const DeviceStatusEntry& entry = m_devices[static_cast<size_t>(device)];
    CLUMAddjustCtrl panel(m_services, this);
    // The callback captures this dialog, which outlives the panel on the stack. It has to be in
    // place before the panel runs, since it is the way results come back.
    panel.SetParameters([this](const DeviceId& id, const BrightnessCodes& codes) { DeviceAdjusted(id, codes); },
                        entry.brightness, entry.id);
    // The result is not needed: in this mode the panel's button sends without closing, so several
    // changes may have been reported by the time the user leaves.
    runDialog(panel);
}

// Sends the codes of one listed temperature to all controllers. A temperature that is not in
// m_list is ignored before anything is shown or sent.
void CGlobalAdjustLUMDlg::SelectColourTemperature(uint32_t temperature)
{
    const auto found = m_list.find(temperature);
    if (found == m_list.end())
        return;
    const BrightnessCodes codes = found->second.codes;
    m_description->setText(QString::fromStdU16String(found->second.description));
    const CommandRun run =
        m_services.Run(m_services.Texts(L"IDS_OSTREL_DLG_COLOR_START", L"IDS_OSTREL_DLG_COLOR_FAILTURE", L"IDS_OSTREL_DLG_COLOR_SUCCESS"),
                       {EncodeSetBrightness(true, DeviceId{}, codes)}, kReplyBrightness, kPipeWaitMs);
    // One request covers all controllers, so the rows change together or, when it is not done, not
    // at all.
    if (run.AllDone())
        for (const DeviceStatusEntry& device : m_devices)
            DeviceAdjusted(device.id, codes);
}

// Sends the state of the box together with the current codes. The frame hears of it only after the
// command is done.
void CGlobalAdjustLUMDlg::SendFixed()
{
    const bool on = m_fixed->isChecked();
    const CommandRun run =
        m_services.Run(m_services.Texts(L"IDS_OSTREL_DLG_COLOR_START", L"IDS_OSTREL_DLG_COLOR_FAILTURE", nullptr),
                       {EncodeFixedBrightness(on, m_fixedCodes)}, 0, kPipeWaitMs);
    if (run.AllDone() && m_services.notifyFrame)
        m_services.notifyFrame(NTF_FIXED_BRIGHTNESS, on ? 1 : 0, reinterpret_cast<LPARAM>(m_fixedCodes.data()));
}

// The setting is written before the command goes out, so the choice is kept whatever the outcome
// of the command.
void CGlobalAdjustLUMDlg::OnFixedClicked()
{
    if (m_services.writeSetting)
        m_services.writeSetting(L"FixLum", L"Enable", m_fixed->isChecked() ? L"True" : L"False");
    SendFixed();
}

// Edits the fixed codes in the same panel, but in the mode where its button just accepts. Cancel
// returns before the codes, the settings or the controllers are touched.
void CGlobalAdjustLUMDlg::ConfigureFixed()
{
    CLUMAddjustCtrl panel(m_services, this);
    panel.SetValues(m_fixedCodes);
    if (runDialog(panel) != QDialog::Accepted)
        return;
    m_fixedCodes = panel.GetValues();
    if (m_services.writeSetting) {
        // The codes are written as plain decimal numbers, the form that Code reads when the dialog
        // is next opened.
        m_services.writeSetting(L"FixLum", L"Red", std::to_wstring(m_fixedCodes[0]));
        m_services.writeSetting(L"FixLum", L"Green", std::to_wstring(m_fixedCodes[1]));
        m_services.writeSetting(L"FixLum", L"Blue", std::to_wstring(m_fixedCodes[2]));
        m_services.writeSetting(L"FixLum", L"Enable", m_fixed->isChecked() ? L"True" : L"False");
    }
    m_fixedText->setText(CodesText(m_fixedCodes));
    // This goes out even when the box is unchecked; the new codes then travel with the off flag.
    SendFixed();
}

// Works like the fixed box, but the command and the notification carry no codes, just on or off.
void CGlobalAdjustLUMDlg::OnTimedClicked()
{
    const bool on = m_timed->isChecked();
    if (m_services.writeSetting)
        m_services.writeSetting(L"TimerLum", L"Enable", on ? L"True" : L"False");
    const CommandRun run =
        m_services.Run(m_services.Texts(L"IDS_OSTREL_DLG_COLOR_START", L"IDS_OSTREL_DLG_COLOR_FAILTURE", nullptr),
                       {EncodeTimedBrightness(on)}, 0, kPipeWaitMs);
    if (run.AllDone() && m_services.notifyFrame)
        m_services.notifyFrame(NTF_TIMED_BRIGHTNESS, on ? 1 : 0, 0);
}

void CGlobalAdjustLUMDlg::ConfigureColourTemperatures()
{
    CColorTemperatureParameterConfigDlg table(m_services, m_files.colourTable, this);
    if (runDialog(table) != QDialog::Accepted)
        return;
    // After OK the list is taken from the dialog's model rather than read from the file again.
    // emplace keeps the first entry when a temperature occurs twice.
    m_list.clear();
    for (const ColourTemperatureEntry& entry : table.Model().Table().entries)
        m_list.emplace(entry.temperature, ColourTemperatureCode{ColourCodes(table.Model().Table(), entry), entry.description});
    const QString description = m_description->text();  // the description box keeps its text
    FillColourTemperatures();
    m_description->setText(description);
}

// The notification goes out after OK whether or not the timed box is checked, and it carries no
// values; Cancel sends nothing.
void CGlobalAdjustLUMDlg::ConfigureSchedule()
{
    CTimerLUMConfigDlg schedule(m_services, m_files.schedule, this);
    if (runDialog(schedule) == QDialog::Accepted && m_services.notifyFrame)
        m_services.notifyFrame(NTF_UPDATE_TIMED_BRIGHTNESS, 0, 0);
}

}  // namespace ostrelle
