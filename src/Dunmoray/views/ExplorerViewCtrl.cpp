/*
 * Shows the explorer list as a Qt widget: it passes Qt events to m_model, which holds rows,
 * selection, scrolling and drag state, and paints what the model then reports. The model calls
 * back through two hooks set in the constructor, one to redraw and one to end an open edit. After
 * a press, a release or a handled key, AfterInput brings the rename timer and the cursor in line
 * with the model. The scroll bars are child widgets that mirror the model's positions, and
 * m_syncingBars keeps that mirroring from being taken for user scrolling. The drag picture is a
 * separate top-level window that exists while the model is dragging.
 */
#include "Dunmoray/views/ExplorerViewCtrl.h"

#include "Dunmoray/views/InPlaceEditEx.h"
#include "common/SupportHelpers.h"
#include "common/property/IProperty.h"
#include "platform/WindowHandle.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QCursor>
#include <QLinearGradient>

#include <algorithm>
#include <cstdlib>

namespace dunmoray {

namespace {

constexpr const wchar_t* kModule = L"Dunmoray";
const QColor kBackground(235, 235, 235);
// One level lighter than kBackground, 236 against 235, so the highlighted column stands out just
// barely.
const QColor kHighlightedColumn(0xEC, 0xEC, 0xEC);
const QColor kHeader(0xD3, 0xD3, 0xD3);
const QColor kHotHeader(255, 215, 0);
const QColor kDarkBlue(0x00, 0x00, 0x8B);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kGold(0xFF, 0xD7, 0x00);
const QColor kFocusGreen(0x00, 0x64, 0x00);

std::vector<std::wstring> Titles()
{
    // The order has to follow ExplorerHeader::ColumnId: Name, Path, Size, Type.
    return {GetModuleLanguageText(kModule, L"IDS_LAYOUT_EXPLOREVIEW_NAME"),
            GetModuleLanguageText(kModule, L"IDS_LAYOUT_EXPLOREVIEW_PATH"),
            GetModuleLanguageText(kModule, L"IDS_LAYOUT_EXPLOREVIEW_SIZE"),
            GetModuleLanguageText(kModule, L"IDS_LAYOUT_EXPLOREVIEW_TYPE")};
}

// The language text of each kind, the shipped name where the language file has none.
std::vector<std::wstring> KindNames()
{
    std::vector<std::wstring> names;
    for (int k = 0; k < 13; ++k) {
        // Text keys count from 1 while kKindNames counts from 0, so k = 0 asks for the key ending
        // in TYPE1 and falls back to kKindNames[0]. IconOf uses the same counting from 1 for
        // kinds.
        const std::wstring key = L"IDS_LAYOUT_EXPLOREVIEW_TYPE" + std::to_wstring(k + 1);
        std::wstring text = GetModuleLanguageText(kModule, key.c_str());
        names.push_back(text.empty() ? kKindNames[k] : text);
    }
    return names;
}

QFont ViewFont()
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    // A size in pixels rather than points, because the rows and text boxes are laid out in fixed
    // pixels too.
    font.setPixelSize(11);
    return font;
}

// A 5 by 5 colour matrix applied as [r g b a 1] x M.
QImage Recolored(const QImage& source, const float m[5][5])
{
    // ARGB32 gives one QRgb per pixel with colour not multiplied by alpha, which the arithmetic
    // below relies on. The caller's image stays as it was, since scanLine detaches the copy before
    // writing.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const float in[5] = {qRed(line[x]) / 255.f, qGreen(line[x]) / 255.f, qBlue(line[x]) / 255.f,
                                 qAlpha(line[x]) / 255.f, 1.f};
            float out[4] = {};
            // Output channel c is the sum of the inputs weighted by column c of the matrix. The
            // fifth input is the constant 1, so row 4 would add an offset; both matrices here
            // leave it at zero for the four channels.
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 5; ++r)
                    out[c] += in[r] * m[r][c];
            // Clamps first, since a sum can pass 1, then adds 0.5 to round to the nearest level.
            auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
            line[x] = qRgba(channel(out[0]), channel(out[1]), channel(out[2]), channel(out[3]));
        }
    }
    return image;
}

