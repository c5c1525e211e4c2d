/*
 * Asks for the rows, the modules per row, the module file and automatic wiring of a new box. The
 * constructor fills the module list from the library folders, and the browse button adds further
 * files through AddModuleFile. Ok leads to TryAccept, which checks the entries and test-loads the
 * file before storing the choices and closing the dialog; the box itself is not built here.
 */
#include "Caltrin/pages/AutoCreateBoxDlg.h"

#include "common/SupportHelpers.h"
#include "Caltrin/model/ModuleImport.h"
#include "Caltrin/model/ModuleLibrary.h"
#include "Caltrin/model/ModulePlacement.h"
#include "platform/WidePath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace caltrin {
namespace {

QString Q(const wchar_t* text) { return QString::fromWCharArray(text); }

}  // namespace

AutoCreateBoxDlg::AutoCreateBoxDlg(QWidget* parent, IPluginHost* host, const std::vector<std::filesystem::path>& library)
    : QDialog(parent), m_host(host)
{
    setWindowTitle(Q(L"自动创建箱体"));
    // The pattern also admits an empty field, so TryAccept has to deal with missing numbers.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    m_rowsEdit = new QLineEdit;
    m_rowsEdit->setValidator(digits);
    m_perRowEdit = new QLineEdit;
    m_perRowEdit->setValidator(digits);
    m_module = new QComboBox;
    auto* browse = new QPushButton(Q(L"浏览..."));
    auto* moduleRow = new QHBoxLayout;
    moduleRow->addWidget(m_module, 1);
    moduleRow->addWidget(browse);
    m_connect = new QCheckBox(Q(L"是否自动连线"));
    m_connect->setChecked(true);
    auto* form = new QFormLayout(this);
    form->addRow(Q(L"模块行数量:"), m_rowsEdit);
    form->addRow(Q(L"模块行模块数量:"), m_perRowEdit);
    form->addRow(Q(L"模块选择:"), moduleRow);
    form->addRow(m_connect);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    // Connected to TryAccept and not to accept, so the dialog stays open when an entry is refused.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QString::fromStdWString(
            GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_MODULE_FILTER", L"模块驱动文件 (*.MDR *.mdr)")));
        if (!path.isEmpty())
            AddModuleFile(path.toStdWString());
    });
    for (const std::filesystem::path& p : ModuleLibrary::Scan(library)) {
        // m_paths and the combo box grow together: entry i of the list shows the file name of
        // m_paths[i]. Adding, sorting or removing in one of them alone would make TryAccept load
        // the wrong file.
        m_paths.push_back(platform::WideFromPath(p));
        m_module->addItem(QString::fromStdWString(platform::WideFromPath(p.filename())));
    }
    m_module->setCurrentIndex(m_module->count() > 0 ? 0 : -1);
}

// Adds the path and its list entry as a pair and selects it, since a file just browsed for is the
// last entry.
void AutoCreateBoxDlg::AddModuleFile(const std::wstring& path)
{
    m_paths.push_back(path);
    m_module->addItem(QString::fromStdWString(platform::WideFromPath(platform::PathFromWide(path).filename())));
    m_module->setCurrentIndex(m_module->count() - 1);
}

bool AutoCreateBoxDlg::TryAccept()
{
    bool ok = false;
    // toInt returns 0 for empty text and for numbers too large for an int, and CheckGrid refuses 0
    // in both fields.
    const int rows = m_rowsEdit->text().toInt(&ok);
    const int perRow = m_perRowEdit->text().toInt(&ok);
    const std::wstring refused =
        ModulePlacement::CheckGrid(m_rowsEdit->text().isEmpty() ? 0 : rows, perRow, m_maxRows);
    if (!refused.empty()) {
        m_prompts->Tell(this, QString::fromStdWString(refused));
        return false;
    }
    const int index = m_module->currentIndex();
    // Covers an empty list, where the current index is -1; the dialog stays open without a
    // message.
    if (index < 0 || static_cast<size_t>(index) >= m_paths.size())
        return false;
    // The load is a trial: the records are dropped on return and the path alone is kept, so
    // whoever builds the box reads the file again.
    ImportedModule imported;
    std::wstring message;
    const int result = ModuleImport::Load(m_host, m_paths[static_cast<size_t>(index)], imported, &message);
    // Without the plug-in no file could be loaded, so the dialog closes as cancelled and shows no
    // prompt; other failures keep it open for another choice.
    if (result == ModuleImport::NoPlugin) {
        reject();
        return false;
    }
    if (result != ModuleImport::Done) {
        m_prompts->Tell(this, QString::fromStdWString(message));
        return false;
    }
    // Stored before accept, so the values are in place when the dialog reports its result.
    m_rows = rows;
    m_perRow = perRow;
    m_autoConnect = m_connect->isChecked();
    m_modulePath = m_paths[static_cast<size_t>(index)];
    QDialog::accept();
    return true;
}

}  // namespace caltrin
