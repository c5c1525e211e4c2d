/*
 * Collects the module's basic parameters and starts the wizard with them. The constructor fills
 * the lists from the chip records and the socket folders, Input gathers the fields into one
 * WizardInput, and OnNext builds a new wizard and runs it on that input. The wizard is kept
 * afterwards, so that OnModuleRange can pass points on to it. The cell design button works
 * separately, by a notification whose answer sets the button's text.
 */
#include "Tesmara/ui/wizard/CFirstPageSettingDlg.h"

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/wizard/DialogStepRunner.h"
#include "Tesmara/ui/wizard/StepTexts.h"
#include "common/INotifyService.h"
#include "common/SupportHelpers.h"
#include "common/design/DesignLibrary.h"
#include "common/design/SharedDesignFiles.h"
#include "platform/CodePage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace tesmara {
namespace {

// The validator limits typing to whole numbers from 0 to 999999 and belongs to the field, which
// deletes it. It does not apply to text set from code.
QLineEdit* NumberField(uint32_t value, QWidget* parent)
{
    auto* field = new QLineEdit(QString::number(value), parent);
    field->setValidator(new QIntValidator(0, 999999, field));
    return field;
}

// An empty field, which the validator lets the user leave behind, gives 0, as does any text that
// is not a number.
uint32_t NumberOf(const QLineEdit* field) { return field->text().toUInt(); }

}  // namespace

std::vector<ChipRecord> CFirstPageSettingDlg::LoadChipLibrary()
{
    const std::wstring language = ChipList::ActiveLanguageSuffix();
    std::filesystem::path file = std::filesystem::path(platform::WideToUtf8(GetModuleFolder(L"Tesmara"))) / "ChipLib.xml";
    // A library in the module's own folder wins; the shared one is looked up only when that file
    // does not exist.
    if (!std::filesystem::exists(file))
        file = designshare::ReadPath(designshare::SharedFile::ChipLibrary, "Tesmara");
    return ChipList::Load(file, language);
}