// Red and green become the brightness, while blue sums to far more than 1 and is clamped. A grey
// of (128, 128, 128) turns into (128, 128, 255), which gives selected icons their blue tint.
constexpr float kSelectedMatrix[5][5] = {
    {0.3f, 0.3f, 1, 0, 0}, {0.59f, 0.59f, 0.59f, 0, 0}, {0.11f, 0.11f, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
// The three colour channels get the same weighted brightness, so a pure green of (0, 255, 0) turns
// into the grey (150, 150, 150).
constexpr float kGreyMatrix[5][5] = {
    {0.3f, 0.3f, 0.3f, 0, 0}, {0.59f, 0.59f, 0.59f, 0, 0}, {0.11f, 0.11f, 0.11f, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};

ExplorerViewModel::Modifiers KeysOf(Qt::KeyboardModifiers modifiers)
{
    return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

ExplorerViewModel::Key KeyOf(int key)
{
    using K = ExplorerViewModel::Key;
    switch (key) {
    case Qt::Key_Left: return K::Left;
    case Qt::Key_Right: return K::Right;
    case Qt::Key_Up: return K::Up;
    case Qt::Key_Down: return K::Down;
    case Qt::Key_Delete: return K::Delete;
    case Qt::Key_F2: return K::F2;
    case Qt::Key_Escape: return K::Escape;
    case Qt::Key_A: return K::A;
    case Qt::Key_C: return K::C;
    case Qt::Key_X: return K::X;
    case Qt::Key_V: return K::V;
    // Other keys still reach the model, and its KeyDown result decides whether keyPressEvent
    // passes them on to QWidget.
    default: return K::Other;
    }
}

}  // namespace

CExplorerViewCtrl::CExplorerViewCtrl()
    : m_model([font = ViewFont()](const std::wstring& name) {
                  // The lambda holds its own copy of the font, so measuring does not depend on
                  // m_font being constructed yet. It must be the same font as the one painted
                  // with, or the name boxes and the fitted Name column would not match the text.
                  return QFontMetrics(font).horizontalAdvance(QString::fromStdWString(name));
              },
              Titles(), KindNames()),
      m_font(ViewFont())
{
    setProperty(kControlIdProperty, kControlId);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events just while a button is down, and the header could not
    // follow a hovering pointer.
    setMouseTracking(true);
    setAcceptDrops(true);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_hBar->setProperty(kControlIdProperty, kHorizontalBarId);
    m_hBar->setSingleStep(10);
    m_hBar->hide();
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_vBar->setProperty(kControlIdProperty, kVerticalBarId);
    m_vBar->setSingleStep(ExplorerViewModel::kRowHeight);
    m_vBar->hide();
    connect(m_hBar, &QScrollBar::valueChanged, this, [this](int v) {
        // SyncBars sets this flag while it writes the model's position into the bar; without the
        // check that write would come back here as a scroll by the user.
        if (!m_syncingBars)
            m_model.ScrollHorizontal(v);
    });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_syncingBars)
            m_model.ScrollVertical(v);
    });
    m_renameTimer.setSingleShot(true);
    m_renameTimer.setInterval(kRenameDelayMs);
    connect(&m_renameTimer, &QTimer::timeout, this, &CExplorerViewCtrl::OnRenameTimer);
    // SyncBars runs before the repaint is queued, so the bars already match the model's new state
    // when paintEvent runs.
    m_model.SetRedraw([this] {
        SyncBars();
        update();
    });
    m_model.SetEndEdit([this] {
        // The hook can be called when no edit exists, because OnRenameTimer and ForgetObjects both
        // clear m_edit.
        if (m_edit)
            m_edit->EndEdit();
    });
    LoadIcons();
}

CExplorerViewCtrl::~CExplorerViewCtrl()
{
    // The redraw hook captures this, so it is removed first; otherwise a redraw asked for during
    // teardown would reach a widget that is half destroyed.
    m_model.SetRedraw({});
    // The drag window has no parent that would delete it, so it has to go here. The pointer may be
    // null.
    delete m_dragWindow.data();
}

