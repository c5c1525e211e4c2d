/*
 * Builds the chip editor and keeps its list, its controls and the chip library in step. The
 * library object holds the data; list rows carry only text, so the handlers go from a row back to
 * its record by chip name. Selecting a row spreads the polarity bits of the record over the
 * combos, and modifying it composes them into a number again. Changes go to the library first, and
 * the list follows only when the library accepted them.
 */
#include "Fennick/CChipManDlg.h"

#include "common/SupportHelpers.h"
#include "common/design/DesignLibrary.h"
#include "platform/CodePage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace fennick {
namespace {

constexpr int kDriverLibrary = 0xff00ab;
constexpr int kScanLibrary = 0xff00ac;
constexpr int kScanCombos[] = {4017, 4003, 4004};
constexpr int kDriverCombos[] = {4018, 4016, 4019};

}  // namespace

// The widgets are created without a parent; the layouts hand them to this widget or the group box,
// which then delete them.
CChipManDlg::CChipManDlg(QWidget* parent, std::wstring libraryPath)
    : QWidget(parent),
      m_path(std::move(libraryPath)),
      m_list(new QTreeWidget),
      m_library(new QComboBox),
      m_name(new QLineEdit),
      m_type(new QComboBox)
{
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("芯片名称"), QStringLiteral("类型"), QStringLiteral("芯片库")});
    m_list->setRootIsDecorated(false);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The order matters: OnChipSelected picks the library by index, 0 for driver and 1 for scan.
    m_library->addItem(QStringLiteral("驱动芯片库"), kDriverLibrary);
    m_library->addItem(QStringLiteral("扫描芯片库"), kScanLibrary);
    m_name->setMaxLength(24);
    // With one entry and the box disabled, the index stays 0, which AddChip requires for a driver
    // chip.
    m_type->addItem(QStringLiteral("A"));
    m_type->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("芯片库:"), m_library);
    form->addRow(QStringLiteral("芯片规格/型号:"), m_name);
    auto* typeLabel = new QLabel(QStringLiteral("芯片类型:"));
    form->addRow(typeLabel, m_type);
    m_labels.push_back({4037, typeLabel});
    const std::pair<int, const char*> rows[] = {
        {4017, "译码/移位扫描控制:"},   {4003, "移位扫描数据极性控制:"}, {4004, "移位扫描所存控制:"},
        {4018, "图像串行数据极性控制:"}, {4016, "图像串行数据锁存控制:"}, {4019, "图像OE信号极性控制:"}};
    for (const auto& [id, text] : rows) {
        auto* combo = new QComboBox;
        // Low comes before high so that the index of the combo equals its polarity bit.
        combo->addItems({QStringLiteral("低"), QStringLiteral("高")});
        combo->setProperty(kControlIdProperty, id);
        combo->setEnabled(false);
        auto* label = new QLabel(QString::fromUtf8(text));
        form->addRow(label, combo);
        m_combos.push_back({id, combo});
        m_labels.push_back({id, label});
    }
    auto* buttons = new QHBoxLayout;
    for (const auto& [id, text] : {std::pair<int, const char*>{4011, "增加芯片"}, {4013, "修改芯片"}, {4012, "删除芯片"}}) {
        auto* button = new QPushButton(QString::fromUtf8(text));
        button->setProperty(kControlIdProperty, id);
        buttons->addWidget(button);
        m_buttons.push_back({id, button});
    }
    auto* group = new QGroupBox(QStringLiteral("芯片信息"));
    auto* right = new QVBoxLayout(group);
    right->addLayout(form);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(group);

    // Combo and Button search the vectors filled above and give null for an unknown id, so the
    // connections have to come after those loops.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CChipManDlg::OnChipSelected);
    connect(m_library, &QComboBox::currentIndexChanged, this, &CChipManDlg::OnLibraryChanged);
    connect(Combo(4017), &QComboBox::currentIndexChanged, this, &CChipManDlg::OnScanControlChanged);
    connect(Button(4011), &QPushButton::clicked, this, &CChipManDlg::AddChip);
    connect(Button(4013), &QPushButton::clicked, this, &CChipManDlg::ModifyChip);
    connect(Button(4012), &QPushButton::clicked, this, &CChipManDlg::DeleteChip);

    LoadChipLibrary();
    // The starting state fits the first library entry, the driver one, with no row selected: a
    // chip can be added but not changed or deleted.
    ShowChipControls(false);
    Button(4011)->setEnabled(true);
    Button(4012)->setEnabled(false);
    Button(4013)->setEnabled(false);
}

