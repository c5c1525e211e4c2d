#pragma once
// A text account of what a window shows: one line per visible widget, indented by
// its depth below the window,
//
//   <class> "<object name>" <x>,<y> <width>x<height> [text="..."] [description="..."]
//
// with the position in the window's coordinates; the texts are those a user reads
// (window title, label, button, line edit, combo box, tree items) and the
// accessible description. An item view adds its header texts, its row count and
// the texts of its first column:
//
//   header: <text>|<text>|...
//   rows: <n>
//   row <i>: <text of column 1>
//
// The run command's --widget-report writes it beside the screenshot; tests read it
// to check what the user sees.

#include <QString>

class QWidget;

namespace host {

QString DescribeWindow(const QWidget& window);

}  // namespace host