bool CExplorerViewCtrl::Create(QWidget* parent, const QRect& rect)
{
    setParent(parent);
    setGeometry(rect);
    show();
    m_model.SetWindowExists(true);
    // The model needs the size before PlaceBars, which asks it which bars are needed.
    m_model.SetClientSize(width(), height());
    PlaceBars();
    return true;
}

void CExplorerViewCtrl::LoadIcons()
{
    const std::wstring folder = GetModuleFolder(kModule) + L"particular_icon/";
    for (size_t i = 0; i < m_normalIcons.size(); ++i) {
        QImage slot(16, 16, QImage::Format_ARGB32);
        // The slot starts opaque in the list's background, so a missing file shows as an empty
        // cell and transparent parts of an icon blend in. For a loaded icon this backdrop is
        // recoloured too: in the selected set (235, 235, 235) becomes (235, 235, 255).
        slot.fill(kBackground);
        const QImage file(QString::fromStdWString(folder) + QStringLiteral("icon%1.png").arg(i));
        m_iconLoaded[i] = !file.isNull();
        if (m_iconLoaded[i]) {
            QPainter p(&slot);
            p.drawImage(QRect(0, 0, 16, 16), file);
        }
        m_normalIcons[i] = slot;
        m_selectedIcons[i] = m_iconLoaded[i] ? Recolored(slot, kSelectedMatrix) : slot;
        m_cutIcons[i] = m_iconLoaded[i] ? Recolored(slot, kGreyMatrix) : slot;
    }
}

const QImage* CExplorerViewCtrl::IconOf(int kind, bool selected, bool cut) const
{
    // Kinds count from 1, so kind 1 uses slot 0, loaded from icon0.png. A kind outside the table
    // has no icon, and callers must check for null.
    if (kind < 1 || kind > static_cast<int>(m_normalIcons.size()))
        return nullptr;
    const size_t slot = static_cast<size_t>(kind - 1);
    // Cut wins over selected, so a row that is both shows the grey icon.
    return cut ? &m_cutIcons[slot] : (selected ? &m_selectedIcons[slot] : &m_normalIcons[slot]);
}

// ---------------------------------------------------------------- IEditorExplorer

bool CExplorerViewCtrl::HasFocus() const { return QWidget::hasFocus(); }

std::vector<IProperty*> CExplorerViewCtrl::SelectedObjects() const { return m_model.CurrentSelection().Objects(); }

void CExplorerViewCtrl::ClearSelection() { m_model.SelectAll(false, true); }

void CExplorerViewCtrl::RemoveRow(IProperty* object) { m_model.RemoveItem(m_model.FindItem(object)); }

void CExplorerViewCtrl::ClearRows() { m_model.ClearItems(false); }

void CExplorerViewCtrl::ForgetObjects()
{
    // An open rename holds its row: it ends without renaming anything.
    m_renameTimer.stop();
    if (m_edit) {
        // The signal is cut before anything else, because the EditEnded handler holds a raw
        // pointer to a row that ClearItems is about to drop. deleteLater leaves the edit alive
        // until control is back in the event loop, in case this call came from one of its own
        // events.
        m_edit->disconnect(this);
        m_edit->deleteLater();
        m_edit.clear();
        // No EditEnded will arrive now, so the model has to be told here that the edit is gone.
        m_model.SetEditOpen(false);
    }
    m_model.ClearItems(true);
    update();
}

void CExplorerViewCtrl::FinishRefill() { m_model.FinishRefill(); }

bool CExplorerViewCtrl::IsFirstRow(IProperty* object) const { return m_model.IsFirstItem(m_model.FindItem(object)); }

bool CExplorerViewCtrl::IsLastRow(IProperty* object) const { return m_model.IsLastItem(m_model.FindItem(object)); }

