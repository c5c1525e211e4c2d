/*
 * Turns a correction data file and a box driver file into numbered module files. The two files can
 * be loaded in either order, and each load replaces its own part of the page's state. Generating
 * needs both of them and a twelve-digit box number; it fills the pixel array, the serials inside
 * the box layout and the grid. Exporting works from those results, and a grid without columns
 * tells it that there is nothing to export. The button handlers only ask for a path and pass it to
 * a step that can also be called directly.
 */
#include "CParserVUDataCreateBoxDataDlg.h"

#include "common/correction/BoxSerialNumberFile.h"
#include "common/widgets/UserPrompts.h"
#include "ModuleSerialNumbers.h"
#include "ModuleVerifyFile.h"
#include "SerialGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvane {
namespace {

const QString kCaption = QString::fromUtf8("提示");

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString Filled(const char* format, const QString& path) { return Utf8(format).arg(path); }

// The arguments go into the "%1,%2" part before it is joined to the label, so 128 by 64 gives the
// label followed by "128,64".
QString SizeText(const char* label, int32_t width, int32_t height)
{
    return Utf8(label) + QStringLiteral("%1,%2").arg(width).arg(height);
}

}  // namespace

CParserVUDataCreateBoxDataDlg::CParserVUDataCreateBoxDataDlg(UserPrompts& prompts, QWidget* parent)
    : GradientPage(parent), m_prompts(prompts)
{
    // Most widgets are created without a parent; the layouts hand them to the group boxes and the
    // page, which then own and delete them.
    m_boxNumber = new QLineEdit(QStringLiteral("000000000000"));
    m_boxNumber->setMaxLength(12);
    // The validator and the maximum length keep typed text to at most twelve digits, but shorter
    // text is still possible, so OnGenerate checks the length again.
    m_boxNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_boxNumber));
    m_dataPath = new QLineEdit;
    m_dataPath->setReadOnly(true);
    auto* openData = new QPushButton(Utf8("逐点校正数据"));
    m_dataSize = new QLabel(Utf8("实际大小:0,0"));
    m_boxPath = new QLineEdit;
    m_boxPath->setReadOnly(true);
    auto* browseBox = new QPushButton(Utf8("浏览..."));
    m_designSize = new QLabel(Utf8("设计大小:0,0"));
    m_zeroFill = new QCheckBox(Utf8("如果实际数据与设计大小不一致，箱体左上填充零数据"));
    m_zeroFill->setChecked(true);
    auto* generate = new QPushButton(Utf8("生成(&B)"));
    auto* exportButton = new QPushButton(Utf8("导出(&E)..."));
    m_grid = SerialGrid::Create(this);

    auto* parameters = new QGroupBox(Utf8("参数"));
    auto* rows = new QGridLayout(parameters);
    rows->addWidget(new QLabel(Utf8("箱体编号:")), 0, 0);
    rows->addWidget(m_boxNumber, 0, 1);
    rows->addWidget(new QLabel(Utf8("校验数据路径:")), 1, 0);
    rows->addWidget(m_dataPath, 1, 1);
    rows->addWidget(openData, 1, 2);
    rows->addWidget(m_dataSize, 1, 3);
    rows->addWidget(new QLabel(Utf8("箱体驱动路径:")), 2, 0);
    rows->addWidget(m_boxPath, 2, 1);
    rows->addWidget(browseBox, 2, 2);
    rows->addWidget(m_designSize, 2, 3);
    rows->addWidget(m_zeroFill, 3, 0, 1, 4);
    rows->setColumnStretch(1, 1);
    // Room for the size texts of the largest boxes.
    const int sizeWidth = fontMetrics().horizontalAdvance(Utf8("设计大小:00000,00000"));
    m_dataSize->setMinimumWidth(sizeWidth);
    m_designSize->setMinimumWidth(sizeWidth);
    auto* actions = new QGroupBox(Utf8("操作"));
    auto* actionColumn = new QVBoxLayout(actions);
    actionColumn->addWidget(generate);
    actionColumn->addWidget(exportButton);
    actionColumn->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(parameters, 1);
    top->addWidget(actions);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(m_grid, 1);

    connect(openData, &QPushButton::clicked, this, [this] { OnOpenCorrectionData(); });
    connect(browseBox, &QPushButton::clicked, this, [this] { OnBrowseBoxFile(); });
    connect(generate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { OnExport(); });
}

