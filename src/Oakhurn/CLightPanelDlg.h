#pragma once
// The panel that holds the lamp editor: modal with "确定" and "取消" from RunModal,
// or a child window of the design tool. The editor keeps its size and stands
// centred across, at first a third down the panel and centred after a resize.

#include "Oakhurn/CLightManDlg.h"

#include <QDialog>

namespace oakhurn {

class CLightPanelDlg final : public QDialog {
public:
    CLightPanelDlg(QWidget* parent, std::wstring libraryPath, std::wstring pictureFolder);

    CLightManDlg* Editor() const { return m_editor; }
    void ShowPanel(bool show);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The first placement stands at a third down the panel, later ones centred.
    void ShowEditor(int verticalShare = 3);

    CLightManDlg* m_editor;
};

}  // namespace oakhurn
