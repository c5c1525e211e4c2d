/*
 * Buttons begin as plain records and become widgets later: AddButtonGroup picks the current group,
 * AddButton appends records to it, and CreateButtons makes the widgets and connects their clicks
 * to Click. Layout then shows one group and hides the others. m_current is an index into m_groups,
 * and a value equal to the group count means that no group is current. Which group is laid out and
 * which one answers commands are separate choices of the configuration.
 */
#include "common/widgets/ImageButtonToolbar.h"

#include "common/widgets/CGdipButton.h"

#include <QDir>
#include <QPainter>
#include <QPalette>

#include <algorithm>

ImageButtonToolbar::ImageButtonToolbar(QString folder, const Config& config, QWidget* parent)
    : QWidget(parent), m_folder(std::move(folder)), m_config(config)
{
    // Without this a child widget would not fill itself with the palette's window colour.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(100, 100, 100));
    setPalette(p);
    if (m_config.backgroundPicture)
        m_background.load(m_folder + QStringLiteral("toolbar_background.bmp"));
}

ImageButtonToolbar::~ImageButtonToolbar() = default;

void ImageButtonToolbar::paintEvent(QPaintEvent* event)
{
    // A picture that failed to load is null too, so the grey fill also covers that case.
    if (m_background.isNull()) {
        QWidget::paintEvent(event);
        return;
    }
    // Only the width is scaled: a strip 900 x 40 draws the picture's first 1800 x 40 pixels at
    // half width, with the rows unchanged.
    if (m_config.stretchBackground)
        QPainter(this).drawImage(rect(), m_background, QRect(0, 0, kStripWidth, height()));
    else
        QPainter(this).drawImage(0, 0, m_background);
}

bool ImageButtonToolbar::AddButtonGroup(const void* owner, CommandHandler handler)
{
    // An owner that already has a group keeps its first handler; the new one is ignored and the
    // group just becomes current.
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [owner](const Group& g) { return g.owner == owner; });
    if (it == m_groups.end()) {
        m_groups.push_back({owner, std::move(handler), {}});
        it = m_groups.end() - 1;
    }
    m_current = static_cast<size_t>(it - m_groups.begin());
    return true;
}

bool ImageButtonToolbar::HasButtonGroup(const void* owner) const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [owner](const Group& g) { return g.owner == owner; });
}

void ImageButtonToolbar::RemoveButtonGroup(const void* owner)
{
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [owner](const Group& g) { return g.owner == owner; });
    if (it == m_groups.end())
        return;
    // Records whose button was not made hold null, which delete accepts.
    for (Entry& e : it->entries)
        delete e.button;
    m_groups.erase(it);
    // The last remaining group becomes current, whichever was before: removing A from A, B, C
    // leaves C, at index 1.
    m_current = m_groups.empty() ? 0 : m_groups.size() - 1;
    Layout();
}

bool ImageButtonToolbar::AddButton(int commandId, const QString& imageFile, const QString& tooltip, bool enabled,
                                   bool visible)
{
    if (m_current >= m_groups.size())
        return false;
    Group& group = m_groups[m_current];
    // Ids are unique within a group only; another group may use the same one.
    if (std::any_of(group.entries.begin(), group.entries.end(),
                    [commandId](const Entry& e) { return e.commandId == commandId; }))
        return false;
    Entry e;
    e.commandId = commandId;
    e.imagePath = QDir::isAbsolutePath(imageFile) ? imageFile : m_folder + imageFile;
    e.tooltip = tooltip;
    e.enabled = enabled;
    e.visible = visible;
    // Only the record is stored; the button appears with the next CreateButtons.
    group.entries.push_back(std::move(e));
    return true;
}

const ImageButtonToolbar::Group* ImageButtonToolbar::ServedGroup() const
{
    const size_t served = m_config.serveCurrentGroup ? m_current : 0;
    // The bounds test covers both an empty strip and a deselected group.
    return served < m_groups.size() ? &m_groups[served] : nullptr;
}

ImageButtonToolbar::Group* ImageButtonToolbar::ServedGroup()
{
    return const_cast<Group*>(static_cast<const ImageButtonToolbar*>(this)->ServedGroup());
}