void CParserVUDataCreateBoxDataDlg::OnOpenCorrectionData()
{
    const QString path = m_prompts.OpenFile(this, QString(), Utf8("VU1数据文件(*.vu1)"));
    if (!path.isEmpty())
        ReadCorrectionData(path);
}

// The old coefficients and size text go before the read, so a failed read cannot leave the
// previous file's data to generate from.
bool CParserVUDataCreateBoxDataDlg::ReadCorrectionData(const QString& path)
{
    m_dataSize->clear();
    m_data = correction::CorrectionData{};
    m_grid->setCurrentItem(nullptr);
    m_dataPath->setText(path);
    const correction::CorrectionDataFile::Result result = correction::CorrectionDataFile::Read(path.toStdString(), m_data);
    if (result != correction::CorrectionDataFile::Result::Read) {
        m_prompts.Inform(this, kCaption, Utf8("解析失败") + QStringLiteral("\n") + Utf8(correction::CorrectionDataFile::Reason(result)));
        return false;
    }
    m_dataSize->setText(SizeText("实际大小:", m_data.width, m_data.height));
    return true;
}

void CParserVUDataCreateBoxDataDlg::OnBrowseBoxFile()
{
    const QString path = m_prompts.OpenFile(this, QString(), Utf8("箱体驱动文件 (*.BDT)"));
    if (!path.isEmpty())
        LoadBoxFile(path);
}

// Box and pixel array are dropped before the load, so after a failure OnGenerate stops at its box
// check. The failure is reported only through the return value.
bool CParserVUDataCreateBoxDataDlg::LoadBoxFile(const QString& path)
{
    m_grid->setCurrentItem(nullptr);
    m_pixels.reset();
    m_box.reset();
    std::optional<correction::BoxLayout> box = correction::BoxLayoutFile::Load(path.toStdString());
    if (!box)
        return false;
    m_box = std::move(box);
    // Each load makes a new array of the box's design size, so pixels placed for an earlier box do
    // not carry over.
    m_pixels.emplace(m_box->width, m_box->height);
    m_boxPath->setText(path);
    m_designSize->setText(SizeText("设计大小:", m_box->width, m_box->height));
    return true;
}

// The checks run in the order number, box, data, and the first failure gives one message and
// returns. Assign is both the last check and the first step that changes the box, so a refusal
// leaves the earlier serials and pixels as they were.
void CParserVUDataCreateBoxDataDlg::OnGenerate()
{
    m_grid->setCurrentItem(nullptr);
    const std::string boxNumber = m_boxNumber->text().toStdString();
    if (boxNumber.size() != ModuleSerialNumbers::kBoxNumberLength) {
        m_prompts.Inform(this, kCaption, Utf8("模块编号无效参数"));
        m_boxNumber->setFocus();
        m_boxNumber->selectAll();
        return;
    }
    if (!m_pixels || !m_box) {
        m_prompts.Inform(this, kCaption, Utf8("箱体驱动错误"));
        return;
    }
    // The file must hold three coefficients for each pixel: 128 by 64 is 8192 pixels and needs
    // 24576. The separate empty test is needed because a data set of no pixels would pass the size
    // comparison as 0 equals 0.
    if (m_data.coefficients.empty() || m_data.coefficients.size() != 3 * m_data.PixelCount()) {
        m_prompts.Inform(this, kCaption, Utf8("校验数据错误"));
        return;
    }
    // The serials are written into the box layout itself, where the grid and the export pick them
    // up. With box number 012345678901 the third module gets 0123456789010003.
    if (ModuleSerialNumbers::Assign(boxNumber, *m_box) != ModuleSerialNumbers::Result::Assigned) {
        m_prompts.Inform(this, kCaption, Utf8("箱体模块超过9999个，无法编号"));
        return;
    }
    m_pixels->Place(m_data, m_zeroFill->isChecked());
    m_numberedBox = boxNumber;
    ShowSerialNumbers();
}