// The chips and files are moved into members, so the body must use m_chips and not the emptied
// parameter. The channel and prompts are kept by reference and must outlive the page.
CFirstPageSettingDlg::CFirstPageSettingDlg(std::vector<ChipRecord> chips, ITestPatternChannel& channel,
                                           UserPrompts& prompts, WizardFiles files, QWidget* parent)
    : QWidget(parent),
      m_chips(std::move(chips)),
      m_channel(channel),
      m_prompts(prompts),
      m_files(std::move(files)),
      m_runner(std::make_unique<DialogStepRunner>(prompts, this)),
      m_horizontal(NumberField(16, this)),
      m_vertical(NumberField(16, this)),
      m_groups(NumberField(2, this)),
      m_virtualPosition(NumberField(0, this)),
      m_virtualLength(NumberField(0, this)),
      m_scanChips(new QComboBox(this)),
      m_sockets(new QComboBox(this)),
      m_virtualModes(new QComboBox(this)),
      m_copyModes(new QComboBox(this)),
      m_splitModes(new QComboBox(this)),
      m_rowSignalD(new QCheckBox(StepText(L"IDS_MODULE_FIRSETDLG_INSERTMODE"), this)),
      m_split(new QCheckBox(StepText(L"IDS_MODULE_FIRSETDLG_ONEGROUPCUTMODULE"), this)),
      m_colourSwap(new QCheckBox(StepText(L"IDS_MODULE_FIRSETDLG_COLOR_SWAP"), this)),
      m_cellDesign(new QPushButton(StepText(L"IDS_MODULE_FIRSETDLG_CELLNODESIGNED"), this)),
      m_next(new QPushButton(StepText(L"IDS_MODULE_FIRSETDLG_NEXT"), this))
{
    setWindowTitle(StepText(L"IDS_MODULE_SETTING_TITLE"));
    // The order must follow the values of ModuleKind, since the loop below casts the index to the
    // kind and TypeButton and Input rely on the same match.
    const wchar_t* typeKeys[] = {L"IDS_MODULE_FIRSETDLG_SIGLECOLOR", L"IDS_MODULE_FIRSETDLG_FULLCOLOR",
                                 L"IDS_MODULE_FIRSETDLG_DOUBLECOLOR", L"IDS_MODULE_FIRSETDLG_VIRTUAL"};
    auto* typeBox = new QGroupBox(StepText(L"IDS_MODULE_FIRSETDLG_MODULETYPE"), this);
    auto* typeLayout = new QHBoxLayout(typeBox);
    for (size_t i = 0; i < m_types.size(); ++i) {
        m_types[i] = new QRadioButton(StepText(typeKeys[i]), typeBox);
        typeLayout->addWidget(m_types[i]);
        const auto kind = static_cast<ModuleKind>(i);
        connect(m_types[i], &QRadioButton::clicked, this, [this, kind] { OnModuleType(kind); });
    }
    // Checking a button from code does not emit clicked, so OnModuleType does not run here; the
    // constructor sets the matching state of the virtual modes and the colour swap itself further
    // down.
    m_types[size_t(ModuleKind::FullColour)]->setChecked(true);

    for (const ChipRecord& chip : m_chips) {
        // Records with a scan value of 0 are left out, so a position in this list is not a
        // position in m_chips. That is why Input passes on the chip's name and not its index.
        if (chip.scan == 0)
            continue;
        const QString name = QString::fromStdWString(chip.specification);
        m_scanChips->addItem(name);
        m_scanChips->setItemData(m_scanChips->count() - 1, name, Qt::ToolTipRole);
    }
    // An empty list gets index -1, meaning no selection, and Input then returns an empty chip
    // name.
    m_scanChips->setCurrentIndex(m_scanChips->count() > 0 ? 0 : -1);
    // Measured after the names are added, because the size hint depends on the contents. The wider
    // drop-down leaves room for long names, which the tooltip also shows in full.
    m_scanChips->view()->setMinimumWidth(2 * m_scanChips->sizeHint().width());
    std::vector<std::filesystem::path> folders = designlib::Folders(designlib::Library::Sockets);
    std::reverse(folders.begin(), folders.end());  // the shipped library first
    // The list shows just the file name and keeps the path as item data, so files of the same name
    // from two folders remain distinct entries.
    for (const std::filesystem::path& folder : folders)
        for (const std::filesystem::path& socket : designlib::ScanFolder(folder, ".mjk"))
            m_sockets->addItem(QString::fromStdString(socket.filename().string()), QString::fromStdString(socket.string()));
    m_sockets->setCurrentIndex(m_sockets->count() > 0 ? 0 : -1);
    for (int i = 1; i <= 5; ++i)
        m_virtualModes->addItem(StepText((L"IDS_MODULE_FIRSETDLG_VIRTUALMODE" + std::to_wstring(i)).c_str()));
    m_virtualModes->setCurrentIndex(0);
    m_virtualModes->setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        m_copyModes->addItem(StepText((L"IDS_MODULE_FIRSETDLG_COPYMODE" + std::to_wstring(i)).c_str()), i - 1);
    m_copyModes->setCurrentIndex(0);
    m_splitModes->addItem(StepText(L"IDS_MODULE_FIRSETDLG_HORZSPLIT"), 0);
    m_splitModes->addItem(StepText(L"IDS_MODULE_FIRSETDLG_VERTSPLIT"), 1);
    m_splitModes->setCurrentIndex(0);
    m_colourSwap->setVisible(false);

    auto* parameters = new QGroupBox(StepText(L"IDS_MODULE_FIRSETDLG_MODULEPARAMETER"), this);
    auto* form = new QFormLayout(parameters);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_XPOINTS"), m_horizontal);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_YPOINTS"), m_vertical);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_DATALINEGROUPS"), m_groups);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_SCANCHIP"), m_scanChips);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_SOCKET"), m_sockets);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_VIRTUALLAYOUTMODE"), m_virtualModes);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_VIRTUALPOS"), m_virtualPosition);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_VIRTUALLEN"), m_virtualLength);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_COPYMODE"), m_copyModes);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_SPLITMODE"), m_splitModes);
    form->addRow(m_rowSignalD);
    form->addRow(m_split);
    form->addRow(m_colourSwap);
    form->addRow(StepText(L"IDS_MODULE_FIRSETDLG_MODULECELLDESIGON"), m_cellDesign);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addWidget(parameters);
    layout->addWidget(m_next, 0, Qt::AlignRight);

    connect(m_next, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(m_cellDesign, &QPushButton::clicked, this, &CFirstPageSettingDlg::OnEditCellDesign);
}