bool ImageButtonToolbar::SelectButtonGroup(const void* owner)
{
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [owner](const Group& g) { return g.owner == owner; });
    // For an unknown owner the index lies one past the end, so AddButton refuses until a group is
    // chosen or added.
    m_current = it == m_groups.end() ? m_groups.size() : static_cast<size_t>(it - m_groups.begin());
    Layout();
    return it != m_groups.end();
}

// The pointer leads into the group's vector and must not be kept across AddButton, which may move
// the entries.
const ImageButtonToolbar::Entry* ImageButtonToolbar::FindEntry(int commandId) const
{
    const Group* group = ServedGroup();
    if (!group)
        return nullptr;
    const std::vector<Entry>& entries = group->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [commandId](const Entry& e) { return e.commandId == commandId; });
    return it == entries.end() ? nullptr : &*it;
}

bool ImageButtonToolbar::EnableButton(int commandId, bool enabled)
{
    auto* e = const_cast<Entry*>(FindEntry(commandId));
    if (!e || !e->button)
        return false;
    // The record is changed along with the button because Layout applies the recorded state again
    // and would undo a change made to the button alone.
    e->enabled = enabled;
    e->button->setEnabled(enabled);
    return true;
}

void ImageButtonToolbar::CreateButtons()
{
    for (Group& group : m_groups) {
        for (Entry& e : group.entries) {
            // Buttons made earlier are kept, so this can be called again after more were added.
            if (e.button)
                continue;
            auto* button = new CGdipButton(this);
            button->LoadNormalImage(e.imagePath);
            button->SetButtonType(m_config.highlightButtons ? CGdipButton::HighlightType : CGdipButton::PushType);
            button->SetToolTipText(e.tooltip);
            button->setFixedSize(kButton, kButton);
            button->setProperty("commandId", e.commandId);
            e.button = button;
            const int low = e.commandId & 0xFFFF;  // what the click message carries
            QObject::connect(button, &QAbstractButton::clicked, this, [this, low] { Click(low); });
        }
    }
    Layout();
}

int ImageButtonToolbar::Click(int commandId)
{
    // With base 65536, id 65541 arrives as 5 and becomes 65541 again. Masking first lets callers
    // pass the full id as well.
    const int rebuilt = (commandId & 0xFFFF) + m_config.commandBase;
    Group* group = ServedGroup();
    int result = 0;
    if (group && group->handler && FindEntry(rebuilt))
        result = group->handler(rebuilt);
    // A strip that is itself the top-level window has no other window to give the focus to.
    if (m_config.focusMainWindow && window() != this)
        window()->setFocus();
    return result;
}

QAbstractButton* ImageButtonToolbar::Button(int commandId) const
{
    const Entry* e = FindEntry(commandId);
    return e ? e->button : nullptr;
}

QAbstractButton* ImageButtonToolbar::AnyButton(int commandId) const
{
    // The first match ends the search, even when its button is not made yet and the result is
    // null.
    for (const Group& group : m_groups)
        for (const Entry& e : group.entries)
            if (e.commandId == commandId)
                return e.button;
    return nullptr;
}

void ImageButtonToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void ImageButtonToolbar::Layout()
{
    const size_t shown = m_config.layoutCurrentGroup ? m_current : 0;
    // Hiding comes before the bounds test so that a strip without a shown group ends up empty.
    for (size_t g = 0; g < m_groups.size(); ++g)
        if (g != shown)
            for (Entry& e : m_groups[g].entries)
                if (e.button)
                    e.button->hide();
    if (shown >= m_groups.size()) {
        update();
        return;
    }
    int x = m_config.firstX;
    // A height of 40 gives (40 - 28) / 2 = 6; a strip lower than a button gives a negative value,
    // which the move below raises to 0.
    const int y = m_config.buttonTop >= 0 ? m_config.buttonTop : (height() - kButton) / 2;
    for (Entry& e : m_groups[shown].entries) {
        if (!e.button)
            continue;
        // Invisible buttons take no place: with firstX 15 the visible ones stand at 15, 48, 81,
        // without gaps.
        if (e.visible) {
            e.button->move(x, std::max(0, y));
            x += kStep;
        }
        e.button->setEnabled(e.enabled);
        e.button->setVisible(e.visible);
    }
    update();
}
