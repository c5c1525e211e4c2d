/*
 * Keeps one parameter block in memory and moves it between files, boxes and the sending card. The
 * tables at the front of m_block come only from LoadDefaults or Import, while the nine bytes
 * behind them are edited in the boxes. ShowValues copies those bytes to the boxes and TakeValues
 * copies them back, so TakeValues has to run before the block is written or saved. The two loaded
 * flags decide whether Apply and Export may go on.
 */
#include "Halvern/dialogs/CColorCorrectGMAConfigDlg.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/PromptBox.h"
#include "Halvern/files/ControllerFiles.h"
#include "Halvern/models/IPictureQualityControl.h"
#include "platform/AtomicFile.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using dialog_text::Text;

CColorCorrectGMAConfigDlg::CColorCorrectGMAConfigDlg(IPictureQualityControl* control,
                                                     std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent), m_control(control), m_programFolder(std::move(programFolder)), m_task(this)
{
    setWindowTitle(Text(L"IDS_MCBMAN_CST_NAME"));
    // Both file dialogs return an empty string when cancelled, which is what Import and Export
    // test for.
    m_choose = [](QWidget* parent, bool save, const QString& filter, const QString& title) {
        return save ? QFileDialog::getSaveFileName(parent, title, QString(), filter)
                    : QFileDialog::getOpenFileName(parent, title, QString(), filter);
    };
    m_message = [](QWidget* parent, const QString& text) {
        prompt_box::Show(parent, text, prompt_box::Kind::Warning);
    };
    // The three brightness bytes start at full, like their boxes below: kRed is 6, and 1536 + 6 =
    // 1542.
    m_block[1542] = m_block[1543] = m_block[1544] = 255;
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    struct Group {
        const wchar_t* title;
        const wchar_t* labels[2];
        Box boxes[2];
    };
    // Each spin box is stored under its place in the block, not its place on screen. The red group
    // holds boxes 2 and 4, the green 0 and 5, the blue 1 and 3; kRedInBlue, for example, is 4 and
    // so edits byte 1540.
    const Group compensation[3] = {
        {L"IDS_MCBMAN_CST_GROUP_RED_COMPENSATE", {L"IDS_MCBMAN_CST_RED_APPEND_GREEN", L"IDS_MCBMAN_CST_RED_APPEND_BLUE"},
         {kRedInGreen, kRedInBlue}},
        {L"IDS_MCBMAN_CST_GROUP_GREEN_COMPENSATE", {L"IDS_MCBMAN_CST_GREEN_APPEND_RED", L"IDS_MCBMAN_CST_GREEN_APPEND_BLUE"},
         {kGreenInRed, kGreenInBlue}},
        {L"IDS_MCBMAN_CST_GROUP_BLUE_COMPENSATE", {L"IDS_MCBMAN_CST_BLUE_APPEND_RED", L"IDS_MCBMAN_CST_BLUE_APPEND_GREEN"},
         {kBlueInRed, kBlueInGreen}},
    };
    for (const Group& g : compensation) {
        auto* box = new QGroupBox(Text(g.title), this);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 2; ++i) {
            grid->addWidget(new QLabel(Text(g.labels[i]), box), i, 0);
            auto* spin = new QSpinBox(box);
            // Each box edits a single byte of the block, so TakeValues can narrow its value
            // without loss.
            spin->setRange(0, 255);
            grid->addWidget(spin, i, 1);
            m_boxes[g.boxes[i]] = spin;
        }
        grid->addWidget(new QLabel(Text(L"IDS_MCBMAN_CST_VAL_RANGE"), box), 2, 0, 1, 2);
        groups->addWidget(box);
    }
    layout->addLayout(groups);
    auto* primary = new QGroupBox(Text(L"IDS_MCBMAN_CST_MASTER_LUM"), this);
    auto* row = new QHBoxLayout(primary);
    const wchar_t* primaries[3] = {L"IDS_MCBMAN_CST_MASTER_RED_LUM", L"IDS_MCBMAN_CST_MASTER_GREEN_LUM",
                                   L"IDS_MCBMAN_CST_MASTER_BLUE_LUM"};
    for (int i = 0; i < 3; ++i) {
        row->addWidget(new QLabel(Text(primaries[i]), primary));
        auto* spin = new QSpinBox(primary);
        spin->setRange(0, 255);
        spin->setValue(255);
        row->addWidget(spin);
        // kRed, kGreen and kBlue follow each other in Box, so kRed + i matches the order of the
        // labels.
        m_boxes[static_cast<size_t>(kRed + i)] = spin;
    }
    row->addWidget(new QLabel(Text(L"IDS_MCBMAN_CST_MASTER_VAL_RANGE"), primary));
    layout->addWidget(primary);
    m_default = new QCheckBox(Text(L"IDS_MCBMAN_CST_CHECK_DEFAULT"), this);
    layout->addWidget(m_default);
    layout->addWidget(new QLabel(Text(L"IDS_MCBMAN_CST_PROMPT"), this));
    auto* buttons = new QHBoxLayout;
    const std::pair<const wchar_t*, std::function<void()>> actions[] = {
        {L"IDS_MCBMAN_CST_BTN_LOAD", [this] { Import(); }},
        {L"IDS_MCBMAN_CST_BTN_SAVE", [this] { Export(); }},
        {L"IDS_MCBMAN_CST_BTN_OK", [this] { Apply(); }},
        {L"IDS_MCBMAN_CST_BTN_CANCEL", [this] { reject(); }},
    };
    for (const auto& [key, action] : actions) {
        auto* button = new QPushButton(Text(key), this);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Needs the boxes to exist, since it may show a file's values in them.
    LoadDefaults();
}