// Shows one grid row for each box row that has modules. Box rows of 4, 0 and 6 modules give a grid
// of 2 rows and 6 columns, and the last two places of the first row stay without an item.
void CParserVUDataCreateBoxDataDlg::ShowSerialNumbers()
{
    int rows = 0;
    int columns = 0;
    for (const correction::BoxModuleRow& row : m_box->rows) {
        if (!row.modules.empty()) {
            ++rows;
            columns = std::max(columns, static_cast<int>(row.modules.size()));
        }
    }
    // Clearing removes the items but keeps the grid's dimensions, so both counts are set anew
    // afterwards.
    m_grid->clear();
    m_grid->setRowCount(rows);
    m_grid->setColumnCount(columns);
    int r = 0;
    for (const correction::BoxModuleRow& row : m_box->rows) {
        // A box row without modules does not advance r; in the example above the third box row
        // lands on grid row 1.
        if (row.modules.empty())
            continue;
        for (size_t c = 0; c < row.modules.size(); ++c)
            m_grid->setItem(r, static_cast<int>(c), SerialGrid::Cell(QString::fromStdString(row.modules[c].serial), false));
        ++r;
    }
    SerialGrid::FitContents(m_grid);
}

// Checks before opening the folder chooser, so the user is not asked for a folder when there is
// nothing to write. ExportTo repeats the check because it can be called on its own.
void CParserVUDataCreateBoxDataDlg::OnExport()
{
    if (m_grid->columnCount() == 0 || !m_pixels) {
        m_prompts.Inform(this, kCaption, Utf8("未检测到校正数据"));
        return;
    }
    const QString folder = m_prompts.ChooseFolder(this, Utf8("导出箱体校验数据"));
    if (!folder.isEmpty())
        ExportTo(folder);
}

void CParserVUDataCreateBoxDataDlg::ExportTo(const QString& folder)
{
    if (m_grid->columnCount() == 0 || !m_pixels || !m_box) {
        m_prompts.Inform(this, kCaption, Utf8("未检测到校正数据"));
        return;
    }
    const QDir dir(folder);
    // Taken once, so that all module files of one export carry the same time.
    const verifydata::WriteTime now = verifydata::LocalTimeNow();
    for (const correction::BoxModuleRow& row : m_box->rows) {
        for (const correction::BoxModule& module : row.modules) {
            const QString path = dir.filePath(QString::fromStdString(module.serial) + QStringLiteral(".MVD"));
            // A module that fails gets its own message and the loop goes on: if the third of 20
            // fails, the other 17 are still tried, and the box's own list is written after them.
            if (!ModuleVerifyFile::Write(path.toStdString(), module, *m_pixels, now))
                m_prompts.Inform(this, kCaption, Filled("创建 \"%1\" 失败 !", path));
        }
    }
    WriteBoxSerialNumbers(folder);
}

// Repeats until the file is written or the user answers anything but Try Again. It uses the box
// without a test, so it must run after the check in ExportTo.
void CParserVUDataCreateBoxDataDlg::WriteBoxSerialNumbers(const QString& folder)
{
    // The number the modules were numbered from, whatever the edit holds now.
    const std::string& boxNumber = m_numberedBox;
    const QString path = QDir(folder).filePath(QString::fromStdString(boxNumber) + QStringLiteral(".MSN"));
    for (;;) {
        const correction::BoxSerialNumberFile::Result result = correction::BoxSerialNumberFile::Write(path.toStdString(), boxNumber, *m_box);
        if (result == correction::BoxSerialNumberFile::Result::Written)
            return;
        // A failed write leaves any earlier file as it was, so Cancel and Continue
        // both end the export with nothing to remove.
        const char* format = result == correction::BoxSerialNumberFile::Result::CannotCreate ? "创建 \"%1\" 失败 !" : "保存 \"%1\" 失败 !";
        if (m_prompts.AskTryAgain(this, kCaption, Filled(format, path)) != UserPrompts::Retry::TryAgain)
            return;
    }
}

}  // namespace korvane