void CExplorerViewCtrl::Redraw()
{
    // Unlike the redraw hook, this runs the model's own Draw first, so the bars are synced to what
    // that leaves behind.
    m_model.Draw();
    SyncBars();
    update();
}

// ---------------------------------------------------------------- bars

void CExplorerViewCtrl::PlaceBars()
{
    const bool h = m_model.Scroll().HorizontalBarNeeded();
    const bool v = m_model.Scroll().VerticalBarNeeded();
    const int bar = ExplorerViewModel::kBarSize;
    // Each bar is shortened by the thickness of the other when both are needed. In a 300 by 200
    // view the vertical bar is 184 high and the horizontal one 284 wide, which leaves a 16 by 16
    // corner that paintEvent fills.
    m_vBar->setGeometry(width() - bar, 0, bar, height() - (h ? bar : 0));
    m_hBar->setGeometry(0, height() - bar, width() - (v ? bar : 0), bar);
    SyncBars();
}

void CExplorerViewCtrl::SyncBars()
{
    m_syncingBars = true;
    const bool h = m_model.Scroll().HorizontalBarNeeded();
    const bool v = m_model.Scroll().VerticalBarNeeded();
    if (h) {
        m_hBar->setPageStep(m_model.Scroll().HorizontalPage());
        // The range is set before the value, since QScrollBar clamps a value to its current range
        // and would cut off a position that has just become valid.
        m_hBar->setRange(0, std::max(0, m_model.Header().Right() - m_model.Scroll().HorizontalPage()));
        m_hBar->setValue(m_model.Scroll().HorizontalPosition());
    }
    if (v) {
        m_vBar->setPageStep(m_model.Scroll().VerticalPage());
        // 30 rows take 600 pixels; with a page of 300 the bar runs from 0 to 300, the same limit
        // ExplorerScroll::Clamp uses.
        m_vBar->setRange(0, std::max(0, static_cast<int>(m_model.Rows().size()) * ExplorerViewModel::kRowHeight -
                                            m_model.Scroll().VerticalPage()));
        m_vBar->setValue(m_model.Scroll().VerticalPosition());
    }
    // The bars stay hidden while the view itself is hidden, even when the model needs them.
    m_hBar->setVisible(h && isVisible());
    m_vBar->setVisible(v && isVisible());
    m_syncingBars = false;
}

// ---------------------------------------------------------------- painting

void CExplorerViewCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ExplorerViewModel& m = m_model;
    const int hpos = m.Scroll().HorizontalPosition();
    // Layers go from back to front: background, highlighted column, rows, header, band, insertion
    // line and corner. Column places are list coordinates, so hpos is subtracted before drawing.
    p.fillRect(rect(), kBackground);
    const auto& columns = m.Header().Columns();
    const auto& highlighted = columns[static_cast<size_t>(m.Header().Highlighted())];
    p.fillRect(highlighted.left - hpos, ExplorerViewModel::kHeaderHeight, highlighted.width, height(),
               kHighlightedColumn);

    // Rows below the header.
    p.save();
    // Keeps a row that is scrolled halfway under the header from painting into the header strip.
    p.setClipRect(0, ExplorerViewModel::kHeaderHeight, width(), height());
    p.setFont(m_font);
    for (const auto& row : m.Rows())
        if (row->visible)
            PaintRow(p, *row);
    p.restore();

    // Header.
    p.fillRect(0, 0, width(), ExplorerViewModel::kHeaderHeight, kHeader);
    p.setFont(m_font);
    for (const auto& column : columns) {
        if (!column.visible)
            continue;
        const int left = column.left - hpos;
        if (column.hot) {
            p.fillRect(left, 0, column.width, ExplorerViewModel::kHeaderHeight, kHotHeader);
        } else {
            // The groove fills the last two pixels of the column, the same ones DividerAt answers
            // to. A dark line beside a light one makes it look sunken; a hot column is filled
            // whole and shows no groove.
            const int x = left + column.width - 2;
            p.fillRect(x, 0, 2, 20, kHeader);
            p.setPen(QColor(0x6B, 0x6B, 0x6B));
            p.drawLine(x, 3, x, 15);
            p.setPen(QColor(0xF7, 0xF7, 0xF7));
            p.drawLine(x + 1, 3, x + 1, 15);
        }
        p.setPen(Qt::black);
        p.drawText(QRect(left + 4, 4, column.width - 2, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QFontMetrics(m_font).elidedText(QString::fromStdWString(column.title), Qt::ElideRight,
                                                   std::max(0, column.width - 2)));
    }

    // The rubber band and the insertion line of a drag.
    if (const auto band = m.RubberBand()) {
        // The band's list coordinates already count the header, so just the scroll position comes
        // off: a top of 120 scrolled by 100 lands at 20, right under the header.
        QRect r(band->left - hpos, std::max(band->top - m.Scroll().VerticalPosition(), 20), band->right - band->left,
                band->bottom - band->top);
        p.fillRect(r, QColor::fromRgba(0x5066CCFF));
        p.setPen(QColor::fromRgba(0x50316AC5));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (m.Dragging() && m.DropTarget()) {
        const ExplorerItem& target = *m.DropTarget();
        const int y = target.y - m.Scroll().VerticalPosition() + 37;
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(target.x - hpos - 1, y, target.x - hpos - 1 + columns[0].width, y);
        p.setBrush(Qt::white);
        const QPoint diamond[] = {{target.x - hpos - 1, y - 3}, {target.x - hpos + 2, y},
                                  {target.x - hpos - 1, y + 3}, {target.x - hpos - 4, y}};
        p.drawPolygon(diamond, 4);
    }
    if (m.Scroll().HorizontalBarNeeded() && m.Scroll().VerticalBarNeeded())
        p.fillRect(width() - 16, height() - 16, 16, 16, kHeader);
}

void CExplorerViewCtrl::PaintRow(QPainter& p, const ExplorerItem& row)
{
    const ExplorerViewModel& m = m_model;
    // Row positions start at 0 below the header, so the header height is added back after
    // scrolling.
    const int top = row.y - m.Scroll().VerticalPosition() + ExplorerViewModel::kHeaderHeight;
    const auto& columns = m.Header().Columns();
    const bool focused = m.Focused();
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto& column = columns[c];
        if (!column.visible)
            continue;
        const int left = column.left - m.Scroll().HorizontalPosition();
        // Each cell fills its own background first, which also wipes any text that ran over from
        // the column to its left.
        const QColor cellColor = static_cast<int>(c) == m.Header().Highlighted() ? kHighlightedColumn : kBackground;
        p.fillRect(left, top, column.width, 20, cellColor);
        if (c == ExplorerHeader::kName) {
            if (const QImage* icon = IconOf(row.kind, row.IsSelected(), row.IsCut()))
                p.drawImage(left + 2, top + 2, *icon);
            if (row.IsSelected()) {
                // Without the focus the name box is grey, except on a cut row, which keeps the
                // dark blue.
                const QColor box = row.IsCut() || focused ? kDarkBlue : kGrey;
                p.fillRect(left + 18, top, row.nameWidth, 20, box);
            }
            if (focused && m.FocusRow() == &row) {
                // Holds the focus frame inside the column when the name is too long. In a column
                // of 150 a name of 140 would end at 158, so w becomes 131 and the frame covers
                // pixels 18 to 148.
                const int w = row.nameWidth + 18 > column.width ? column.width - 19 : row.nameWidth;
                p.setPen(QPen(kFocusGreen, 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(left + 18, top, w - 1, 18);
            }
            p.setPen(row.IsSelected() ? kGold : Qt::black);
            p.drawText(QRect(left + 18, top + 2, column.width - 18, 18), Qt::AlignLeft | Qt::TextSingleLine,
                       QFontMetrics(m_font).elidedText(QString::fromStdWString(row.name), Qt::ElideRight,
                                                       std::max(0, column.width - 18)));
        } else {
            const std::wstring& text = c == ExplorerHeader::kType ? row.kindName
                                       : c == ExplorerHeader::kPath ? row.path
                                                                      : row.size;
            p.setPen(Qt::black);
            p.drawText(QRect(left + 2, top + 2, column.width - 2, 18), Qt::AlignLeft | Qt::TextSingleLine,
                       QString::fromStdWString(text));
        }
    }
}

// ---------------------------------------------------------------- drag picture

QImage CExplorerViewCtrl::DragImage() const
{
    // The focus row sits at y 240 and rows follow at 20 pixels each, so the 12 rows allowed on
    // either side run from y 0 to y 480 and fit the height of 500.
    constexpr int kWidth = 300, kHeight = 500, kFocusY = 240;
    const QColor magenta(0xFF, 0x00, 0xFF);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Magenta marks the empty parts; UpdateDragWindow makes pixels of exactly this colour
    // transparent.
    image.fill(magenta);
    const ExplorerItem* focus = m_model.FocusRow();
    if (!focus)
        return image;
    const auto& rows = m_model.Rows();
    const int selected = m_model.CurrentSelection().GetCount();
    int focusIndex = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == focus)
            focusIndex = static_cast<int>(i);
    QPainter p(&image);
    p.setFont(m_font);
    const int nameColumn = m_model.Header().Columns()[ExplorerHeader::kName].width;
    int others = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ExplorerItem& row = *rows[i];
        const int distance = static_cast<int>(i) - focusIndex;
        // The focus row is drawn even when it is not selected; other rows must be selected and
        // near enough to fit the picture.
        if (&row != focus && (!row.IsSelected() || std::abs(distance) > 12))
            continue;
        if (&row != focus)
            ++others;
        const int y = kFocusY + 20 * distance;
        if (const QImage* icon = IconOf(row.kind, row.IsSelected(), row.IsCut()))
            p.drawImage(row.IsCut() ? 0 : 2, y, *icon);
        // The box takes the smallest of the name's width, the room in the Name column and the
        // picture's width. The max below keeps it from going negative when the column is dragged
        // very narrow.
        const int width = std::min({row.nameWidth, nameColumn - 19, kWidth});
        const QRect box(18, y - 2, std::max(0, width), 20);
        // From 12 selected rows on, the boxes fade to dark grey and the text to a paler tone
        // instead of using flat colours.
        if (selected < 12) {
            p.fillRect(box, QColor(0x00, 0x00, 0x8B));
            p.setPen(QColor(0xFF, 0xD7, 0x00));
        } else {
            QLinearGradient fill(box.topLeft(), box.bottomRight());
            fill.setColorAt(0, QColor(0x00, 0x00, 0x8B));
            fill.setColorAt(1, QColor(0x33, 0x33, 0x33));
            p.fillRect(box, fill);
            QLinearGradient text(box.topLeft(), box.bottomRight());
            text.setColorAt(0, QColor(0xFF, 0xD7, 0x00));
            text.setColorAt(1, QColor(0xF5, 0xDE, 0xB3));
            p.setPen(QPen(QBrush(text), 1));
        }
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdWString(row.name));
        if (&row == focus) {
            p.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 1, Qt::DotLine));
            p.drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
    if (others > 6) {
        // With more than six other rows drawn, the outer 120 pixels at both ends are blanked
        // again. That leaves y 120 to 379, about six rows on each side of the focus row.
        p.fillRect(0, 0, kWidth, 120, magenta);
        p.fillRect(0, kHeight - 120, kWidth, 120, magenta);
    }
    return image;
}

