#include "Halvern/plugin/CMasterControlBoardManagerDlg.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

const QColor kBackground(0x55, 0x55, 0x55);
const QColor kLinkColour(0xF0, 0xF0, 0xF0);
const QColor kIdColour(0x00, 0x99, 0xFF);      // the id link's blue
const QColor kStatusColour(0x48, 0x88, 0x48);
constexpr int kRowLinkX = 198;
constexpr int kScrollBarWidth = 18;

QFont LinkFont(bool bold = false)
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(12);
    font.setBold(bold);
    font.setUnderline(!bold);
    return font;
}

QString IdText(const DeviceKey& id)
{
    QString text;
    for (const uint8_t byte : id)
        text += QString::number(byte, 16);
    return text;
}

}  // namespace

CMasterControlBoardManagerDlg::CMasterControlBoardManagerDlg(const QString& moduleFolder, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MasterControlBoardManagerDlg"));
    setMouseTracking(true);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->hide();
    connect(m_vertical, &QScrollBar::valueChanged, this, [this](int value) {
        m_scroll = value;
        update();
    });
    if (!moduleFolder.isEmpty()) {
        m_deviceIcon.load(moduleFolder + QStringLiteral("/device_icon.png"));
        m_globalIcon.load(moduleFolder + QStringLiteral("/global_control_icon.png"));
    }
    const QString texts[] = {QStringLiteral("停止所有设备巡检"),   QStringLiteral("启动所有设备巡检"),
                             QStringLiteral("停止所有P0图像命令"), QStringLiteral("启动所有P0图像命令"),
                             QStringLiteral("停止所有P1图像命令"), QStringLiteral("启动所有P1图像命令")};
    const int codes[] = {0, 1, 2, 4, 3, 5};
    int x = 170;
    for (size_t i = 0; i < 6; ++i) {
        m_global.push_back(MakeLink(texts[i], x, 50, codes[i]));
        x = m_global.back().rect.right() + 1;
    }
}

CMasterControlBoardManagerDlg::Link CMasterControlBoardManagerDlg::MakeLink(const QString& text, int x, int y, int code,
                                                                           bool bold) const
{
    const QFontMetrics metrics(LinkFont(bold));
    Link link;
    link.text = text;
    link.code = code;
    link.rect = QRect(x, y, metrics.horizontalAdvance(text) + 5, metrics.height());
    return link;
}

int CMasterControlBoardManagerDlg::OnDeviceChange(int event, const uint8_t* id)
{
    if (!id)
        return 0;
    DeviceKey key{};
    std::copy(id, id + key.size(), key.begin());
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const DeviceRow& row) { return row.id == key; });
    if (event == 0) {
        if (found != m_rows.end())
            return 0;
        DeviceRow row;
        row.id = key;
        row.connectedAt = QDateTime::currentDateTime();
        row.rect = QRect(20, 23 + kRowHeight * static_cast<int>(m_rows.size()), std::max(0, width() - 40), kRowHeight);
        row.idLink = MakeLink(IdText(key), kRowLinkX, 0, 6);
        const int h = row.idLink.rect.height();
        const QString texts[] = {QStringLiteral("停止设备巡检"),   QStringLiteral("启动设备巡检"),
                                 QStringLiteral("停止P0图像命令"), QStringLiteral("启动P0图像命令"),
                                 QStringLiteral("停止P1图像命令"), QStringLiteral("启动P1图像命令")};
        const int codes[] = {7, 8, 9, 11, 10, 12};
        int x = kRowLinkX;
        for (size_t i = 0; i < 6; ++i) {
            row.links.push_back(MakeLink(texts[i], x, 2 * h, codes[i]));
            x = row.links.back().rect.right() + 1;
        }
        m_rows.push_back(std::move(row));
    } else if (event == 1) {
        if (found != m_rows.end()) {
            for (auto later = found + 1; later != m_rows.end(); ++later)
                later->rect.translate(0, -kRowHeight);
            m_rows.erase(found);
        }
    } else {
        return 1;
    }
    UpdateScrollRange();
    update();
    return 1;
}

void CMasterControlBoardManagerDlg::UpdateDeviceStatusText(const DeviceKey& id, const QString& text)
{
    for (DeviceRow& row : m_rows)
        if (row.id == id) {
            row.status = text;
            update();
        }
}

std::optional<std::pair<CMasterControlBoardManagerDlg::Link, std::optional<DeviceKey>>>
CMasterControlBoardManagerDlg::HitTest(const QPoint& point) const
{
    for (const Link& link : m_global)
        if (link.rect.contains(point))
            return std::make_pair(link, std::optional<DeviceKey>());
    if (point.y() < kListTop)
        return std::nullopt;
    for (const DeviceRow& row : m_rows) {
        const QRect shown = Shown(row);
        if (!shown.contains(point))
            continue;
        const QPoint inRow = point - shown.topLeft();
        if (row.idLink.rect.contains(inRow))
            return std::make_pair(row.idLink, std::optional<DeviceKey>(row.id));
        for (const Link& link : row.links)
            if (link.rect.contains(inRow))
                return std::make_pair(link, std::optional<DeviceKey>(row.id));
        return std::nullopt;
    }
    return std::nullopt;
}

