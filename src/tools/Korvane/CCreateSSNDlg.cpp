/*
 * Lets the user enter, check, import and export the serial numbers of the boxes on two ports that
 * share one grid. The grid holds the live numbers of the selected port; m_lists keeps each port's
 * copy and m_count its number of boxes. SelectPort and OnExport read the grid back into m_lists,
 * while LayOut goes the other way. m_port tells whose numbers are being edited, so it may change
 * only after the old port's numbers are stored.
 */
#include "CCreateSSNDlg.h"

#include "BoxNumberText.h"
#include "common/widgets/UserPrompts.h"
#include "common/correction/ScreenBoxListFile.h"
#include "SerialGrid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvane {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

const QString kFilter = QString::fromUtf8("大屏箱体编号文件 (*.SNL)");

// Cells without an item and cells that cannot be edited hold no box; LayOut pads the last row with
// the latter.
bool IsFiller(const QTableWidgetItem* item) { return item == nullptr || !(item->flags() & Qt::ItemIsEditable); }

}  // namespace

CCreateSSNDlg::CCreateSSNDlg(UserPrompts& prompts, QWidget* parent) : GradientPage(parent), m_prompts(prompts)
{
    m_portButtons[0] = new QRadioButton(Utf8("P0口箱体编号顺序"));
    m_portButtons[1] = new QRadioButton(Utf8("P1口箱体编号顺序"));
    m_portButtons[0]->setChecked(true);
    m_countEdit = new QLineEdit(QStringLiteral("0"));
    m_countEdit->setValidator(new QIntValidator(0, 99999999, m_countEdit));
    auto* apply = new QPushButton(Utf8("应用(&A)"));
    auto* check = new QPushButton(Utf8("检测(&C)"));
    auto* exportButton = new QPushButton(Utf8("导出(&E)..."));
    auto* importButton = new QPushButton(Utf8("导入(&I)..."));
    m_grid = SerialGrid::Create(this);

    auto* ports = new QGroupBox(Utf8("参数"));
    auto* portRow = new QHBoxLayout(ports);
    portRow->addWidget(m_portButtons[0]);
    portRow->addWidget(m_portButtons[1]);
    auto* counting = new QGroupBox;
    auto* countRow = new QHBoxLayout(counting);
    countRow->addWidget(new QLabel(Utf8("箱体数量:")));
    countRow->addWidget(m_countEdit);
    countRow->addWidget(apply);
    countRow->addWidget(check);
    auto* files = new QGroupBox(Utf8("操作"));
    auto* fileRow = new QHBoxLayout(files);
    fileRow->addWidget(exportButton);
    fileRow->addWidget(importButton);
    auto* top = new QHBoxLayout;
    top->addWidget(ports);
    top->addWidget(counting);
    top->addWidget(files);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(m_grid, 1);

    // clicked comes from the user and not from setChecked, so SelectPort can set the button
    // without starting itself again.
    connect(m_portButtons[0], &QRadioButton::clicked, this, [this] { OnSelectPortP0(); });
    connect(m_portButtons[1], &QRadioButton::clicked, this, [this] { OnSelectPortP1(); });
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(check, &QPushButton::clicked, this, [this] { OnCheck(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(importButton, &QPushButton::clicked, this, [this] { OnImport(); });
}

void CCreateSSNDlg::OnApply()
{
    m_grid->setCurrentItem(nullptr);
    bool ok = false;
    const int n = m_countEdit->text().toInt(&ok);
    // A count outside 1 to 2048 is ignored and keeps the port's boxes: emptying the
    // list first would lose every number typed in for nothing.
    if (!ok || n < 1 || n > kMaxBoxes)
        return;
    // From here the grid alone holds the port's numbers, until SelectPort or OnExport reads them
    // back.
    m_lists[m_port].clear();
    // The unset number fails BoxNumberText::Check, so OnExport refuses the list until every one of
    // them is replaced.
    LayOut(std::vector<std::wstring>(static_cast<size_t>(n), BoxNumberText::kUnset));
    m_count[m_port] = n;
}

void CCreateSSNDlg::SelectPort(int port)
{
    m_portButtons[port]->setChecked(true);
    if (port == m_port)
        return;
    // Done before m_port changes, since the grid still belongs to the old port. A port with count
    // 0 has no numbers in the grid to store.
    if (m_count[m_port] > 0)
        m_lists[m_port] = GridNumbers(m_count[m_port]);
    m_port = port;
    m_grid->setCurrentItem(nullptr);
    if (!m_lists[port].empty())
        LayOut(m_lists[port]);
    m_countEdit->setText(QString::number(m_lists[port].size()));
}

void CCreateSSNDlg::LayOut(const std::vector<std::wstring>& numbers)
{
    const int n = static_cast<int>(numbers.size());
    // Rounds up: if kBoxesPerRow were 10, 23 boxes would give (23 + 9) / 10 = 3 rows.
    const int rows = (n + kBoxesPerRow - 1) / kBoxesPerRow;
    const int columns = std::min(n, kBoxesPerRow);
    m_grid->clear();
    m_grid->setRowCount(rows);
    m_grid->setColumnCount(columns);
    for (int i = 0; i < n; ++i)
        m_grid->setItem(i / kBoxesPerRow, i % kBoxesPerRow, SerialGrid::Cell(QString::fromStdWString(numbers[i]), true));
    // A single row has just n columns and so no gap to fill.
    if (n > kBoxesPerRow) {
        // With 10 per row and 23 boxes, columns 3 to 9 would get fillers; a full last row gives c
        // = 0 and adds none.
        for (int c = n % kBoxesPerRow; c > 0 && c < kBoxesPerRow; ++c) {
            QTableWidgetItem* filler = SerialGrid::Cell(QString(), false);
            filler->setFlags(Qt::NoItemFlags);
            filler->setBackground(QApplication::palette().color(QPalette::Button));
            m_grid->setItem(rows - 1, c, filler);
        }
    }
    SerialGrid::FitContents(m_grid);
}

// Reads row by row, the order in which LayOut placed the numbers, and stops at count; fewer come
// back when the grid holds fewer.
std::vector<std::wstring> CCreateSSNDlg::GridNumbers(int count) const
{
    std::vector<std::wstring> numbers;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        for (int c = 0; c < std::min(m_grid->columnCount(), kBoxesPerRow); ++c) {
            if (static_cast<int>(numbers.size()) == count)
                return numbers;
            const QTableWidgetItem* item = m_grid->item(r, c);
            if (IsFiller(item))
                continue;
            numbers.push_back(item->text().toStdWString());
        }
    }
    return numbers;
}

void CCreateSSNDlg::OnCheck()
{
    // With no current cell left, the view commits a number still being typed, so that it is
    // checked too.
    m_grid->setCurrentItem(nullptr);
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            QTableWidgetItem* item = m_grid->item(r, c);
            if (IsFiller(item))
                continue;
            const bool valid = BoxNumberText::Check(item->text().toStdWString()) == 0;
            // Valid cells get their normal colour again, so a corrected number loses its red.
            item->setBackground(valid ? QApplication::palette().color(QPalette::Base) : QColor(255, 50, 50));
        }
    }
    m_grid->viewport()->update();
}