void CExplorerViewCtrl::UpdateDragWindow(const QPoint& global)
{
    // Called after moves, releases and handled keys, so the picture disappears at the first of
    // them that finds the drag over.
    if (!m_model.Dragging()) {
        if (m_dragWindow) {
            m_dragWindow->hide();
            m_dragWindow->deleteLater();
            m_dragWindow.clear();
        }
        return;
    }
    // The picture is made once for a drag; later calls just move the window, so changes to the
    // rows do not show in it until the next drag.
    if (!m_dragWindow) {
        const QImage image = DragImage();
        // It takes neither the mouse nor, through WA_ShowWithoutActivating, the activation, so the
        // drag's events keep going to the view.
        auto* window = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
        window->setAttribute(Qt::WA_TranslucentBackground);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        QImage shown = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                    line[x] = 0;  // magenta is transparent
        }
        window->resize(shown.size());
        window->setAutoFillBackground(false);
        // The child paints the picture as its background brush, while the window around it stays
        // translucent.
        auto* label = new QWidget(window);
        label->resize(shown.size());
        QPalette palette;
        palette.setBrush(QPalette::Window, QPixmap::fromImage(shown));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        m_dragWindow = window;
        const ExplorerItem* focus = m_model.FocusRow();
        // Finds how far into a row the press was, as the picture draws the focus row at 240. With
        // a row starting right under the header, a press at y 67 is 7 pixels into its row, and the
        // hot spot's y is 247.
        const int y = focus ? (m_pressPoint.y() - 20) % 20 : 0;
        m_dragHotSpot = QPoint(m_pressPoint.x(), y + 240);
        window->show();
    }
    m_dragWindow->move(global - m_dragHotSpot);
}

