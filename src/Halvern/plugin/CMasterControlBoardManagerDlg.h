#pragma once
// The device list view: the overview beside the tabbed panel. A strip of global
// command links, a title strip and one 80-pixel row per attached sending card
// with its connection time, its id (a link that selects the card's tab) and the
// loaded driver as status text, and six command links. Each link runs its
// command through the runner the main panel gives (the tabbed panel's device
// list commands).

#include "Halvern/pipes/PipeDevices.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollBar;

class CMasterControlBoardManagerDlg final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 80;
    static constexpr int kListTop = 113;  // command strip 90, title strip 23
    static constexpr int kLineStep = 10;
    static constexpr int kPageStep = 20;

    // Runs a device list command (code, device id or null); its result.
    using Runner = std::function<bool(int code, const uint8_t* id)>;

    struct Link {
        QString text;
        QRect rect;  // in the strip's or the row's coordinates
        int code = -1;
    };
    struct DeviceRow {
        QRect rect;  // in the list: x 20, y 23 + 80 per row before it
        QDateTime connectedAt;
        DeviceKey id{};
        Link idLink;
        QString status;
        std::vector<Link> links;
    };

    explicit CMasterControlBoardManagerDlg(const QString& moduleFolder = {}, QWidget* parent = nullptr);

    void SetRunner(Runner runner) { m_runner = std::move(runner); }

    // 0 arrival, 1 removal: 1 when handled; 0 for a null id or a key that has a row.
    int OnDeviceChange(int event, const uint8_t* id);
    // The row's status text (the loaded driver file); no row, nothing.
    void UpdateDeviceStatusText(const DeviceKey& id, const QString& text);

    const std::vector<DeviceRow>& Rows() const { return m_rows; }
    const std::vector<Link>& GlobalLinks() const { return m_global; }
    // The link under a point of the window, with the row's id for row links.
    std::optional<std::pair<Link, std::optional<DeviceKey>>> HitTest(const QPoint& point) const;
    // Runs the command of the link under the point; false when none or it failed.
    bool Click(const QPoint& point);

    int ScrollPosition() const { return m_scroll; }
    int ContentHeight() const { return static_cast<int>(m_rows.size()) * kRowHeight + kListTop; }
    // Line and page steps up (negative) or down, clamped to 0 ... range - page.
    void ScrollBy(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Link MakeLink(const QString& text, int x, int y, int code, bool bold = false) const;
    void UpdateScrollRange();
    int Page() const;
    QRect Shown(const DeviceRow& row) const;

    std::vector<Link> m_global;
    std::vector<DeviceRow> m_rows;
    QScrollBar* m_vertical = nullptr;
    int m_scroll = 0;
    QImage m_deviceIcon;
    QImage m_globalIcon;
    Runner m_runner;
};