// Defined here because the header only declares DialogStepRunner, and deleting it through
// unique_ptr needs the complete type.
CFirstPageSettingDlg::~CFirstPageSettingDlg() = default;

// Hiding or disabling does not reset a control: a swap ticked for a virtual module is still ticked
// after switching to another type and back.
void CFirstPageSettingDlg::OnModuleType(ModuleKind kind)
{
    const bool isVirtual = kind == ModuleKind::Virtual;
    m_virtualModes->setEnabled(isVirtual);
    m_colourSwap->setVisible(isVirtual);
}

WizardInput CFirstPageSettingDlg::Input() const
{
    WizardInput in;
    in.horizontalPoints = NumberOf(m_horizontal);
    in.verticalPoints = NumberOf(m_vertical);
    in.dataLineGroups = NumberOf(m_groups);
    in.virtualPointPosition = NumberOf(m_virtualPosition);
    in.virtualPointLength = NumberOf(m_virtualLength);
    // The chip travels by its displayed name, the socket by the path in its item data. With no
    // sockets in the list that data is invalid and the path comes out empty.
    in.scanChip = m_scanChips->currentText().toStdWString();
    in.socketFile = m_sockets->currentData().toString().toStdWString();
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_types[i]->isChecked())
            in.kind = static_cast<ModuleKind>(i);
    // Mode and colour swap are read whatever the module type is, so their values are meaningful
    // only together with the kind set above.
    in.virtualPixelMode = m_virtualModes->currentIndex();
    in.rowSignalD = m_rowSignalD->isChecked();
    in.split = m_split->isChecked();
    in.colourSwap = m_colourSwap->isChecked();
    in.copyMode = static_cast<uint16_t>(m_copyModes->currentData().toUInt());
    in.splitMode = m_splitModes->currentData().toInt();
    return in;
}

IntelligentSettingWizard::Outcome CFirstPageSettingDlg::OnNext()
{
    // Each "Next" replaces the wizard of the previous run. It is stored before Next is called, so
    // OnModuleRange can already reach it while the steps run. m_wizard is declared after the chips
    // and the runner it is built with, so it is destroyed before them.
    m_wizard = std::make_unique<IntelligentSettingWizard>(
        m_chips, m_channel, *m_runner, NotifyService(), m_files,
        [this](const wchar_t* key) { m_prompts.Tell(this, StepText(key)); });
    return m_wizard->Next(Input());
}

void CFirstPageSettingDlg::OnEditCellDesign()
{
    INotifyService* notify = NotifyService();
    // Without a notification service the design state and the button's text stay as they were.
    if (!notify)
        return;
    m_cellDesignState = notify->Send(WizardPeers::kModuleDesigner, WizardPeers::kEditCellDesign, 0, 0);
    // Gives back the reference obtained above, once the answer has been received.
    notify->Release();
    // Only a positive answer counts as designed: 1 shows the designed text, while 0 or -1 returns
    // the button to the other one, even if it showed a design before.
    m_cellDesign->setText(StepText(m_cellDesignState > 0 ? L"IDS_MODULE_FIRSETDLG_CELLDESIGNED"
                                                         : L"IDS_MODULE_FIRSETDLG_CELLNODESIGNED"));
}

int CFirstPageSettingDlg::OnModuleRange(const int32_t* points)
{
    // Before the first "Next" there is no wizard and the points are refused with -1; afterwards
    // they go to the wizard of the latest run, even when it has ended.
    return m_wizard ? m_wizard->OnModuleRange(points) : -1;
}

}  // namespace tesmara
