/*
 * Edits a table of colour temperatures, each with three luminances and a description, held in
 * m_model. Buttons change the model and then call ShowTable, which rebuilds the list and enables
 * adding and deleting only once the model is configured; selecting a row copies its entry into the
 * input fields. A small nested dialog asks for the three maximum luminances that Configure passes
 * to the model. Open and Save work on files the user picks, while OK writes to m_file, the path
 * given at construction.
 */
#include "Ostrelle/screen_control/ColorTemperatureParameterConfigDlg.h"

#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostrelle {

namespace {

// The validator limits typing to ten digits, the length of the largest 32-bit value. It still
// admits an empty field and numbers such as 9999999999, so the text must be read through Number,
// which checks both.
QLineEdit* NumberEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit));
    return edit;
}

// Gives no value for an empty field or one above 32 bits: 4294967295 is accepted, 4294967296 is
// not. Reading into 64 bits first lets the limit be tested before the cast could cut the number
// off.
std::optional<uint32_t> Number(const QLineEdit* edit)
{
    bool ok = false;
    const qulonglong value = edit->text().toULongLong(&ok);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// The order red, green, blue is also the index order of the maxima and luminance arrays, so the
// rows and the table must keep it.
const wchar_t* const kColourGroups[] = {L"IDS_OSTREL_CT_SETTING_STATIC_REDPARAMETER", L"IDS_OSTREL_CT_SETTING_STATIC_GREENPARAMETER",
                                        L"IDS_OSTREL_CT_SETTING_STATIC_BLUEPARAMETER"};

// The maximum luminances (the coordinates are kept as they are: nothing uses them).
class CMaxColorTemperatureConfigDlg final : public QDialog {
public:
    // Starts from the current maxima, so a user who wants to change one colour can leave the other
    // two as they are.
    CMaxColorTemperatureConfigDlg(const ScreenDialogServices& services, const std::array<uint32_t, 3>& maxima, QWidget* parent)
        : QDialog(parent)
    {
        setWindowTitle(services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_MAXLUMCTCONFIG"));
        auto* layout = new QFormLayout(this);
        for (int c = 0; c < 3; ++c) {
            m_edits[c] = NumberEdit(this);
            m_edits[c]->setText(QString::number(maxima[static_cast<size_t>(c)]));
            layout->addRow(services.Text(kColourGroups[c]) + QStringLiteral(" - ") + services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_MAXLUM"),
                           m_edits[c]);
        }
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_OK"), QDialogButtonBox::AcceptRole);
        buttons->addButton(services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_CANCEL"), QDialogButtonBox::RejectRole);
        layout->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (Maxima())
                accept();  // a maximum of 0 keeps the dialog open
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    // All three maxima or none: one empty, oversized or zero field voids the whole result. The OK
    // handler uses this as its check, and the caller reads the values through it after the dialog
    // has closed.
    std::optional<std::array<uint32_t, 3>> Maxima() const
    {
        std::array<uint32_t, 3> maxima{};
        for (size_t c = 0; c < 3; ++c) {
            const std::optional<uint32_t> value = Number(m_edits[c]);
            if (!value || *value == 0)
                return std::nullopt;
            maxima[c] = *value;
        }
        return maxima;
    }

private:
    QLineEdit* m_edits[3] = {};
};

}  // namespace

CColorTemperatureParameterConfigDlg::CColorTemperatureParameterConfigDlg(const ScreenDialogServices& services,
                                                                         std::filesystem::path file, QWidget* parent)
    : QDialog(parent), m_services(services), m_file(std::move(file))
{
    setWindowTitle(m_services.Text(L"IDS_OSTREL_CT_SETTING_TITLE"));
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_LIST_CT"), m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_LIST_LUM"),
                             m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_LIST_NAME")});
    m_temperature = NumberEdit(this);
    m_description = new QLineEdit(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_CT"), this), 0, 0);
    fields->addWidget(m_temperature, 0, 1);
    fields->addWidget(new QLabel(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_NAME"), this), 0, 2);
    fields->addWidget(m_description, 0, 3);
    for (int c = 0; c < 3; ++c) {
        m_maximum[c] = new QLineEdit(this);
        // The maxima are display only here; ShowTable fills them from the model, and they are
        // changed through the configuration dialog or by opening another file.
        m_maximum[c]->setEnabled(false);
        m_luminance[c] = NumberEdit(this);
        fields->addWidget(new QLabel(m_services.Text(kColourGroups[c]), this), 1 + c, 0);
        fields->addWidget(new QLabel(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_MAXLUM"), this), 1 + c, 1);
        fields->addWidget(m_maximum[c], 1 + c, 2);
        fields->addWidget(new QLabel(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_CURLUM"), this), 1 + c, 3);
        fields->addWidget(m_luminance[c], 1 + c, 4);
    }
    m_add = new QPushButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_ADD"), this);
    m_delete = new QPushButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_DEL"), this);
    auto* save = new QPushButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_SAVE"), this);
    auto* open = new QPushButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_OPEN"), this);
    auto* configure = new QPushButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_CONFIG"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_CANCEL"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(fields);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_delete, save, open, configure})
        row->addWidget(button);
    layout->addLayout(row);
    layout->addWidget(buttons);

    const QString filter = m_services.Text(L"IDS_OSTREL_CT_SETTING_STATIC_FILTER");
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
    connect(m_add, &QPushButton::clicked, this, [this] { AddEntry(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(configure, &QPushButton::clicked, this, [this] { OpenConfiguration(); });
    // The filter is captured by value because the handler runs long after the constructor's local
    // is gone. An unset openFile callback and a cancelled choice both end as an empty string, and
    // nothing is opened.
    connect(open, &QPushButton::clicked, this, [this, filter] {
        const QString chosen = m_services.openFile ? m_services.openFile(filter, QStringLiteral("ct")) : QString();
        if (!chosen.isEmpty())
            OpenFile(platform::PathFromWide(chosen.toStdWString()));
    });
    connect(save, &QPushButton::clicked, this, [this, filter] {
        // An unconfigured table is never offered for saving: the file chooser is not even shown.
        const QString chosen = m_model.Configured() && m_services.saveFile ? m_services.saveFile(filter, QStringLiteral("ct")) : QString();
        if (!chosen.isEmpty())
            SaveFile(platform::PathFromWide(chosen.toStdWString()));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Store())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The result is not checked; ShowTable presents whatever the model holds afterwards, and if
    // that is not configured, adding and deleting stay disabled.
    m_model.Open(m_file);
    ShowTable();
}

// Rebuilds the rows in the order of the model's entries, which ShowSelected relies on to turn a
// row number into an entry. It has to run after each change to the model, since the buttons' state
// and the maxima are refreshed here too.
void CColorTemperatureParameterConfigDlg::ShowTable()
{
    m_list->clear();
    const ColourTemperatureTable& table = m_model.Table();
    for (const ColourTemperatureEntry& entry : table.entries)
        new QTreeWidgetItem(m_list, {QString::number(entry.temperature),
                                     QStringLiteral("%1,%2,%3").arg(entry.luminance[0]).arg(entry.luminance[1]).arg(entry.luminance[2]),
                                     QString::fromStdU16String(entry.description)});
    for (int c = 0; c < 3; ++c)
        m_maximum[c]->setText(QString::number(table.maxima[static_cast<size_t>(c)]));
    // AddEntry refuses an unconfigured table as well, so a direct call is covered without the
    // disabled button.
    m_add->setEnabled(m_model.Configured());
    m_delete->setEnabled(m_model.Configured());
    m_temperature->setEnabled(m_model.Configured());
}

void CColorTemperatureParameterConfigDlg::ShowSelected()
{
    // Without a current item the index is -1 and the input fields keep their text. The upper bound
    // guards against a row that has no entry in the model.
    const int index = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (index < 0 || static_cast<size_t>(index) >= m_model.Table().entries.size())
        return;
    const ColourTemperatureEntry& entry = m_model.Table().entries[static_cast<size_t>(index)];
    m_temperature->setText(QString::number(entry.temperature));
    m_description->setText(QString::fromStdU16String(entry.description));
    for (int c = 0; c < 3; ++c)
        m_luminance[c]->setText(QString::number(entry.luminance[static_cast<size_t>(c)]));
}

bool CColorTemperatureParameterConfigDlg::Configure(const std::array<uint32_t, 3>& maxima, const std::array<float, 6>& coordinates)
{
    const bool done = m_model.Configure(maxima, coordinates);
    // The table is shown again whether or not the model took the values, so the window matches the
    // model in both cases.
    ShowTable();
    return done;
}

void CColorTemperatureParameterConfigDlg::OpenConfiguration()
{
    CMaxColorTemperatureConfigDlg dialog(m_services, m_model.Table().maxima, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // Only the maxima come from the dialog; the coordinates already in the table are passed back
    // unchanged.
    if (const std::optional<std::array<uint32_t, 3>> maxima = dialog.Maxima())
        Configure(*maxima, m_model.Table().coordinates);
}

// Builds the entry completely before touching the model, so a field that does not parse leaves the
// table as it was. With 6500 as the temperature, 100 for red and green left empty, it returns
// false at green without a message; prompts appear only for an unconfigured table and for an entry
// the model reports as existing.
bool CColorTemperatureParameterConfigDlg::AddEntry()
{
    const auto prompt = [this](const wchar_t* key) {
        if (m_services.message)
            m_services.message(m_services.Text(key), m_services.Text(L"IDS_OSTREL_PROMPT"));
    };
    if (!m_model.Configured()) {
        prompt(L"IDS_OSTREL_CT_SETTING_STATIC_NOCONFIG");
        return false;
    }
    ColourTemperatureEntry entry;
    const std::optional<uint32_t> temperature = Number(m_temperature);
    if (!temperature)
        return false;
    entry.temperature = *temperature;
    for (size_t c = 0; c < 3; ++c) {
        const std::optional<uint32_t> value = Number(m_luminance[c]);
        if (!value)
            return false;
        entry.luminance[c] = *value;
    }
    entry.description = m_description->text().toStdU16String();
    const ColourTemperatureTableModel::Added added = m_model.Add(entry);
    if (added == ColourTemperatureTableModel::Added::Exists)
        prompt(L"IDS_OSTREL_CT_SETTING_STATIC_CONFIGED");
    // Any result other than Done ends here with the list not rebuilt and the typed values still in
    // the fields.
    if (added != ColourTemperatureTableModel::Added::Done)
        return false;
    ShowTable();
    return true;
}

void CColorTemperatureParameterConfigDlg::DeleteSelected()
{
    QTreeWidgetItem* current = m_list->currentItem();
    if (!current)
        return;
    // The entry is found by its temperature, not its row. Column 0 was written with
    // QString::number, so toUInt gives back the same value; changing that column's format would
    // break deletion.
    m_model.Delete(current->text(0).toUInt());
    ShowTable();
}

// m_file stays as it is, so after opening another file OK still writes the table to the path given
// at construction.
bool CColorTemperatureParameterConfigDlg::OpenFile(const std::filesystem::path& file)
{
    const bool read = m_model.Open(file);
    ShowTable();
    return read;
}

bool CColorTemperatureParameterConfigDlg::SaveFile(const std::filesystem::path& file) const
{
    // The version numbers go into the saved file. They start at zero, so a part that
    // ReadRunInfoVersion does not set is saved as 0.
    int version[3] = {0, 0, 0};
    ReadRunInfoVersion(&version[0], &version[1], &version[2]);
    // The configured test comes first, so an unconfigured table returns false without Save being
    // called and no file is touched.
    return m_model.Configured() &&
           m_model.Save(file, {static_cast<uint32_t>(version[0]), static_cast<uint32_t>(version[1]), static_cast<uint32_t>(version[2])});
}

// False, which keeps the dialog open, means only that the table is not configured. A failed write
// is traced and the result is still true, so the dialog closes.
bool CColorTemperatureParameterConfigDlg::Store()
{
    if (!m_model.Configured())
        return false;
    if (!SaveFile(m_file))
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "cannot write %s", m_file.c_str());
    return true;
}

}  // namespace ostrelle
