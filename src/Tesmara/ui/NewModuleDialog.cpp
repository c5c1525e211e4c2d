/*
 * Builds the form for a new module and turns its entries into a ModuleInfo. The constructor fills
 * both chip lists from the chip library; choosing a chip walks the library again to copy that
 * chip's description into m_info, and typing the scan count switches the scan list on or off.
 * accept checks the fields, writes the remaining values into m_info and closes the dialog only
 * when every check has passed.
 */
#include "Tesmara/ui/NewModuleDialog.h"

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleServices.h"
#include "common/PluginInterfaces.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/IChipManRecordSet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

namespace tesmara {
namespace {

// Asks the host for the record set; null without a host or when the query fails. WalkChips
// releases what it gets here once its walk is over.
IChipManRecordSet* ChipLibrary()
{
    IPluginHost* host = GetHost();
    void* out = nullptr;
    if (!host || !host->QueryPlugin(design_ids::kWoventClsid, design_ids::IID_CHIP_MAN_RECORDSET, &out) || !out)
        return nullptr;
    return static_cast<IChipManRecordSet*>(static_cast<IBaseInterface*>(out));
}

// Walks the library's records; `visit` returns false to stop.
void WalkChips(const std::function<bool(IChipManRecordSet&)>& visit)
{
    IChipManRecordSet* chips = ChipLibrary();
    if (!chips)
        return;
    // The record set is a cursor: the visitor reads whichever record it stands on, and returning
    // false leaves the loop but still reaches the Release below.
    for (bool on = chips->MoveFirst(); on; on = chips->MoveNext())
        if (!visit(*chips))
            break;
    chips->Release();
}

QLineEdit* NumberField(int digits, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(digits);
    // The field owns its validator. Two digits allow 0 to 99, any other count 0 to 999, so a zero
    // can be typed and is refused only by accept.
    field->setValidator(new QIntValidator(0, digits == 2 ? 99 : 999, field));
    return field;
}

// Succeeds only for a whole number from low to high, both included. An empty field reads as 0 and
// fails; value is overwritten even then.
bool Number(const QLineEdit* field, int low, int high, int& value)
{
    bool ok = false;
    value = field->text().toInt(&ok);
    return !field->text().isEmpty() && ok && value >= low && value <= high;
}

}  // namespace

NewModuleDialog::NewModuleDialog(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_prompts(prompts),
      m_pins(NumberField(2, this)),
      m_scans(NumberField(2, this)),
      m_width(NumberField(3, this)),
      m_height(NumberField(3, this)),
      m_driver(new QComboBox(this)),
      m_scan(new QComboBox(this)),
      m_driverType(new QLineEdit(this)),
      m_scanType(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("新建模块"));
    setObjectName(QStringLiteral("NewModuleDialog"));
    auto* basics = new QGroupBox(QStringLiteral("基本信息"), this);
    auto* basicForm = new QFormLayout(basics);
    basicForm->addRow(QStringLiteral("Pin数:"), m_pins);
    basicForm->addRow(QStringLiteral("扫描行数:"), m_scans);
    basicForm->addRow(QStringLiteral("长度:"), m_width);
    basicForm->addRow(QStringLiteral("宽度:"), m_height);
    auto* nameRow = new QHBoxLayout;
    for (auto& part : m_name) {
        part = new QLineEdit(this);
        part->setMaxLength(6);
        nameRow->addWidget(part);
    }
    basicForm->addRow(QStringLiteral("模块规格:"), nameRow);
    auto* chipsBox = new QGroupBox(QStringLiteral("驱动芯片信息"), this);
    auto* chipForm = new QFormLayout(chipsBox);
    m_driverType->setReadOnly(true);
    m_scanType->setReadOnly(true);
    chipForm->addRow(QStringLiteral("驱动芯片:"), m_driver);
    chipForm->addRow(QStringLiteral("芯片类型:"), m_driverType);
    chipForm->addRow(QStringLiteral("扫描芯片:"), m_scan);
    chipForm->addRow(QStringLiteral("芯片类型:"), m_scanType);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &NewModuleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewModuleDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basics);
    layout->addWidget(chipsBox);
    layout->addWidget(buttons);

    // The lists are filled before the signals are connected, so adding items and resetting the
    // index does not run ChipChosen.
    FillChipLists();
    connect(m_driver, &QComboBox::currentIndexChanged, this, [this] { ChipChosen(false); });
    connect(m_scan, &QComboBox::currentIndexChanged, this, [this] { ChipChosen(true); });
    connect(m_scans, &QLineEdit::textChanged, this, &NewModuleDialog::ScansTyped);
}

void NewModuleDialog::FillChipLists()
{
    m_driver->clear();
    m_scan->clear();
    WalkChips([this](IChipManRecordSet& chip) {
        // A null name is listed as an empty text, which ChipChosen treats like no choice.
        const QString name = QString::fromWCharArray(chip.GetName() ? chip.GetName() : L"");
        (chip.GetChipKind() == 0 ? m_driver : m_scan)->addItem(name);
        return true;
    });
    // Adding the first item to an empty combo box selects it, so both lists are set back to no
    // choice; accept relies on the index -1 to notice that no chip was picked.
    m_driver->setCurrentIndex(-1);
    m_scan->setCurrentIndex(-1);
}

