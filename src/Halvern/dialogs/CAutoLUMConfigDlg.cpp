/*
 * Lets the user edit a list of brightness rows and load or save it as a profile. m_rows is the
 * data and the tree widget only its picture: changes go to m_rows first, and FillList then
 * rebuilds the whole list, so that item i stands for row i. The sliders and boxes below the list
 * hold a row still to be added and touch m_rows only through AddRow. Cancel does not undo changes
 * in m_rows, so a caller should take Rows() only after the dialog was accepted.
 */
#include "Halvern/dialogs/CAutoLUMConfigDlg.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/PromptBox.h"
#include "Halvern/files/AutoBrightnessProfile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using dialog_text::Text;

CAutoLUMConfigDlg::CAutoLUMConfigDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_TITLE"));
    // File chooser and message box are replaceable functions; these defaults serve until
    // SetFileChooser or SetMessage puts others in their place.
    m_choose = [](QWidget* parent, bool save, const QString& filter, const QString& title) {
        return save ? QFileDialog::getSaveFileName(parent, title, QString(), filter)
                    : QFileDialog::getOpenFileName(parent, title, QString(), filter);
    };
    m_message = [](QWidget* parent, const QString& text) {
        prompt_box::Show(parent, text, prompt_box::Kind::Warning);
    };
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_LIST_DISPLAY_LUM"),
                             Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_LIST_MIN_LUM"),
                             Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_LIST_MAX_LUM"),
                             Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_LIST_DELAY_TIMES"),
                             Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_LIST_NAME")});
    // Wide enough for the header texts of every language.
    for (int c = 0; c < 5; ++c)
        m_list->header()->resizeSection(c, std::max(c < 4 ? 100 : 150, m_list->header()->sectionSizeHint(c)));
    layout->addWidget(m_list);

    auto* grid = new QGridLayout;
    const wchar_t* labels[3] = {L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_MIN_LUX", L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_MAX_LUX",
                                L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_DISPLAY_LUM"};
    const int maxima[3] = {1024, 1024, 100};
    const char* units[3] = {"lux", "lux", "%"};
    // The two light rows with "~" between them (the range from the one to the other),
    // then the brightness row.
    const int rows[3] = {0, 2, 3};
    auto* between = new QLabel(QStringLiteral("~"), this);
    between->setObjectName(QStringLiteral("lightRangeMark"));
    grid->addWidget(between, 1, 0, Qt::AlignHCenter);
    for (int i = 0; i < 3; ++i) {
        const int row = rows[i];
        grid->addWidget(new QLabel(Text(labels[i]), this), row, 0);
        m_sliders[i] = new QSlider(Qt::Horizontal, this);
        m_sliders[i]->setRange(0, maxima[i]);
        grid->addWidget(m_sliders[i], row, 1);
        // Starts as "0" because the slider starts at 0 and valueChanged is sent only when the
        // value changes; without the text the box would stay empty until the first move.
        m_numbers[i] = new QLineEdit(QStringLiteral("0"), this);
        m_numbers[i]->setReadOnly(true);
        m_numbers[i]->setMaximumWidth(60);
        grid->addWidget(m_numbers[i], row, 2);
        grid->addWidget(new QLabel(QString::fromLatin1(units[i]), this), row, 3);
        connect(m_sliders[i], &QSlider::valueChanged, this,
                [this, i](int value) { m_numbers[i]->setText(QString::number(value)); });
    }
    grid->addWidget(new QLabel(Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_NAME"), this), 4, 0);
    m_text = new QLineEdit(this);
    m_text->setMaxLength(259);
    grid->addWidget(m_text, 4, 1, 1, 3);
    grid->addWidget(new QLabel(Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_DELAY_EXEC"), this), 5, 0);
    m_delay = new QSpinBox(this);
    // Exactly the range of a signed 16-bit number, because the row stores the delay in 16 bits.
    m_delay->setRange(-32768, 32767);
    grid->addWidget(m_delay, 5, 1);
    grid->addWidget(new QLabel(Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_DELAY_TIME"), this), 5, 2);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    // AddRow returns bool and does not fit this member pointer type, so its entry is null and the
    // loop below connects it through a lambda.
    const std::pair<const wchar_t*, void (CAutoLUMConfigDlg::*)()> actions[] = {
        {L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_ADD", nullptr},
        {L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_DEL", &CAutoLUMConfigDlg::DeleteSelectedRows},
        {L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_EXPORT", &CAutoLUMConfigDlg::Export},
        {L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_IMPORT", &CAutoLUMConfigDlg::Import},
    };
    for (const auto& [key, action] : actions) {
        auto* button = new QPushButton(Text(key), this);
        if (action)
            connect(button, &QPushButton::clicked, this, action);
        else
            connect(button, &QPushButton::clicked, this, [this] { AddRow(); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* ok = new QPushButton(Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_OK"), this);
    auto* cancel = new QPushButton(Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_CANCEL"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(620, 560);
}

// The rows come by value, so editing works on the dialog's own copy.
void CAutoLUMConfigDlg::SetRows(std::vector<AutoBrightnessRow> rows)
{
    m_rows = std::move(rows);
    FillList();
}

// The sliders limit what they are given: a minimum of 2000 lux shows as 1024, and AddRow then
// reads 1024. The text is cut to the length limit of its box in the same way.
void CAutoLUMConfigDlg::SetEditedRow(uint32_t minimum, uint32_t maximum, int brightness, int delay, const QString& text)
{
    m_sliders[0]->setValue(static_cast<int>(minimum));
    m_sliders[1]->setValue(static_cast<int>(maximum));
    m_sliders[2]->setValue(brightness);
    m_delay->setValue(delay);
    m_text->setText(text);
}

bool CAutoLUMConfigDlg::AddRow()
{
    const auto minimum = static_cast<uint32_t>(m_sliders[0]->value());
    const auto maximum = static_cast<uint32_t>(m_sliders[1]->value());
    const int brightness = m_sliders[2]->value();
    // The range must not be empty: 100 to 100 is refused, 100 to 101 is taken. Overlapping or
    // repeated ranges are not checked against the rows already there.
    if (maximum <= minimum || brightness > 100)
        return false;
    AutoBrightnessRow row;
    row.text = m_text->text().toStdWString();
    row.value1 = static_cast<uint16_t>(brightness);
    // Keeps the sign in an unsigned field: -5 is stored as 65531, and FillList casts it back to
    // -5.
    row.value2 = static_cast<uint16_t>(static_cast<int16_t>(m_delay->value()));
    row.value3 = minimum;
    row.value4 = maximum;
    m_rows.push_back(row);
    FillList();
    return true;
}

void CAutoLUMConfigDlg::DeleteSelectedRows()
{
    std::vector<int> selected;
    // The position in the list serves as index into m_rows, which works because FillList adds one
    // item per row in the same order.
    for (QTreeWidgetItem* item : m_list->selectedItems())
        selected.push_back(m_list->indexOfTopLevelItem(item));
    // Sorting through reverse iterators puts the highest index first. With rows 1 and 3 selected,
    // 3 goes first and 1 keeps its place; the other way round, row 3 would have moved to 2 before
    // its turn.
    std::sort(selected.rbegin(), selected.rend());
    for (const int index : selected)
        if (index >= 0 && index < static_cast<int>(m_rows.size()))
            m_rows.erase(m_rows.begin() + index);
    FillList();
}

// Rebuilding creates new items, so the selection is lost and item pointers taken earlier are no
// longer valid.
void CAutoLUMConfigDlg::FillList()
{
    m_list->clear();
    // Only "%1" is replaced and the last per cent sign stays as text: 80 shows as "80%".
    for (const AutoBrightnessRow& row : m_rows)
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {QStringLiteral("%1%").arg(row.value1), QString::number(row.value3), QString::number(row.value4),
             QString::number(static_cast<int16_t>(row.value2)), QString::fromStdWString(row.text)}));
}

bool CAutoLUMConfigDlg::SaveProfile(const QString& path)
{
    return AutoBrightnessProfile::Save(path.toStdString(), m_rows, m_version);
}

bool CAutoLUMConfigDlg::LoadProfile(const QString& path)
{
    // Cleared before reading, so that a failed import leaves no rows of the former profile in
    // view.
    m_list->clear();
    // Reads straight into m_rows. After a file that ends early, the rows read so far are in m_rows
    // but not in the list; the next FillList, for example after AddRow, shows them.
    const AutoBrightnessProfile::LoadResult result = AutoBrightnessProfile::LoadFile(path.toStdString(), m_rows);
    if (result == AutoBrightnessProfile::LoadResult::Truncated) {
        // The rows read before the end stay; the list shows rows only after a whole import.
        m_message(this, Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_FILE_DAMAGED"));
        return false;
    }
    // Returns without a message; the caller learns of it only from the result.
    if (result == AutoBrightnessProfile::LoadResult::CannotOpen)
        return false;
    FillList();
    return true;
}

void CAutoLUMConfigDlg::Export()
{
    // With no rows the file chooser does not even open.
    if (m_rows.empty())
        return;
    QString path = m_choose(this, true, Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_FILTER"),
                            Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_SAVE"));
    // A name typed without an extension is a profile all the same.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ea");
    // An empty path means the chooser was cancelled and ends quietly. Before this, "night" has
    // become "night.ea", while "night.txt" keeps its own extension.
    if (!path.isEmpty() && !SaveProfile(path))
        m_message(this, Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_FILE_DAMAGED"));
}

void CAutoLUMConfigDlg::Import()
{
    const QString path = m_choose(this, false, Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_FILTER"),
                                  Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_OPEN"));
    // The result is not needed here: LoadProfile shows the message for a damaged file itself.
    if (!path.isEmpty())
        LoadProfile(path);
}