// ---------------------------------------------------------------- input

void CExplorerViewCtrl::AfterInput()
{
    // Starting an active timer restarts it, so while the model keeps the rename armed, each call
    // here begins the delay anew. mouseMoveEvent calls ApplyCursor instead, so moving the pointer
    // does not put the rename off.
    if (m_model.RenameTimerArmed() && !m_renameTimer.isActive())
        m_renameTimer.start();
    else if (!m_model.RenameTimerArmed())
        m_renameTimer.stop();
    else
        m_renameTimer.start();  // restarted
    ApplyCursor();
}

void CExplorerViewCtrl::ApplyCursor()
{
    switch (m_model.CurrentCursor()) {
    case ExplorerViewModel::Cursor::Resize: setCursor(Qt::SizeHorCursor); break;
    case ExplorerViewModel::Cursor::Copy: setCursor(Qt::DragCopyCursor); break;
    case ExplorerViewModel::Cursor::Move: setCursor(Qt::ArrowCursor); break;
    case ExplorerViewModel::Cursor::NoDrop: setCursor(Qt::ForbiddenCursor); break;
    case ExplorerViewModel::Cursor::Arrow: setCursor(Qt::ArrowCursor); break;
    }
}

void CExplorerViewCtrl::BeginRename()
{
    m_model.BeginRename();
    m_renameTimer.start();  // restarted when it ran
}

void CExplorerViewCtrl::OnRenameTimer()
{
    // The model answers nothing when the rename was called off or an edit may not open now.
    // Otherwise it names the row and the place of the edit.
    const auto request = m_model.OnRenameTimer();
    if (!request)
        return;
    ExplorerItem* row = request->row;
    m_edit = new CInPlaceEditEx(this, QRect(request->x, request->y, std::max(1, request->width), request->height),
                                QString::fromStdWString(row->name), 0, 0);
    m_model.SetEditOpen(true);
    connect(m_edit, &CInPlaceEditEx::ResizeRequested, this, [this](const QString&, const QRect& r) {
        // Takes the place and width asked for but keeps the height at 20, the height of a row.
        if (m_edit)
            m_edit->setGeometry(r.left(), r.top(), r.width(), 20);
    });
    connect(m_edit, &CInPlaceEditEx::EditEnded, this, [this, row](const QString& text, int) {
        // Cleared before EndRename, so that if the model asks to end the edit meanwhile, the hook
        // finds none. The row pointer stays usable because ForgetObjects disconnects this handler
        // before the rows go.
        m_edit.clear();
        m_model.EndRename(text.toStdWString(), row);
    });
}

void CExplorerViewCtrl::mousePressEvent(QMouseEvent* event)
{
    // Focus comes first, so that in an active window focusInEvent has already told the model
    // before it handles the press.
    setFocus();
    const QPoint at = event->position().toPoint();
    // Kept for UpdateDragWindow, which places the drag picture relative to the press and not to
    // the point where the drag began.
    m_pressPoint = at;
    if (event->button() == Qt::LeftButton)
        m_model.LeftDown(at.x(), at.y(), KeysOf(event->modifiers()));
    else if (event->button() == Qt::RightButton)
        m_model.RightDown(at.x(), at.y(), KeysOf(event->modifiers()));
    AfterInput();
}

void CExplorerViewCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_model.LeftUp(at.x(), at.y());
    } else if (event->button() == Qt::RightButton) {
        const QPoint global = event->globalPosition().toPoint();
        m_model.RightUp(at.x(), at.y(), global.x(), global.y());
    }
    // Follows the model's handling of the release, so a drag that ended there loses its picture at
    // once.
    UpdateDragWindow(event->globalPosition().toPoint());
    AfterInput();
}

void CExplorerViewCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint at = event->position().toPoint();
    // Qt delivers the second press of a double click as this event and not as a press, so the
    // model sees no LeftDown for it.
    m_model.DoubleClick(at.x(), at.y());
    AfterInput();
}

void CExplorerViewCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_model.MouseMove(at.x(), at.y(), KeysOf(event->modifiers()));
    // The view holds the mouse while a button is down, so moves outside it still arrive here. The
    // window under the pointer is looked up by hand, and other parts of the view's own window are
    // left out.
    if (m_model.Dragging() && !rect().contains(at)) {
        const QPoint global = event->globalPosition().toPoint();
        if (QWidget* under = QApplication::widgetAt(global); under && under->window() != window())
            m_model.DragOverWindow(reinterpret_cast<intptr_t>(platform::ToHandle(under->window())), global.x(),
                                   global.y(), KeysOf(event->modifiers()));
    }
    UpdateDragWindow(event->globalPosition().toPoint());
    ApplyCursor();
}

void CExplorerViewCtrl::keyPressEvent(QKeyEvent* event)
{
    if (m_model.KeyDown(KeyOf(event->key()), KeysOf(event->modifiers()))) {
        // A key event carries no pointer position, so the cursor's current one is used in case the
        // drag picture has to move or go.
        UpdateDragWindow(QCursor::pos());
        AfterInput();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CExplorerViewCtrl::keyReleaseEvent(QKeyEvent* event)
{
    // Passes on the modifiers after the release, so the model can choose another cursor before it
    // is applied.
    m_model.KeyChanged(KeysOf(event->modifiers()));
    ApplyCursor();
    QWidget::keyReleaseEvent(event);
}

void CExplorerViewCtrl::wheelEvent(QWheelEvent* event)
{
    // The wheel does nothing while a button or a modifier is held, so it cannot scroll the list in
    // the middle of a drag or a rubber band.
    if (event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier)
        return;
    // Qt reports 120 for one notch of a common wheel, so 240 makes two steps; the sign gives the
    // direction.
    m_model.Wheel(event->angleDelta().y() / 120);
}

void CExplorerViewCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The new size goes in first, as it can change which bars PlaceBars has to make room for.
    m_model.SetClientSize(width(), height());
    PlaceBars();
}

void CExplorerViewCtrl::focusInEvent(QFocusEvent* event)
{
    m_model.SetFocused(true);
    QWidget::focusInEvent(event);
    update();
}

void CExplorerViewCtrl::focusOutEvent(QFocusEvent* event)
{
    m_model.SetFocused(false);
    QWidget::focusOutEvent(event);
    Redraw();  // the selected rows turn grey
}

void CExplorerViewCtrl::leaveEvent(QEvent* event)
{
    m_model.MouseLeave();
    // The header may have been left while the resize cursor was showing, so the cursor is asked
    // for again.
    ApplyCursor();
    QWidget::leaveEvent(event);
}

void CExplorerViewCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt offers the moves and the drop just to a widget that accepted the enter, so without this
    // no files could be dropped here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CExplorerViewCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CExplorerViewCtrl::dropEvent(QDropEvent* event)
{
    std::vector<std::wstring> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdWString());
    event->acceptProposedAction();
    m_model.DropFiles(paths);
}

}  // namespace dunmoray
