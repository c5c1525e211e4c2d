#pragma once
// The whole-screen correction data parser dialog: the user picks a .vu1 file, types
// the 12-character base number and exports into a folder; the parser runs on a
// worker behind the prompt window, and each port's list shows one row per box
// written. Questions about files that cannot be written are asked on the dialog's
// thread while the worker waits.

#include "Vesperon/model/CorrectionDataParser.h"

#include <QDialog>

#include <memory>
#include <thread>

class CPromptMessageDlg;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace gridkit {
class GridView;
}

class UserPrompts;

namespace vesperon {


class CVerifyDataParserDlg final : public QDialog {
public:
    explicit CVerifyDataParserDlg(QWidget* parent = nullptr);
    ~CVerifyDataParserDlg() override;

    // Borrowed; must outlive the dialog.
    void SetPrompts(UserPrompts* prompts) { m_prompts = prompts; }
    void SetScreenData(std::shared_ptr<const design::BoxDesignRecord> defaultBox, std::vector<ReceivingCardCell> p0,
                       std::vector<ReceivingCardCell> p1);

    void Browse();
    // Asks for the folder and runs the parser; returns when the run has ended.
    void Export();

    QLineEdit& DataPathEdit() { return *m_path; }
    QLineEdit& BaseNumberEdit() { return *m_base; }
    gridkit::GridView& PortList(uint16_t port) { return port == kPortP1 ? *m_gridP1 : *m_gridP0; }
    uint32_t DataWidth() const { return m_width; }
    uint32_t DataHeight() const { return m_height; }
    // The last text of the prompt window.
    QString LastPromptText() const { return m_lastPrompt; }

private:
    class Listener;

    QString Text(const wchar_t* key, const char* english) const;
    void AddRow(const CorrectionBoxRow& row);

    UserPrompts* m_prompts = nullptr;
    CorrectionParseJob m_job;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    QString m_lastPrompt;
    std::unique_ptr<CPromptMessageDlg> m_prompt;
    std::thread m_worker;

    QLabel* m_pathLabel = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_baseLabel = nullptr;
    QLineEdit* m_base = nullptr;
    QGroupBox* m_groupP0 = nullptr;
    gridkit::GridView* m_gridP0 = nullptr;
    QGroupBox* m_groupP1 = nullptr;
    gridkit::GridView* m_gridP1 = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace vesperon