QComboBox* CChipManDlg::Combo(int id) const
{
    for (const auto& [key, combo] : m_combos)
        if (key == id)
            return combo;
    return nullptr;
}

QPushButton* CChipManDlg::Button(int id) const
{
    for (const auto& [key, button] : m_buttons)
        if (key == id)
            return button;
    return nullptr;
}

// With no library selected the data reads as 0, which counts as scan here, so callers rule out a
// negative index first.
bool CChipManDlg::ScanSelected() const { return m_library->currentData().toInt() != kDriverLibrary; }

void CChipManDlg::AddRow(const ChipRecord& record)
{
    // The list is sorted, so the row may move as its name is set; the pointer stays valid.
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(0, QString::fromStdWString(record.name));
    // Scan chips have no type to show; a driver chip shows A for 0, B for 1 and nothing for other
    // values.
    row->setText(1, record.isScan ? QString() : record.type == 0 ? QStringLiteral("A") : record.type == 1 ? QStringLiteral("B") : QString());
    row->setText(2, record.isScan ? QStringLiteral("扫描芯片") : QStringLiteral("驱动芯片"));
}

void CChipManDlg::LoadChipLibrary()
{
    m_list->clear();
    if (!m_path.empty()) {
        m_chips.Load(m_path);
    } else {
        // The user's library when there is one, else the shipped one; changes go to the user's.
        const std::string save = designlib::SavePath(designlib::Library::Chips).string();
        m_chips.Load(platform::Utf8ToWide(designlib::ReadPath(designlib::Library::Chips).string()),
                     platform::Utf8ToWide(save));
    }
    for (const ChipRecord& record : m_chips.Records())
        AddRow(record);
}

// Switches the right side between the scan and driver settings and puts both sets back to low, so
// nothing of the chip shown before remains. Callers that show a chip must therefore set the combos
// afterwards.
void CChipManDlg::ShowChipControls(bool scan)
{
    for (int id : kScanCombos) {
        Combo(id)->setCurrentIndex(0);
        Combo(id)->setVisible(scan);
    }
    for (int id : kDriverCombos) {
        Combo(id)->setCurrentIndex(0);
        Combo(id)->setVisible(!scan);
        Combo(id)->setEnabled(!scan);
    }
    for (const auto& [id, label] : m_labels) {
        const bool scanLabel = id == 4017 || id == 4003 || id == 4004;
        // The type label (4037) belongs to driver chips only; another label shows when its side
        // matches, so 4018 is visible for scan = false and 4017 for scan = true.
        label->setVisible(id == 4037 ? !scan : scanLabel == scan);
    }
    if (scan) {
        Combo(4017)->setEnabled(true);
        // These two depend on 4017 being high, and it was just set low; OnScanControlChanged
        // enables them later.
        Combo(4003)->setEnabled(false);
        Combo(4004)->setEnabled(false);
    }
    m_type->setCurrentIndex(0);
    m_type->setVisible(!scan);
}

void CChipManDlg::OnLibraryChanged()
{
    if (m_library->currentIndex() < 0)
        return;
    Button(4011)->setEnabled(true);
    m_name->setEnabled(true);
    // The selected row may belong to the other library now, so changing or deleting waits until a
    // row is selected again.
    Button(4012)->setEnabled(false);
    Button(4013)->setEnabled(false);
    ShowChipControls(ScanSelected());
}

void CChipManDlg::OnScanControlChanged()
{
    const bool high = Combo(4017)->currentIndex() == 1;
    // A low 4017 takes the two dependent settings back to low as well, so no high value stays
    // behind in a disabled combo.
    if (!high) {
        Combo(4003)->setCurrentIndex(0);
        Combo(4004)->setCurrentIndex(0);
    }
    Combo(4003)->setEnabled(high);
    Combo(4004)->setEnabled(high);
}

