/*
 * Shows the text of an error code in a fixed-size window that paints its own frame, title bar and
 * close box. A lookup parses the edit's text into m_code and puts that code's text into the
 * read-only box. The mouse handlers share m_dragging, m_grab and m_closeHot: a left press outside
 * the close box starts a drag, a move either drags or updates the hover state, and a left release
 * ends the drag and closes the window if it falls on the close box. Painting and hit tests both
 * take the box's place from CloseBox(), so they agree.
 */
#include "tools/Mirdel/CMirdelDlg.h"

#include "tools/Mirdel/ErrorCodeTable.h"

#include "common/identity/ProgramIcon.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

const QColor CMirdelDlg::kBackground(200, 200, 200);
const QColor CMirdelDlg::kTitleBar(172, 168, 153);
const QColor CMirdelDlg::kOuterFrame(146, 143, 130);
const QColor CMirdelDlg::kInnerFrame(239, 237, 222);
const QColor CMirdelDlg::kCloseBoxHot(193, 210, 238);

CMirdelDlg::CMirdelDlg(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setFixedSize(320, 152);
    // Hover needs move events while no button is held, which Qt sends only with tracking on.
    setMouseTracking(true);
    setWindowIcon(identity::ProgramIcon(identity::Program::Mirdel));

    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    colours.setColor(QPalette::Base, kBackground);
    auto* label = new QLabel(QString::fromUtf8("错误码:"), this);
    label->setGeometry(12, 38, 56, 20);
    label->setPalette(colours);

    m_codeEdit = new QLineEdit(QStringLiteral("0"), this);
    m_codeEdit->setGeometry(70, 36, 100, 22);
    // Only digits can be typed, so the sign and blanks that ParseErrorCode accepts do not come
    // from typing here; an empty edit still can, and brings the message.
    m_codeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codeEdit));

    m_lookup = new QPushButton(QString::fromUtf8("查找(&L)"), this);
    m_lookup->setGeometry(196, 35, 112, 24);
    m_lookup->setDefault(true);
    connect(m_lookup, &QPushButton::clicked, this, &CMirdelDlg::OnLookup);

    m_textEdit = new QPlainTextEdit(this);
    m_textEdit->setGeometry(12, 66, 176, 74);
    m_textEdit->setReadOnly(true);
    m_textEdit->setPalette(colours);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* closeButton = new QPushButton(QString::fromUtf8("关闭(&S)"), this);
    closeButton->setGeometry(196, 116, 112, 24);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    m_titleFont = font();
    m_titleFont.setBold(true);
    m_smallFont = m_titleFont;
    m_smallFont.setPixelSize(10);

    m_message = [this](const QString& text) { QMessageBox::information(this, QString(), text); };
}

// QRect includes both corner points: at the fixed width of 320 the box spans x 300 to 315 and y 4
// to 18, which is 16 by 15 pixels.
QRect CMirdelDlg::CloseBox() const { return QRect(QPoint(width() - 20, 4), QPoint(width() - 5, 18)); }

void CMirdelDlg::OnLookup()
{
    if (const std::optional<short> code = mirdel::ParseErrorCode(m_codeEdit->text()))
        m_code = *code;
    else
        m_message(QString::fromUtf8("请输入一个整数。"));
    // Runs after a refused text too, and then shows the text of the last code that parsed, or of 0
    // if none has.
    m_textEdit->setPlainText(mirdel::ErrorCodeText(m_code));
}

void CMirdelDlg::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.fillRect(3, 3, w - 6, 22, kTitleBar);
    const QRect frames[4][2] = {
        {{0, 0, 3, h}, {2, 3, 1, h - 6}},
        {{w - 3, 0, 3, h}, {w - 3, 3, 1, h - 6}},
        {{3, 0, w - 6, 3}, {3, 2, w - 6, 1}},
        {{3, h - 3, w - 6, 3}, {3, h - 3, w - 6, 1}},
    };
    for (const auto& frame : frames) {
        // The 3-pixel band goes first, or it would cover the 1-pixel line on its inner edge.
        painter.fillRect(frame[0], kOuterFrame);
        painter.fillRect(frame[1], kInnerFrame);
    }
    painter.setPen(Qt::white);
    painter.setFont(m_titleFont);
    painter.drawText(QRect(4, 6, w - 30, 18), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8("错误查找"));
    painter.fillRect(CloseBox(), m_closeHot ? kCloseBoxHot : kTitleBar);
    painter.setPen(m_closeHot ? Qt::black : Qt::white);
    painter.setFont(m_smallFont);
    painter.drawText(CloseBox(), Qt::AlignCenter, QStringLiteral("X"));
}

void CMirdelDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || CloseBox().contains(event->position().toPoint())) {
        QDialog::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_grab = event->position().toPoint();
    setCursor(Qt::SizeAllCursor);
    grabMouse();
}

void CMirdelDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_dragging) {
        // Both points are in window coordinates and m_grab stays fixed: grabbed at (50, 10) with
        // the cursor now at (57, 8), the window moves by (7, -2), which brings (50, 10) back under
        // the cursor.
        move(pos() + at - m_grab);
        return;
    }
    SetCloseBoxHot(CloseBox().contains(at));
}

void CMirdelDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragging) {
        m_dragging = false;
        releaseMouse();
        unsetCursor();
    }
    if (CloseBox().contains(event->position().toPoint()))
        reject();
}

void CMirdelDlg::leaveEvent(QEvent*)
{
    if (!m_dragging)
        SetCloseBoxHot(false);
}

void CMirdelDlg::SetCloseBoxHot(bool hot)
{
    // Moves within the same state end here, so the box is repainted only when its look changes.
    if (hot == m_closeHot)
        return;
    m_closeHot = hot;
    update(CloseBox());
}
