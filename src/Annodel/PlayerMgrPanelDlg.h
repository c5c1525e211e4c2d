#pragma once
// The empty panel that the host shows for this plug-in; all playing happens in the
// screen player windows.

#include "common/PluginInterfaces.h"

#include <QWidget>

class CPlayerMgrPanelDlg final : public QWidget, public INotifySink {
public:
    explicit CPlayerMgrPanelDlg(QWidget* parent = nullptr) : QWidget(parent) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
};
