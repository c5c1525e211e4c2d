#pragma once
// The panel that holds the chip editor: modal with "确定" and "取消" from RunModal,
// or a child window of the design tool. The editor keeps its size and stands
// centred across and at a third down the panel.

#include "Fennick/CChipManDlg.h"

#include <QDialog>

namespace fennick {

class CWindowPanelDlg final : public QDialog {
public:
    explicit CWindowPanelDlg(QWidget* parent = nullptr, std::wstring libraryPath = {});

    CChipManDlg* Editor() const { return m_editor; }
    void ShowPanel(bool show);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowEditor();

    CChipManDlg* m_editor;
};

}  // namespace fennick
