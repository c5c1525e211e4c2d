#pragma once
// What every connected sending card reports of its settings, queried behind the
// progress prompt and added to a property grid, one group per card. The grid
// keeps what earlier queries added.

#include "common/widgets/CPromptMessageDlg.h"
#include "Halvern/models/PropertyGridItems.h"
#include "Halvern/startup/SenderSettingsRecord.h"
#include "common/QuibUseThread.h"

#include <QDialog>

#include <memory>
#include <vector>

class IControllerPanel;
class PropertyGridWidget;
class QPushButton;

class CSendCardInfoQueryDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSendCardInfoQueryDlg(QWidget* parent = nullptr);
    ~CSendCardInfoQueryDlg() override;

    // Set by the owner before the dialog runs; not owned.
    void SetPanel(IControllerPanel* panel) { m_panel = panel; }
    // Runs the dialog modally, querying once when it opens.
    int RunModal();
    void Query();
    void SetPauseForTest(CPromptMessageDlg::PauseFunction pause) { m_pause = std::move(pause); }

    // One card's group of the grid.
    static PropertyGridGroup RecordGroup(const SenderSettingsRecord& record, int& nextId);
    // The receiving cards of a port as the description lists them.
    static std::wstring ReceiverList(const std::vector<SenderSettingsRecord::ReceiverCard>& cards);

    const PropertyGridItems& Items() const { return m_items; }
    PropertyGridWidget* Grid() const { return m_grid; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* ExitButton() const { return m_exit; }
    CPromptMessageDlg* Prompt() const { return m_prompt.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void QueryWork(std::vector<SenderSettingsRecord>* records);

    IControllerPanel* m_panel = nullptr;
    PropertyGridItems m_items;
    PropertyGridWidget* m_grid;
    QPushButton* m_query;
    QPushButton* m_exit;
    std::unique_ptr<CPromptMessageDlg> m_prompt;
    std::unique_ptr<CQuibUseThread<CSendCardInfoQueryDlg, std::vector<SenderSettingsRecord>*>> m_worker;
    CPromptMessageDlg::PauseFunction m_pause;
    int m_nextId = 1;
};
