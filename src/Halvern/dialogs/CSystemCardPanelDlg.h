#pragma once
// The child window of a controller view that holds the sending card's
// configuration page and keeps it as large as itself.

#include "Halvern/dialogs/CSystemOptionDlg.h"

#include <QWidget>

class CSystemCardPanelDlg : public QWidget {
    Q_OBJECT
public:
    explicit CSystemCardPanelDlg(SystemOptionServices services, QWidget* parent = nullptr);

    CSystemOptionDlg& Page() { return *m_page; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CSystemOptionDlg* m_page;  // a child: deleted with the panel
};
