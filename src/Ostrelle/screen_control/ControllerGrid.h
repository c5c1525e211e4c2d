#pragma once
// The per-controller grid of the screen-control dialogs: one group per controller
// of the dialog's copy of the frame's device list, its first row the device id
// (read-only), then the dialog's own rows. Column 0 names a row, column 1 holds
// its value. Rows set by the dialog itself raise no change.

#include <QTreeWidget>

#include <functional>

namespace ostrelle {

class CControllerGrid final : public QTreeWidget {
    Q_OBJECT
public:
    explicit CControllerGrid(QWidget* parent = nullptr);

    QTreeWidgetItem* AddGroup(const QString& caption, const QString& idName, const QString& idText);
    QTreeWidgetItem* AddRow(QTreeWidgetItem* group, const QString& name, const QString& value, bool editable);
    QTreeWidgetItem* AddCheckRow(QTreeWidgetItem* group, const QString& name, bool checked);
    // Sets a row's value (text or check state) without raising a change.
    void SetValue(QTreeWidgetItem* row, const QString& value);
    void SetChecked(QTreeWidgetItem* row, bool checked);
    QTreeWidgetItem* Row(int group, int row) const;

    // A value edited or a check changed by the user: group index, row index in the group.
    std::function<void(int group, int row)> changed;

private:
    bool m_quiet = false;
};

}  // namespace ostrelle