void CChipManDlg::OnChipSelected()
{
    QTreeWidgetItem* row = m_list->currentItem();
    // The current row can be unselected, for example after a Ctrl+click on it, so both are
    // checked.
    if (!row || !row->isSelected()) {
        Button(4012)->setEnabled(false);
        Button(4013)->setEnabled(false);
        return;
    }
    // The lookup goes by name because sorting makes row numbers differ from the order of the
    // records.
    const ChipRecord* record = m_chips.Find(row->text(0).toStdWString());
    if (!record)
        return;
    const ChipRecord chip = *record;
    m_name->setEnabled(true);
    m_name->setText(QString::fromStdWString(chip.name));
    {
        // Without the blocker OnLibraryChanged would run in between and reset the controls and
        // buttons that are set below.
        const QSignalBlocker block(m_library);
        m_library->setCurrentIndex(chip.isScan ? 1 : 0);
    }
    ShowChipControls(chip.isScan);
    // Bits 0, 4 and 5 belong to scan chips, bits 1 to 3 to driver chips. A scan polarity of 17
    // (binary 10001) sets 4017 and 4003 high and 4004 low; a driver polarity of 10 (binary 1010)
    // sets 4018 and 4019 high and 4016 low.
    auto bit = [&](int n) { return (chip.polarity >> n) & 1; };
    if (chip.isScan) {
        Combo(4017)->setCurrentIndex(bit(0));
        // setCurrentIndex signals nothing when the index stays the same, hence the direct call. It
        // must come before the next two lines, since it clears both combos when 4017 is low.
        OnScanControlChanged();
        Combo(4003)->setCurrentIndex(bit(4));
        Combo(4004)->setCurrentIndex(bit(5));
    } else if (chip.type == 0) {
        Combo(4018)->setCurrentIndex(bit(1));
        Combo(4016)->setCurrentIndex(bit(2));
        Combo(4019)->setCurrentIndex(bit(3));
    }
    Button(4011)->setEnabled(true);
    Button(4012)->setEnabled(true);
    Button(4013)->setEnabled(true);
}

void CChipManDlg::AddChip()
{
    const std::wstring name = m_name->text().toStdWString();
    // The name is the key by which rows find their records, so an empty or already used name is
    // refused without a message.
    if (m_library->currentIndex() < 0 || name.empty() || m_chips.Find(name))
        return;
    const bool scan = ScanSelected();
    int32_t polarity = 0;
    if (!scan) {
        if (m_type->currentIndex() != 0)
            return;
        polarity = ChipLibrary::DriverPolarity(Combo(4018)->currentIndex(), Combo(4016)->currentIndex(),
                                               Combo(4019)->currentIndex());
    }
    if (!m_chips.AddChip(scan, name, 0, polarity))
        return;
    // The row is built from the same values that the library just accepted, so the list need not
    // be loaded again.
    AddRow(ChipRecord{name, 0, scan, polarity});
}

void CChipManDlg::ModifyChip()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row || m_library->currentIndex() < 0)
        return;
    // Cut to 24 characters, the limit set for the name field.
    const std::wstring oldName = row->text(0).left(24).toStdWString();
    const ChipRecord* record = m_chips.Find(oldName);
    // A chip cannot change its library here: the selected library must be the chip's own, which
    // also means that the visible combos are the ones composed below.
    if (!record || record->isScan != ScanSelected())
        return;
    const bool scan = record->isScan;
    const int32_t composed =
        scan ? ChipLibrary::ScanPolarity(Combo(4017)->currentIndex(), Combo(4003)->currentIndex(),
                                         Combo(4004)->currentIndex())
             : ChipLibrary::DriverPolarity(Combo(4018)->currentIndex(), Combo(4016)->currentIndex(),
                                           Combo(4019)->currentIndex());
    // The stored polarity goes in beside the composed one, so it has to be read from the record
    // before ModifyChip changes the library.
    const int32_t polarity = ChipLibrary::MergePolarity(scan, record->polarity, composed);
    const std::wstring newName = m_name->text().toStdWString();
    const int32_t type = m_type->currentIndex() < 0 ? 0 : m_type->currentIndex();
    // On refusal the row keeps its old texts and still leads to the unchanged record.
    if (!m_chips.ModifyChip(oldName, newName, type, polarity))
        return;
    row->setText(0, QString::fromStdWString(newName));
    if (!scan)
        row->setText(1, type == 0 ? QStringLiteral("A") : QStringLiteral("B"));
}

void CChipManDlg::DeleteChip()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row)
        return;
    // The library entry goes first; deleting the item also takes its row out of the list, and a
    // refused deletion leaves both in place.
    if (m_chips.DeleteChip(row->text(0).left(24).toStdWString()))
        delete row;
}

}  // namespace fennick
