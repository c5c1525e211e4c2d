/*
 * Keeps seven screen values in step between the edit boxes, a draggable window and the owner that
 * applies them. The edits are the source when applying: ReadControls copies them into m_values,
 * and ApplyFromControls sends the offsets from there to the owner. A drag comes the other way,
 * through TakeDragPosition into the values and the edits. SetOffsets and SetScreenSize only store
 * numbers, so ShowValues must follow before anything reads the edits, or the old texts overwrite
 * them.
 */
#include "Halvern/dialogs/CPhysicsScreenOffsetCtrl.h"

#include "Halvern/dialogs/CMouseMoveOffsetWindowCtrl.h"
#include "Halvern/dialogs/DialogText.h"
#include "common/SupportHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using dialog_text::Text;

namespace {

// Indexed by Value, in the same order as the labels and m_edits; a change of order has to be made
// in all of them.
constexpr int kEditIds[] = {5038, 5040, 5043, 5039, 5041, 5046, 5047};
constexpr int kTitleHeight = 22;

}  // namespace

CPhysicsScreenOffsetCtrl::CPhysicsScreenOffsetCtrl(QWidget* parent)
    : CaptionFrameDialog(ControlLook(), parent),
      m_realTime(new QCheckBox(Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_REALTIME"), this)),
      m_showWindow(new QCheckBox(Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_SHOWMOUSEWINDOW"), this)),
      m_apply(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_EXEC"), this))
{
    SetCaptionTitle(Text(L"IDS_MCBMAN_SYSTEM_OFFSET_TITLE"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, kTitleHeight + 6, 8, 8);
    const QString labels[kValues] = {QStringLiteral("P0 X:"),
                                     QStringLiteral("P0 Y:"),
                                     Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_ROW"),
                                     Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_WIDTH"),
                                     Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_HEIGHT"),
                                     QStringLiteral("P1 X:"),
                                     QStringLiteral("P1 Y:")};
    for (int i = 0; i < kValues; ++i) {
        auto* label = new QLabel(labels[i], this);
        if (i == kWidth)
            label->setProperty(kControlIdProperty, 5093);
        if (i == kHeight)
            label->setProperty(kControlIdProperty, 5094);
        m_edits[static_cast<size_t>(i)] = new QLineEdit(this);
        m_edits[static_cast<size_t>(i)]->setProperty(kControlIdProperty, kEditIds[i]);
        // Two values share a row, each as label and edit: index 3 lands in row 1, columns 2 and 3.
        // Seven values fill rows 0 to 3, so the check boxes start in row 4.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(m_edits[static_cast<size_t>(i)], i / 2, (i % 2) * 2 + 1);
    }
    m_edits[kWidth]->setReadOnly(true);
    m_edits[kHeight]->setReadOnly(true);
    m_realTime->setProperty(kControlIdProperty, 5044);
    m_showWindow->setProperty(kControlIdProperty, 5045);
    m_apply->setProperty(kControlIdProperty, 5042);
    auto* exit = new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_EXIT"), this);
    exit->setProperty(kControlIdProperty, 2);
    grid->addWidget(m_realTime, 4, 0, 1, 2);
    grid->addWidget(m_showWindow, 4, 2, 1, 2);
    grid->addWidget(m_apply, 5, 2);
    grid->addWidget(exit, 5, 3);

    // textEdited fires for typing but not for setText, so ShowValues and TakeDragPosition can fill
    // the edits without starting another apply.
    connect(m_edits[kP0X], &QLineEdit::textEdited, this, [this] { OffsetEdited(true); });
    connect(m_edits[kP0Y], &QLineEdit::textEdited, this, [this] { OffsetEdited(true); });
    for (int value : {kRow, kP1X, kP1Y})
        connect(m_edits[static_cast<size_t>(value)], &QLineEdit::textEdited, this, [this] { OffsetEdited(false); });
    connect(m_realTime, &QCheckBox::clicked, this, [this] { ReadControls(); });
    connect(m_showWindow, &QCheckBox::clicked, this, &CPhysicsScreenOffsetCtrl::ShowDragWindow);
    connect(m_apply, &QPushButton::clicked, this, [this] { ApplyFromControls(1); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

CPhysicsScreenOffsetCtrl::~CPhysicsScreenOffsetCtrl() = default;

// Finds an edit by its control id, such as 5046 at index 5 for P1 X; an unknown id gives null.
QLineEdit* CPhysicsScreenOffsetCtrl::Edit(int controlId) const
{
    for (int i = 0; i < kValues; ++i)
        if (kEditIds[i] == controlId)
            return m_edits[static_cast<size_t>(i)];
    return nullptr;
}

void CPhysicsScreenOffsetCtrl::SetOffsets(int p0x, int p0y, int row, int p1x, int p1y)
{
    m_values[kP0X] = p0x;
    m_values[kP0Y] = p0y;
    m_values[kRow] = row;
    m_values[kP1X] = p1x;
    m_values[kP1Y] = p1y;
}

void CPhysicsScreenOffsetCtrl::SetScreenSize(int width, int height)
{
    m_values[kWidth] = width;
    m_values[kHeight] = height;
}

void CPhysicsScreenOffsetCtrl::ShowValues()
{
    for (int i = 0; i < kValues; ++i)
        m_edits[static_cast<size_t>(i)]->setText(QString::number(m_values[static_cast<size_t>(i)]));
    // Called after the edits are filled, because it reads them back before it places the window.
    ShowDragWindow();
}

void CPhysicsScreenOffsetCtrl::ReadControls()
{
    // A text that is no whole number keeps the value it had; there is no range check.
    for (int i = 0; i < kValues; ++i) {
        bool ok = false;
        // Surrounding blanks are accepted, while an empty text or "12a" fails to convert. So a
        // half-typed number leaves the last good one in use.
        const int value = m_edits[static_cast<size_t>(i)]->text().trimmed().toInt(&ok);
        if (ok)
            m_values[static_cast<size_t>(i)] = value;
    }
}

// Does nothing without an open owner. The write argument is handed on unchanged: 1 from the apply
// button, 0 from typing or dragging in real time.
void CPhysicsScreenOffsetCtrl::ApplyFromControls(int write)
{
    if (!m_owner || !m_owner->IsOpen())
        return;
    ReadControls();
    // Keeps the low 16 bits, so -1 goes out as 65535 and 70000 as 4464.
    const auto low = [this](Value v) { return static_cast<uint16_t>(m_values[v] & 0xFFFF); };
    m_owner->ApplyOffsets(low(kRow), low(kP0X), low(kP0Y), low(kP1X), low(kP1Y), write);
}

void CPhysicsScreenOffsetCtrl::OffsetEdited(bool port0)
{
    ReadControls();
    if (m_realTime->isChecked())
        ApplyFromControls(0);
    // Only P0 sets the drag window's corner, so edits of the row or P1 values leave it where it
    // is.
    if (port0 && m_dragWindow && m_showWindow->isChecked())
        PlaceDragWindow();
}

// Callers make sure that the window exists. Plain move() is used because MoveStep would report the
// position back to TakeDragPosition.
void CPhysicsScreenOffsetCtrl::PlaceDragWindow()
{
    m_dragWindow->move(m_values[kP0X], m_values[kP0Y]);
    m_dragWindow->show();
    m_dragWindow->raise();
}

void CPhysicsScreenOffsetCtrl::TakeDragPosition(int x, int y)
{
    m_values[kP0X] = x;
    m_values[kP0Y] = y;
    // The edits must be set before the apply, which reads the values back from them and would
    // otherwise restore the old corner.
    m_edits[kP0X]->setText(QString::number(x));
    m_edits[kP0Y]->setText(QString::number(y));
    if (m_realTime->isChecked())
        ApplyFromControls(0);
}

void CPhysicsScreenOffsetCtrl::ShowDragWindow()
{
    // Read first, so that the window opens at the corner now typed and a new one takes the current
    // width and height.
    ReadControls();
    if (m_showWindow->isChecked()) {
        if (!m_dragWindow)
            m_dragWindow = std::make_unique<CMouseMoveOffsetWindowCtrl>(
                m_values[kWidth], m_values[kHeight], [this](int x, int y) { TakeDragPosition(x, y); });
        PlaceDragWindow();
    } else if (m_dragWindow) {
        m_dragWindow->hide();
    }
}

// The drag window was made without a Qt parent, so it would stay on the desktop if it weren't
// hidden here.
void CPhysicsScreenOffsetCtrl::done(int result)
{
    // The drag window goes with the dialog's run; its object (and size) stays.
    if (m_dragWindow)
        m_dragWindow->hide();
    QDialog::done(result);
}
