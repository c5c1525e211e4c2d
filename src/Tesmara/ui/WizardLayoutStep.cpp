/*
 * Runs the wizard's walking step on the designer's own layout page and writes the resulting module
 * files. Run converts the wizard's record to a working copy, hands it to the panel as the design,
 * and blocks in RunLayoutPage until the dialog ends; WalkFinished closes that dialog from outside
 * through m_running. The finished walk is then extended for split and virtual modules, the copy is
 * written back, and the files are saved. The range methods are independent of this and cut a part
 * out of the current design.
 */
#include "Tesmara/ui/WizardLayoutStep.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/ModuleParameterRecord.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/CResetModuleRangeDlg.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/wizard/WizardFiles.h"
#include "Tesmara/wizard/WizardModuleLoader.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <QDialog>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tesmara {
namespace {

// A failure to create the folder is not reported here; it shows when the caller's file write
// fails. A folder that already exists is no error.
WizardFiles TempFolderMade()
{
    const WizardFiles files = WizardFiles::InUserTemp();
    std::error_code ignored;
    std::filesystem::create_directories(files.folder, ignored);
    return files;
}

}  // namespace

// The document, view and scroll area are held by reference and must outlive this object. The
// panel's three functions are called without a test for emptiness, so each must be set.
WizardLayoutStep::WizardLayoutStep(ModuleDocument& doc, CLedLayoutCtrl& view, QScrollArea& layoutArea,
                                   QWidget* parent, Panel panel)
    : m_doc(doc), m_view(view), m_layoutArea(layoutArea), m_parent(parent), m_panel(std::move(panel))
{
}

void WizardLayoutStep::WalkFinished()
{
    // Null unless a step is running, so finishing a walk in ordinary use of the layout page does
    // nothing here.
    if (m_running)
        m_running->accept();
}

int WizardLayoutStep::RunLayoutPage()
{
    QDialog step(m_parent);
    step.setWindowTitle(LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_LAYOUT_TITLE",
                                             QStringLiteral("Intelligent setting--step 5")));
    auto* column = new QVBoxLayout(&step);
    column->setContentsMargins(0, 0, 0, 0);
    // takeWidget hands the page over without deleting it. The layout then makes it a child of the
    // dialog on the stack, so it must go back to the scroll area before this method returns, or
    // the dialog's destructor would delete it.
    QWidget* page = m_layoutArea.takeWidget();
    column->addWidget(page);
    step.resize(std::max(640, m_parent ? m_parent->width() : 0), std::max(480, m_parent ? m_parent->height() : 0));
    // The step maximises itself: as much of the module as the screen holds is walked.
    step.setWindowState(step.windowState() | Qt::WindowMaximized);
    m_running = &step;
    const int result = m_panel.run(step);
    // Cleared before the dialog goes out of scope, so that a later WalkFinished cannot reach a
    // destroyed dialog.
    m_running = nullptr;
    column->removeWidget(page);
    m_layoutArea.setWidget(page);
    // Changing a widget's parent hides it, and a scroll area that is already visible does not show
    // its new widget by itself.
    page->show();
    return result;
}