void CCreateSSNDlg::OnExport()
{
    m_grid->setCurrentItem(nullptr);
    if (m_count[m_port] <= 0) {
        m_prompts.Inform(this, QString(), Utf8("错误!"));
        return;
    }
    // ExportTo writes m_lists and not the grid, so the list must be refreshed first.
    m_lists[m_port] = GridNumbers(m_count[m_port]);
    // The first invalid number ends the export before a file name is asked for.
    for (const std::wstring& number : m_lists[m_port]) {
        if (BoxNumberText::Check(number) != 0) {
            m_prompts.Inform(this, QString(), Utf8("错误!"));
            return;
        }
    }
    const QString path = m_prompts.SaveFile(this, Utf8("导出箱体编号文件"), kFilter, QString(), QStringLiteral("SNL"));
    if (!path.isEmpty())
        ExportTo(path);
}

bool CCreateSSNDlg::ExportTo(const QString& path)
{
    if (correction::ScreenBoxListFile::Write(path.toStdString(), m_lists[m_port]))
        return true;
    m_prompts.Inform(this, QString(), Utf8("创建文件失败!"));
    return false;
}

void CCreateSSNDlg::OnImport()
{
    const QString path = m_prompts.OpenFile(this, Utf8("导入箱体编号文件"), kFilter);
    if (!path.isEmpty())
        ImportFrom(path);
}

bool CCreateSSNDlg::ImportFrom(const QString& path)
{
    // Read into a local list, so a refused file leaves the port and the grid as they were.
    std::vector<std::wstring> numbers;
    if (!correction::ScreenBoxListFile::Read(path.toStdString(), numbers))
        return false;
    // More boxes than a port takes cannot be laid out or edited.
    if (static_cast<int>(numbers.size()) > kMaxBoxes)
        return false;
    // Count, list, grid and count field are set together; SelectPort and OnExport later read as
    // many cells as the count says.
    m_count[m_port] = static_cast<int>(numbers.size());
    m_lists[m_port] = numbers;
    m_grid->setCurrentItem(nullptr);
    LayOut(numbers);
    m_countEdit->setText(QString::number(numbers.size()));
    return true;
}

}  // namespace korvane
