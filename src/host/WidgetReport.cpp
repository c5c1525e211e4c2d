/*
 * Walks the widget tree depth first and writes it into one string. Describe puts out a widget's
 * own line, lets DescribeView add the contents of an item view, then calls itself for the visible
 * children one level deeper. The window passed in at the top stays the same throughout, as the
 * origin of all positions. The widgets are only read.
 */
#include "host/WidgetReport.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>
#include <QTreeWidget>
#include <QWidget>

namespace host {

namespace {

QString Quoted(QString text)
{
    // Backslashes must be doubled first, or those added for quotes would be doubled too. With this
    // order a"b becomes "a\"b".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return u'"' + text + u'"';
}

QString TextOf(const QWidget& widget)
{
    // The window test comes first, so a label shown as a window of its own reports its title and
    // not its label text. An empty result makes Describe leave out the text field.
    if (widget.isWindow())
        return widget.windowTitle();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    return {};
}

void DescribeView(const QAbstractItemView& view, const QString& indent, QTextStream& out)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&view)) {
        // The iterator takes a non-const tree, hence the cast, though items are only read. It also
        // visits items in collapsed branches. Two columns holding Name and 3 give "item: Name|3".
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
            if ((*it)->isHidden())
                continue;
            QStringList texts;
            for (int column = 0; column < tree->columnCount(); ++column)
                texts << (*it)->text(column);
            out << indent << "item: " << texts.join(u'|') << '\n';
        }
        // A tree widget ends here, so it gets no header or row lines.
        return;
    }
    QStringList headers;
    // A model without header texts of its own falls back to Qt's section numbers, so a plain
    // one-column list can show "header: 1".
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    out << indent << "header: " << headers.join(u'|') << '\n';
    out << indent << "rows: " << model->rowCount() << '\n';
    // Called without a parent index, rowCount covers top-level rows; the printed numbers start at
    // 1.
    for (int row = 0; row < model->rowCount(); ++row)
        out << indent << "row " << row + 1 << ": " << model->index(row, 0).data().toString() << '\n';
}

void Describe(const QWidget& widget, const QWidget& window, int depth, QTextStream& out)
{
    const QString indent(depth * 2, u' ');
    // mapTo needs the window to be the widget itself or an ancestor, which holds because the
    // recursion starts at the window.
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    out << indent << widget.metaObject()->className() << ' ' << Quoted(widget.objectName()) << ' ' << at.x() << ','
        << at.y() << ' ' << widget.width() << 'x' << widget.height();
    if (const QString text = TextOf(widget); !text.isEmpty())
        out << " text=" << Quoted(text);
    if (const QString description = widget.accessibleDescription(); !description.isEmpty())
        out << " description=" << Quoted(description);
    out << '\n';
    // A header view is itself an item view on the table's model, so without this exclusion the
    // table's rows would be written again under its headers.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget); view && !qobject_cast<const QHeaderView*>(view))
        DescribeView(*view, indent + QStringLiteral("  "), out);
    for (const QObject* child : widget.children()) {
        const auto* sub = qobject_cast<const QWidget*>(child);
        // Children can also be layouts or other non-widgets, for which the cast gives null. A
        // child that is a window, such as a dialog, is left out with everything below it.
        if (sub && !sub->isWindow() && sub->isVisible())
            Describe(*sub, window, depth + 1, out);
    }
}

}  // namespace

QString DescribeWindow(const QWidget& window)
{
    QString text;
    QTextStream out(&text);
    Describe(window, window, 0, out);
    return text;
}

}  // namespace host
