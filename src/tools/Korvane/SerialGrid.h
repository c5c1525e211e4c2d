#pragma once
// The grids of the pages: read-only or editable text cells centred on one line,
// elided at the end when they do not fit, rows 25 pixels high before every row and
// column is sized to its contents.

#include <QString>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace korvane {

class SerialGrid {
public:
    static QTableWidget* Create(QWidget* parent);
    static QTableWidgetItem* Cell(const QString& text, bool editable);
    static void FitContents(QTableWidget* grid);
};

}  // namespace korvane