int WizardLayoutStep::Run(ModuleSettingRecord& module)
{
    ModuleParameterRecord record = WizardModuleLoader::ToParameterRecord(module);
    std::optional<SocketPins> socket;
    if (!module.socketFile.empty()) {
        // A FIFO or a folder in the pin library is refused at once.
        std::string bytes;
        // This check comes before takeModule, so an unreadable or undecodable socket file returns
        // while the current design is still in place.
        if (!platform::ReadWholeFile(platform::PathFromWide(module.socketFile), bytes) ||
            !socket.emplace().DecodeSocketFile(bytes))
            return -1;
    }
    const SocketPins* chosen = socket ? &*socket : nullptr;
    m_panel.takeModule(record, chosen);
    // The walk's model keeps the record only while the layout is made here.
    struct ForgetRecord {
        CLedLayoutCtrl& view;
        ~ForgetRecord() { view.Model().SetModuleRecord(nullptr); }
    } forget{m_view};

    m_view.StartHardwareWalk();
    m_view.Model().SetModuleRecord(&record);
    m_view.setFocus();
    // An accepted dialog is not enough: the walk must also be marked finished in the document.
    // Otherwise the walking tool is put away and the step counts as cancelled.
    if (RunLayoutPage() != QDialog::Accepted || !m_doc.layout.walkFinished) {
        m_view.SetTool(CLedLayoutCtrl::Tool::None);
        return -1;
    }
    // A copy, so that the groups remain available after the panel takes the module again below.
    std::vector<ExecPointGroup> walk = m_doc.layout.groups;

    // The record must be doubled before the panel takes it and the layout is built from it. With
    // direction 0, a 16 x 16 half with 32 points per group becomes 32 x 16 with 64.
    if (record.split) {
        if (record.splitDirection == 0)
            record.width = uint16_t(record.width * 2);
        else
            record.height = uint16_t(record.height * 2);
        record.pointsPerGroup = uint16_t(record.pointsPerGroup * 2);
        record.passLength = uint16_t(record.passLength * 2);
        m_panel.takeModule(record, chosen);
        if (m_view.Model().BuildLayoutFromModule(record) != 0)
            return -1;
        walk = m_doc.layout.groups;
    }
    const auto& v = record.virtualPixel;
    // Counts as virtual only if all three values are nonzero. It applies on top of a split: 16 x
    // 16 split in direction 0 is 32 x 16 by now and becomes 64 x 32 here, while the points per
    // group stay as they are.
    if (v[0] != 0 && v[1] != 0 && v[2] != 0) {
        record.width = uint16_t(record.width * 2);
        record.height = uint16_t(record.height * 2);
        m_panel.takeModule(record, chosen);
        m_view.Model().BuildWalkFromExecData(record, true, walk);
    }
    m_view.update();
    // Until here the changes went into the copy in record; this is where the caller's module
    // receives the final values. It comes before the file writing, so a -1 from there leaves the
    // module updated.
    WizardModuleLoader::WriteBack(record, module);
    return WriteTempFiles();
}

int WizardLayoutStep::WriteTempFiles() const
{
    const WizardFiles files = TempFolderMade();
    std::string reason;
    // If the socket file cannot be written, the module file is not attempted.
    if (!platform::WriteFileAtomically(files.Socket(), m_doc.socket.EncodeSocketFile(), &reason))
        return -1;
    return ModuleDriverFile::Save(files.Module().string(), m_doc, nullptr) ? 0 : -1;
}

int WizardLayoutStep::WriteRangeModule(const QString& path, const ModuleRange& range) const
{
    if (!m_panel.designComplete())
        return -1;
    const auto inModule = [](int start, int count, int size) {
        // Comparing with size - start avoids the sum start + count, which could overflow. For a
        // size of 64 and a start of 48, a count of 16 fits and 17 is refused; a start beyond the
        // size leaves a negative remainder, which no positive count passes.
        return start >= 0 && count > 0 && count <= size - start;
    };
    if (!inModule(range.left, range.width, m_doc.info.width) || !inModule(range.top, range.height, m_doc.info.height))
        return -1;
    ModuleCut cut;
    cut.left = static_cast<uint16_t>(range.left);
    cut.top = static_cast<uint16_t>(range.top);
    cut.width = static_cast<uint16_t>(range.width);
    cut.height = static_cast<uint16_t>(range.height);
    // Only the keys are passed on as the chosen cells; the values stored with them play no part in
    // the cut.
    for (const auto& [key, value] : range.cells)
        cut.chosen.insert(key);
    return ModuleDriverFile::SaveCut(path.toStdString(), m_doc, cut, nullptr) ? 0 : -1;
}

int WizardLayoutStep::WriteRangeModuleToTemp(const ModuleRange& range) const
{
    return WriteRangeModule(QString::fromStdString(TempFolderMade().Module().string()), range);
}

}  // namespace tesmara