bool CMasterControlBoardManagerDlg::Click(const QPoint& point)
{
    const auto hit = HitTest(point);
    if (!hit || !m_runner)
        return false;
    return m_runner(hit->first.code, hit->second ? hit->second->data() : nullptr);
}

QRect CMasterControlBoardManagerDlg::Shown(const DeviceRow& row) const
{
    // The row as the window shows it: as wide as the window is now.
    return QRect(row.rect.left(), row.rect.top() + kListTop - m_scroll, std::max(0, width() - 40), kRowHeight);
}

int CMasterControlBoardManagerDlg::Page() const { return std::max(1, height()); }

void CMasterControlBoardManagerDlg::UpdateScrollRange()
{
    const int content = ContentHeight();
    if (height() < content) {
        m_vertical->setRange(0, content - Page());
        m_vertical->setPageStep(Page());
        m_vertical->show();
    } else {
        m_vertical->setRange(0, 0);
        m_vertical->hide();
    }
    m_scroll = std::clamp(m_scroll, 0, std::max(0, content - Page()));
    m_vertical->setValue(m_scroll);
}

void CMasterControlBoardManagerDlg::ScrollBy(int pixels)
{
    m_scroll = std::clamp(m_scroll + pixels, 0, std::max(0, ContentHeight() - Page()));
    m_vertical->setValue(m_scroll);
    update();
}

void CMasterControlBoardManagerDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_vertical->setGeometry(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
    for (DeviceRow& row : m_rows)
        row.rect.setWidth(std::max(0, width() - 40));
    UpdateScrollRange();
}

void CMasterControlBoardManagerDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Click(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CMasterControlBoardManagerDlg::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(HitTest(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void CMasterControlBoardManagerDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int margin = m_vertical->isVisible() ? kScrollBarWidth : 0;
    painter.fillRect(QRect(0, 0, width() - margin, height()), kBackground);
    // Command strip.
    if (!m_globalIcon.isNull())
        painter.drawImage(QRect(25, 15, 64, 64), m_globalIcon);
    painter.setFont(LinkFont());
    painter.setPen(kLinkColour);
    for (const Link& link : m_global)
        painter.drawText(link.rect, Qt::AlignLeft | Qt::AlignTop, link.text);
    // Title strip.
    const QRect title(20, 90, std::max(0, width() - margin - 40), 23);
    painter.fillRect(title, QColor(0xEB, 0xEF, 0xF9));
    painter.fillRect(QRect(title.left(), title.top(), title.width(), 1), QColor(0x9C, 0xC2, 0xEF));
    QFont titleFont = LinkFont(true);
    titleFont.setPixelSize(14);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(title.adjusted(5, 5, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("设备信息"));
    // Rows.
    painter.setClipRect(QRect(0, kListTop, width() - margin, height() - kListTop));
    for (const DeviceRow& row : m_rows) {
        const QRect shown = Shown(row);
        if (!shown.intersects(rect()))
            continue;
        painter.save();
        painter.translate(shown.topLeft());
        painter.setFont(LinkFont(true));
        painter.setPen(kLinkColour);
        const QTime time = row.connectedAt.time();
        const QDate date = row.connectedAt.date();
        painter.drawText(QRect(0, 0, 150, 30), QStringLiteral("%1:%2:%3:%4").arg(time.hour()).arg(time.minute()).arg(time.second()).arg(time.msec()));
        painter.drawText(QRect(0, 30, 150, 30), QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day()));
        if (!m_deviceIcon.isNull())
            painter.drawImage(QRect(150, 4, 32, 24), m_deviceIcon);
        painter.setFont(LinkFont());
        painter.setPen(kIdColour);
        painter.drawText(row.idLink.rect, Qt::AlignLeft | Qt::AlignTop, row.idLink.text);
        painter.setFont(LinkFont(true));
        painter.setPen(kStatusColour);
        painter.drawText(QRect(kRowLinkX, row.idLink.rect.height(), shown.width() - kRowLinkX, row.idLink.rect.height()),
                         Qt::AlignLeft | Qt::AlignTop, row.status);
        painter.setFont(LinkFont());
        painter.setPen(kLinkColour);
        for (const Link& link : row.links)
            painter.drawText(link.rect, Qt::AlignLeft | Qt::AlignTop, link.text);
        painter.restore();
    }
}
