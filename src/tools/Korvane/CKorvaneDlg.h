#pragma once
// The main window of the correction data tool: two pages on a tab strip at its
// bottom edge, "箱体校验数据" (the correction data page, current at start) and
// "大屏箱体编号" (the box serial-number page). Switching tabs keeps each page's
// state; closing the window ends the program and saves nothing.

#include "common/widgets/UserPrompts.h"

#include <QDialog>

class QTabWidget;

namespace korvane {

class CCreateSSNDlg;
class CParserVUDataCreateBoxDataDlg;

class CKorvaneDlg : public QDialog {
public:
    static constexpr const char* kTitle = "逐点校验数据解析工具V1.0.5.0";

    // Without prompts the pages ask through Qt's dialogs.
    explicit CKorvaneDlg(UserPrompts* prompts = nullptr, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return m_tabs; }
    CParserVUDataCreateBoxDataDlg* CorrectionPage() const { return m_correction; }
    CCreateSSNDlg* SerialListPage() const { return m_serialList; }

private:
    DialogPrompts m_qtPrompts;
    QTabWidget* m_tabs;
    CParserVUDataCreateBoxDataDlg* m_correction;
    CCreateSSNDlg* m_serialList;
};

}  // namespace korvane
