#pragma once
// The per-controller grid of the screen-control dialogs: one group per controller
// of the dialog's copy of the frame's device list, its first row the device id
// (read-only), then the dialog's own rows. Column 0 names a row, column 1 holds
// its value. Rows set by the dialog itself raise no change. While the grid holds no
// controller it shows `emptyText` (that no sending card is connected) in its place.

#include <QTreeWidget>

#include <functional>

class QLabel;

namespace ostrelle {

class CControllerGrid final : public QTreeWidget {
    Q_OBJECT
public:
    explicit CControllerGrid(const QString& emptyText, QWidget* parent = nullptr);
    // The text shown while there is no controller (null once there is one).
    QLabel* EmptyLine() const { return m_empty; }

    QTreeWidgetItem* AddGroup(const QString& caption, const QString& idName, const QString& idText);
    QTreeWidgetItem* AddRow(QTreeWidgetItem* group, const QString& name, const QString& value, bool editable);
    QTreeWidgetItem* AddCheckRow(QTreeWidgetItem* group, const QString& name, bool checked);
    // Sets a row's value (text or check state) without raising a change.
    void SetValue(QTreeWidgetItem* row, const QString& value);
    void SetChecked(QTreeWidgetItem* row, bool checked);
    QTreeWidgetItem* Row(int group, int row) const;

    // A value edited or a check changed by the user: group index, row index in the group.
    std::function<void(int group, int row)> changed;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_quiet = false;
    QLabel* m_empty = nullptr;
};

}  // namespace ostrelle
