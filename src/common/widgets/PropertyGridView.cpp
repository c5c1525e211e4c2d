/*
 * Shows the model's groups and their direct sub-rows in a three-column tree and sends the user's
 * edits and button presses back to the model. An edit goes from the delegate's editor to
 * CommitText; the model's onRowChanged then redraws the item, so the delegate writes nothing into
 * the tree itself. A structure change empties the two maps between items and rows at once, while
 * the tree is rebuilt later from the event loop. Until then old items are still on screen but lead
 * to no row, so lookups have to cope with null.
 */
#include "common/widgets/PropertyGridView.h"

#include "common/gui/ColorRef.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace propgrid {

namespace {

constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kButtonColumn = 2;

QIcon Swatch(COLORREF colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(ColorRefToQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // With a one pixel pen drawRect covers one pixel more than the given size, so 13 puts the
    // frame on the last row and column of the 14 pixel square.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

class PropertyGridView::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(PropertyGridView& view) : QStyledItemDelegate(view.m_tree), m_view(view) {}

    // Null means that the cell does not open. Number rows get a line edit, text rows with options
    // a combo box, other text rows a line edit if typing is allowed; colour, font and button rows
    // get no editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        PropertyRow* row = RowAt(index);
        if (!row || index.column() != kValueColumn || !row->IsEnabled())
            return nullptr;
        if (row->Kind() == RowKind::Number)
            return new QLineEdit(parent);
        if (row->Kind() != RowKind::Text)
            return nullptr;
        if (!row->Options().empty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(row->AllowsTyping());
            for (const std::wstring& option : row->Options())
                combo->addItem(QString::fromStdWString(option));
            return combo;
        }
        return row->AllowsTyping() ? new QLineEdit(parent) : nullptr;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        PropertyRow* row = RowAt(index);
        if (!row)
            return;
        const QString text = QString::fromStdWString(row->DisplayText());
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The match is case-sensitive because CommitText compares options exactly. A value
            // outside the options appears as typed text in an editable combo box and as no
            // selection in a fixed one.
            const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (found >= 0)
                combo->setCurrentIndex(found);
            else if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(-1);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        PropertyRow* row = RowAt(index);
        if (!row)
            return;  // the rows were replaced while the editor was open
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        else
            return;
        const std::wstring value = text.toStdWString();
        // An unchanged text is still committed while the row shows a refusal: after "abc" was
        // refused in a row holding 5, entering 5 again is accepted and clears the message.
        if (value == row->DisplayText() && row->Refusal().empty())
            return;  // nothing changed
        m_view.m_model.CommitText(*row, value);
    }

private:
    PropertyRow* RowAt(const QModelIndex& index) const
    {
        return m_view.RowOf(m_view.m_tree->itemFromIndex(index));
    }

    PropertyGridView& m_view;
};

PropertyGridView::PropertyGridView(PropertyGridModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value"), QString()});
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(10);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(kLabelColumn, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(kButtonColumn, QHeaderView::Fixed);
    m_tree->header()->resizeSection(kButtonColumn, 22);
    m_tree->setItemDelegate(new Delegate(*this));
    layout->addWidget(m_tree, 1);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_description->setMinimumHeight(40);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setMargin(4);
    m_description->setAutoFillBackground(true);
    layout->addWidget(m_description);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowDescription(); });
    // Needs both the tree and the label. It also queues a rebuild, but the Rebuild below clears
    // the pending flag, so the queued Flush finds nothing to do.
    SetColours(0xEBEBEB, 0x555555, 0xFFFFFF);

    m_model.onStructureChanged = [this] { ScheduleRebuild(); };
    m_model.onRowChanged = [this](const PropertyRow& row) {
        // No item is found for a group, or for any row while a rebuild is pending; the rebuild
        // then shows the row's latest state.
        if (QTreeWidgetItem* item = m_items.value(&row))
            Show(item, row);
        ShowDescription();
    };
    Rebuild();
}

PropertyGridView::~PropertyGridView()
{
    // The callbacks capture this view, so they are taken out before it goes; the model must
    // therefore outlive the view.
    m_model.onStructureChanged = nullptr;
    m_model.onRowChanged = nullptr;
}

void PropertyGridView::SetColours(COLORREF background, COLORREF groupBackground, COLORREF groupText)
{
    m_groupBackground = groupBackground;
    m_groupText = groupText;
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Base, ColorRefToQColor(background));
    palette.setColor(QPalette::AlternateBase, ColorRefToQColor(background));
    m_tree->setPalette(palette);
    QPalette description = m_description->palette();
    description.setColor(QPalette::Window, ColorRefToQColor(groupBackground));
    description.setColor(QPalette::WindowText, ColorRefToQColor(groupText));
    m_description->setPalette(description);
    // Rebuild sets the group colours on the items themselves, so the palettes alone would not
    // bring new ones to the bands.
    ScheduleRebuild();
}

void PropertyGridView::ScheduleRebuild()
{
    // Items and the rows they showed part now: a stale item finds no row.
    m_rows.clear();
    m_items.clear();
    // Several changes in a row lead to one rebuild: RemoveAll and three AddGroup calls arrive here
    // four times and queue a single Flush. The rebuild is queued because the change may come from
    // an edit whose editor and item are still in use further up the stack.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
}

