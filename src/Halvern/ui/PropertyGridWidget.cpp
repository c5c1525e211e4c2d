/*
 * Shows grouped properties as a two-column tree with editors in the value cells, above a label
 * that describes the current row. Refresh builds the rows from the item store; an edit goes
 * through Changed to the callback, and a queued Refresh then shows what the store holds. The new
 * value itself is not stored here, so an edit that the callback does not take up disappears again.
 * Rows and editors live only until the next Refresh.
 */
#include "Halvern/ui/PropertyGridWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIdRole = Qt::UserRole;

QString Text(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

// The items are held by reference and must outlive the widget.
PropertyGridWidget::PropertyGridWidget(PropertyGridItems& items, QWidget* parent)
    : QWidget(parent), m_items(items), m_tree(new QTreeWidget(this)), m_description(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Property"), tr("Value")});
    m_tree->header()->hide();
    m_tree->setRootIsDecorated(true);
    layout->addWidget(m_tree, 1);
    m_description->setWordWrap(true);
    m_description->setStyleSheet(QStringLiteral("background: rgb(200,200,200)"));
    layout->addWidget(m_description);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // The current item is null when the tree is emptied, which clears the description. An item
        // without a description shows its label in its place.
        const PropertyGridItem* item = current ? m_items.Find(current->data(0, kIdRole).toInt()) : nullptr;
        m_description->setText(item ? Text(item->description.empty() ? item->label : item->description) : QString());
    });
    Refresh();
}

void PropertyGridWidget::Changed(int id, const std::wstring& value)
{
    // Filling the editors during Refresh must not count as an edit. Without a callback an edit is
    // ignored altogether, and no rebuild follows.
    if (m_refreshing || !m_onChange)
        return;
    m_onChange(id, value);
    // The editor that reported the change is still inside its signal: the rows are
    // rebuilt once control has returned to the event loop.
    QMetaObject::invokeMethod(this, &PropertyGridWidget::Refresh, Qt::QueuedConnection);
}

// Returns null for text items, whose value then stays plain cell text. The handlers capture the id
// and not the item, which may no longer exist when they run.
QWidget* PropertyGridWidget::MakeEditor(const PropertyGridItem& item)
{
    const int id = item.id;
    switch (item.kind) {
    case PropertyGridItem::Kind::Boolean: {
        auto* box = new QCheckBox(m_tree);
        // Set before the signal is connected, so that the starting value is not reported as a
        // change.
        box->setChecked(item.BoolValue());
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) { Changed(id, on ? L"1" : L"0"); });
        return box;
    }
    case PropertyGridItem::Kind::Choice: {
        auto* list = new QComboBox(m_tree);
        list->setEditable(item.textEditable);
        for (const std::wstring& option : item.options)
            list->addItem(Text(option));
        // A combo box selects its first entry by itself when it is filled. The index is therefore
        // set even when the value is not among the options: -1 leaves none selected.
        const int at = list->findText(Text(item.value));
        list->setCurrentIndex(at);
        connect(list, &QComboBox::currentTextChanged, this,
                [this, id](const QString& text) { Changed(id, text.toStdWString()); });
        return list;
    }
    case PropertyGridItem::Kind::Dialog: {
        auto* cell = new QWidget(m_tree);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(Text(item.value), cell), 1);
        auto* button = new QToolButton(cell);
        button->setArrowType(Qt::DownArrow);
        button->setObjectName(QStringLiteral("dialogButton"));
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, id] {
            PropertyGridItem* target = m_items.Find(id);
            if (!target)
                return;
            // The value does not change on a click, so the flag is what tells the callback that
            // the button was pressed; it has to be set before Changed runs.
            target->clicked = true;
            Changed(id, target->value);
        });
        return cell;
    }
    case PropertyGridItem::Kind::Text:
    default:
        return nullptr;
    }
}

void PropertyGridWidget::Refresh()
{
    m_refreshing = true;
    // Read before clear() deletes the rows, so that the same item can be made current again; 0
    // stands for no current row.
    const int currentId = m_tree->currentItem() ? m_tree->currentItem()->data(0, kIdRole).toInt() : 0;
    m_tree->clear();
    // The map holds bare pointers to the rows just deleted and must be emptied together with the
    // tree.
    m_rows.clear();
    // The choice lists in full too: the value column as wide as the widest list.
    int values = kValueWidth;
    for (const PropertyGridGroup& group : m_items.Groups()) {
        auto* groupRow = new QTreeWidgetItem(m_tree, {Text(group.label)});
        groupRow->setFirstColumnSpanned(true);
        for (const PropertyGridItem& item : group.items) {
            auto* row = new QTreeWidgetItem(groupRow, {Text(item.label), Text(item.value)});
            row->setData(0, kIdRole, item.id);
            row->setHidden(!item.shown);
            row->setDisabled(!item.enabled);
            // Hidden rows are entered too, so Row and Editor find them as well.
            m_rows[item.id] = row;
            if (QWidget* editor = MakeEditor(item)) {
                if (item.shown && qobject_cast<QComboBox*>(editor))
                    values = std::max(values, editor->sizeHint().width());
                // The editor shows the value now; the text beneath it would otherwise remain in
                // the cell.
                row->setText(1, QString());
                editor->setEnabled(item.enabled);
                m_tree->setItemWidget(row, 1, editor);
            }
            // Making the row current also brings its description back, through the connection made
            // in the constructor.
            if (item.id == currentId)
                m_tree->setCurrentItem(row);
        }
        groupRow->setExpanded(true);
    }
    // The names in full: the column as wide as its longest label (the group rows
    // span both columns and do not count).
    int names = 0;
    const QFontMetrics metrics(m_tree->font());
    for (const auto& [id, row] : m_rows)
        if (!row->isHidden())
            names = std::max(names, metrics.horizontalAdvance(row->text(0)));
    // The labels sit one level below the groups and the root has its own decoration, which makes
    // two indentations. A longest label of 150 with an indentation of 20 gives 150 + 40 + 12 =
    // 202.
    m_tree->setColumnWidth(0, names + m_tree->indentation() * 2 + 12);
    m_valueWidth = values;
    // sizeHint is calculated from the two widths just set, so the surrounding layout has to be
    // told to ask again.
    updateGeometry();
    m_refreshing = false;
}

// The width comes from the columns and the height from the layout. Columns of 202 and 120 with a
// frame of 1 on each side ask for 324.
QSize PropertyGridWidget::sizeHint() const
{
    const int frame = m_tree->frameWidth() * 2;
    return {m_tree->columnWidth(0) + m_valueWidth + frame, QWidget::sizeHint().height()};
}

// Null for an unknown id. The pointer must not be kept across a Refresh.
QTreeWidgetItem* PropertyGridWidget::Row(int id) const
{
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

// Null also for a text item. For a dialog item this is the container cell; its button can be found
// in it by the object name.
QWidget* PropertyGridWidget::Editor(int id) const
{
    QTreeWidgetItem* row = Row(id);
    return row ? m_tree->itemWidget(row, 1) : nullptr;
}