std::filesystem::path CColorCorrectGMAConfigDlg::ControllerFile() const
{
    // Without a controller the path is formed with an empty device id.
    return ColourParameterFile::ControllerFile(ControllerFiles::UserDataFolder(m_programFolder), m_control ? m_control->DeviceIdText() : L"");
}

void CColorCorrectGMAConfigDlg::LoadDefaults()
{
    // Without a controller the block, the flags and the boxes stay as they are.
    if (!m_control)
        return;
    const ColourParameterFile::Defaults defaults =
        ColourParameterFile::LoadDefaults(m_programFolder, ControllerFiles::UserDataFolder(m_programFolder),
                                          m_control->DeviceIdText(), m_control->LegacyDeviceIdText());
    if (!defaults.source.empty()) {
        // A colour file gives the whole block, but only its compensation values reach
        // the boxes: the three brightness boxes keep what they show.
        m_block = defaults.block;
        // kRed is 6, so boxes 0 to 5 are filled. The block's own brightness bytes last only until
        // TakeValues overwrites them from the boxes.
        ShowValues(kRed);
    } else if (defaults.positiveLoaded || defaults.negativeLoaded) {
        // Only the table bytes are copied; the nine values behind them keep what m_block already
        // had.
        std::copy(defaults.block.begin(), defaults.block.begin() + ColourParameterFile::kValues, m_block.begin());
    }
    // Taken over in each case, so when neither table was found Apply and Export refuse until a
    // file is imported.
    m_positiveLoaded = defaults.positiveLoaded;
    m_negativeLoaded = defaults.negativeLoaded;
}

void CColorCorrectGMAConfigDlg::ShowValues(int boxes)
{
    for (int i = 0; i < boxes; ++i)
        m_boxes[static_cast<size_t>(i)]->setValue(m_block[ColourParameterFile::kValues + static_cast<size_t>(i)]);
}

void CColorCorrectGMAConfigDlg::TakeValues()
{
    // All nine boxes are taken, so what the user sees wins over what a file had put into the
    // block.
    for (int i = 0; i < kBoxes; ++i)
        m_block[ColourParameterFile::kValues + static_cast<size_t>(i)] =
            static_cast<uint8_t>(m_boxes[static_cast<size_t>(i)]->value());
}

bool CColorCorrectGMAConfigDlg::Apply()
{
    // A table that was never loaded would go to the card as zeros: both are needed.
    if (!TablesLoaded()) {
        m_message(this, Text(L"IDS_MCBMAN_CST_INVALID_PARAMETERS"));
        return false;
    }
    TakeValues();
    if (!m_control)
        return false;
    IPictureQualityControl* control = m_control;
    // The block, the paths and the check's state are copied here, on the dialog's thread, so the
    // task works without the widgets or m_block.
    const ColourParameterFile::Block block = m_block;
    const std::filesystem::path own = ControllerFile();
    const std::filesystem::path userDefault = ColourParameterFile::UserDefaultFile(ControllerFiles::UserDataFolder(m_programFolder));
    const bool asDefault = m_default->isChecked();
    return m_task.Run(
        [control, block, own, userDefault, asDefault](PromptedCardTask&) {
            // A closed controller or a refused write ends the task before any file is touched.
            if (!control->IsOpen() || !control->WriteColorGammaTables(block))
                return false;
            // The files say what the card holds: written only after the card took it.
            bool saved = ColourParameterFile::Save(own, block);
            // Save stands before && so that the user default is written even if the controller's
            // own file failed. One failed save makes the result false, although the card already
            // holds the block.
            if (asDefault)
                saved = ColourParameterFile::Save(userDefault, block) && saved;
            return saved;
        },
        {dialog_text::Wide(L"IDS_MCBMAN_CST_STARTSETTING"), dialog_text::Wide(L"IDS_MCBMAN_CST_SET_FINISH"),
         dialog_text::Wide(L"IDS_MCBMAN_CST_SET_FAILED")});
}

void CColorCorrectGMAConfigDlg::Import()
{
    const QString path = m_choose(this, false, Text(L"IDS_MCBMAN_CST_FILTER"), Text(L"IDS_MCBMAN_CST_OPEN"));
    if (path.isEmpty())
        return;
    std::string bytes;
    // A file that cannot be read leaves the block, the flags and the boxes unchanged.
    if (!platform::ReadWholeFile(path.toStdString(), bytes))
        return;
    m_block = ColourParameterFile::FromBytes(bytes);
    m_positiveLoaded = m_negativeLoaded = true;
    // Unlike LoadDefaults, this also fills the brightness boxes, so a following Apply sends all
    // nine of the file's values unless they are edited.
    ShowValues(kBoxes);
}

void CColorCorrectGMAConfigDlg::Export()
{
    if (!TablesLoaded()) {
        m_message(this, Text(L"IDS_MCBMAN_CST_INVALID_PARAMETERS"));
        return;
    }
    const QString path = m_choose(this, true, Text(L"IDS_MCBMAN_CST_FILTER"), Text(L"IDS_MCBMAN_CST_SAVE"));
    if (path.isEmpty())
        return;
    // Done after the file is chosen, so cancelling leaves the block as it was.
    TakeValues();
    if (!ColourParameterFile::Save(path.toStdString(), m_block))
        m_message(this, Text(L"IDS_MCBMAN_CST_SET_FAILED"));
}