void PropertyGridView::Flush()
{
    if (m_rebuildPending)
        Rebuild();
}

void PropertyGridView::Rebuild()
{
    m_rebuildPending = false;
    // The maps go first: clearing the tree can change the current item and so run ShowDescription,
    // which reads through the row pointers in m_items, and those rows may already be freed.
    m_rows.clear();
    m_items.clear();
    m_tree->clear();
    for (const auto& group : m_model.Groups()) {
        auto* band = new QTreeWidgetItem(m_tree);
        band->setText(kLabelColumn, QString::fromStdWString(group->Label()));
        band->setFlags(Qt::ItemIsEnabled);
        band->setFirstColumnSpanned(true);
        for (int column = 0; column < 3; ++column) {
            band->setBackground(column, ColorRefToQColor(m_groupBackground));
            band->setForeground(column, ColorRefToQColor(m_groupText));
        }
        QFont bold = band->font(kLabelColumn);
        bold.setBold(true);
        band->setFont(kLabelColumn, bold);
        for (const auto& sub : group->SubRows()) {
            auto* item = new QTreeWidgetItem(band);
            m_rows.insert(item, sub.get());
            m_items.insert(sub.get(), item);
            Show(item, *sub);
            if (sub->HasButton()) {
                auto* button = new QToolButton(m_tree);
                button->setText(QStringLiteral("..."));
                button->setAutoRaise(true);
                PropertyRow* row = sub.get();
                // Remembered along with the pointer because a new row may get the address of a
                // freed one; Contains alone would then let the click press the wrong row's button.
                const unsigned generation = m_model.Generation();
                connect(button, &QToolButton::clicked, this, [this, row, generation] {
                    // Delivered after the click: the owner may open a dialog or rebuild.
                    QMetaObject::invokeMethod(
                        this,
                        [this, row, generation] {
                            if (m_model.Generation() == generation && m_model.Contains(row))
                                m_model.PressButton(*row);
                        },
                        Qt::QueuedConnection);
                });
                // Show ran before the button existed, so its state is set here once; later changes
                // go through Show.
                button->setEnabled(sub->IsEnabled());
                m_tree->setItemWidget(item, kButtonColumn, button);
            }
        }
        band->setExpanded(true);
    }
    ShowDescription();
}

void PropertyGridView::Show(QTreeWidgetItem* item, const PropertyRow& row)
{
    item->setText(kLabelColumn, QString::fromStdWString(row.Label()));
    item->setText(kValueColumn, QString::fromStdWString(row.DisplayText()));
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (row.IsEnabled())
        flags |= Qt::ItemIsEnabled | Qt::ItemIsEditable;
    item->setFlags(flags);
    if (row.Kind() == RowKind::Colour)
        item->setIcon(kValueColumn, Swatch(row.ColourValueOf()));
    const bool refused = !row.Refusal().empty();
    item->setForeground(kValueColumn, refused ? QBrush(Qt::red) : QBrush());
    item->setToolTip(kValueColumn, refused ? QString::fromStdWString(row.Refusal()) : QString());
    if (QWidget* button = m_tree->itemWidget(item, kButtonColumn))
        button->setEnabled(row.IsEnabled());
}

void PropertyGridView::ShowDescription()
{
    const PropertyRow* row = RowOf(m_tree->currentItem());
    // A refused edit is told whatever row is current: the user must see it.
    const PropertyRow* refused = nullptr;
    // The current row's own refusal comes first; otherwise one refused row is taken in the map's
    // order, which is not the order on screen.
    if (row && !row->Refusal().empty())
        refused = row;
    else
        for (auto it = m_items.cbegin(); it != m_items.cend() && !refused; ++it)
            if (!it.key()->Refusal().empty())
                refused = it.key();
    if (refused) {
        // Escaped because the label reads this text as HTML. Both texts go in through one arg
        // call, so a "%2" inside a row label is not taken for the second place.
        m_description->setText(QStringLiteral("<b>%1</b><br><font color=\"#ff6060\">%2</font>")
                                   .arg(QString::fromStdWString(refused->Label()).toHtmlEscaped(),
                                        QString::fromStdWString(refused->Refusal()).toHtmlEscaped()));
    } else {
        m_description->setText(row ? QString::fromStdWString(row->Label()).toHtmlEscaped() : QString());
    }
}

// Null also for a row the model already has but the tree does not show yet, between
// ScheduleRebuild and Rebuild.
QTreeWidgetItem* PropertyGridView::ItemOf(uint32_t id) const
{
    const PropertyRow* row = m_model.FindById(id);
    return row ? m_items.value(row) : nullptr;
}

// Null for no item, for a group band, which is not entered in m_rows, and for an item left from
// before a structure change.
PropertyRow* PropertyGridView::RowOf(const QTreeWidgetItem* item) const { return item ? m_rows.value(item) : nullptr; }

QWidget* PropertyGridView::ButtonOf(uint32_t id) const
{
    QTreeWidgetItem* item = ItemOf(id);
    return item ? m_tree->itemWidget(item, kButtonColumn) : nullptr;
}

}  // namespace propgrid