void NewModuleDialog::ChipChosen(bool scan)
{
    QComboBox* list = scan ? m_scan : m_driver;
    QLineEdit* typeField = scan ? m_scanType : m_driverType;
    ChipDescription& chip = scan ? m_info.scanChip : m_info.driverChip;
    const QString selected = list->currentText();
    if (list->currentIndex() < 0 || selected.isEmpty()) {
        typeField->clear();
        return;
    }
    const int kind = scan ? 1 : 0;
    WalkChips([&](IChipManRecordSet& record) {
        const QString name = QString::fromWCharArray(record.GetName() ? record.GetName() : L"");
        // The kind is compared as well as the name, since a driver and a scan chip could share
        // one. The first match ends the walk, so of equal names in one list the earliest record
        // counts.
        if (record.GetChipKind() != kind || name != selected)
            return true;
        chip = {name.toStdWString(), record.GetChipType(), kind, static_cast<uint32_t>(record.GetPolarity())};
        if (chip.type == 0 || chip.type == 1)
            typeField->setText(chip.type == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        return false;
    });
}

// Runs at each change of the text, so typing 16 passes through 1: that drops the scan chip and
// disables its list, then the 6 enables the list again with nothing chosen. An empty field or 0
// leaves the list as it is.
void NewModuleDialog::ScansTyped()
{
    const int scans = m_scans->text().toInt();
    if (m_scans->text().isEmpty() || scans == 0)
        return;
    if (scans == 1) {
        m_scan->setCurrentIndex(-1);
        m_scan->setEnabled(false);
        m_scanType->clear();
    } else {
        m_scan->setEnabled(true);
    }
}

void NewModuleDialog::accept()
{
    int pins = 0, scans = 0, width = 0, height = 0;
    // The first field that fails is named in the refusal and takes the focus.
    const auto refuse = [this](QWidget* field, const QString& why) {
        m_prompts.Tell(this, LoadModuleDesignText(L"IDS_MODULE_NEW_REFUSED", QStringLiteral("参数不正确: ")) + why);
        field->setFocus();
    };
    // The label takes %1 and the limit %2; the lower bound 1 is part of the text and must agree
    // with the low value passed to Number.
    const auto range = [](const QString& label, int high) {
        return LoadModuleDesignText(L"IDS_MODULE_NEW_RANGE", QStringLiteral("%1应为 1 - %2.")).arg(label).arg(high);
    };
    if (!Number(m_pins, 1, ModuleInfo::kMaxPins, pins))
        return refuse(m_pins, range(LoadModuleDesignText(L"IDS_MODULE_NEW_PINS", QStringLiteral("Pin数")), ModuleInfo::kMaxPins));
    if (!Number(m_scans, 1, ModuleInfo::kMaxScans, scans))
        return refuse(m_scans, range(LoadModuleDesignText(L"IDS_MODULE_NEW_SCANS", QStringLiteral("扫描行数")), ModuleInfo::kMaxScans));
    if (!Number(m_width, 1, ModuleInfo::kMaxSide, width))
        return refuse(m_width, range(LoadModuleDesignText(L"IDS_MODULE_NEW_LENGTH", QStringLiteral("长度")), ModuleInfo::kMaxSide));
    if (!Number(m_height, 1, ModuleInfo::kMaxSide, height))
        return refuse(m_height, range(LoadModuleDesignText(L"IDS_MODULE_NEW_WIDTH", QStringLiteral("宽度")), ModuleInfo::kMaxSide));
    // Each side may be in range while the product is too large. The three-digit fields bound it by
    // 999 x 999 = 998001, which fits an int.
    if (width * height > ModuleInfo::kMaxPoints)
        return refuse(m_width, LoadModuleDesignText(L"IDS_MODULE_NEW_TOOMANYPOINTS", QStringLiteral("长度 × 宽度不能超过 %1 点."))
                                    .arg(ModuleInfo::kMaxPoints));
    // The parts are stored before the check because Name() is asked of m_info. They remain there
    // after a refusal and are overwritten at the next OK.
    for (size_t i = 0; i < m_name.size(); ++i)
        m_info.nameParts[i] = m_name[i]->text().toStdWString();
    if (m_info.Name().empty())
        return refuse(m_name[0], LoadModuleDesignText(L"IDS_MODULE_NEW_NONAME", QStringLiteral("模块规格为空.")));
    if (m_driver->currentIndex() < 0)
        return refuse(m_driver, LoadModuleDesignText(L"IDS_MODULE_NEW_NODRIVER", QStringLiteral("未选择驱动芯片.")));
    // A module with one scan row needs no scan chip; ScansTyped has already emptied and disabled
    // that list.
    if (scans != 1 && m_scan->currentIndex() < 0)
        return refuse(m_scan, LoadModuleDesignText(L"IDS_MODULE_NEW_NOSCANCHIP", QStringLiteral("未选择扫描芯片.")));
    // The fields hold at most three digits, so the 16-bit casts cut nothing off.
    m_info.pins = static_cast<uint16_t>(pins);
    m_info.scans = static_cast<uint16_t>(scans);
    m_info.width = static_cast<uint16_t>(width);
    m_info.height = static_cast<uint16_t>(height);
    m_info.defined = true;
    QDialog::accept();
}

}  // namespace tesmara
