#pragma once
// The status strip of the module layout page: the selected cell and the cell under
// the mouse (1-based, -1 for none), and while walking the group, row and row
// position with a status sentence. A setter stores and shows its value only when it
// differs from the one shown, so an unchanged value causes no redraw.

#include <QWidget>

class QLabel;

namespace tesmara {

class WalkStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit WalkStatusBar(QWidget* parent = nullptr);

    void SetSelectedCell(int column, int row);
    void SetCursorCell(int column, int row);
    void SetGroup(uint16_t group);
    void SetRow(int row);
    void SetRowPosition(int position);
    void SetStatusText(const QString& text);

    // The texts as shown, and how often they were refreshed.
    QString SelectedText() const;
    QString CursorText() const;
    QString WalkText() const;
    QString StatusText() const { return m_status; }
    int Refreshes() const { return m_refreshes; }

private:
    void Refresh();

    int m_selectedColumn = -1, m_selectedRow = -1;
    int m_cursorColumn = -1, m_cursorRow = -1;
    int m_group = 0, m_row = 0, m_position = 0;
    QString m_status;
    QLabel* m_selected;
    QLabel* m_cursor;
    QLabel* m_walk;
    QLabel* m_statusLabel;
    int m_refreshes = 0;
};

}  // namespace tesmara
