#pragma once
// A horizontal scale of labelled stops ("ns" at the right end of the track); the
// user picks a stop by clicking or dragging near it and a small triangle marks
// it. The owner adds the stops and reads the selection when it needs it.

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace caltrin {

class CSliderCtrlEx final : public QWidget {
public:
    struct Item {
        QString label;
        int value = 0;
        int x = 0, top = 0, right = 0, bottom = 0;
    };

    CSliderCtrlEx() : QWidget(nullptr) {}

    // Makes the control a visible child of `parent` in `rect`.
    bool Create(const QRect& rect, QWidget* parent);
    // -1 before Create; otherwise the new item's index.
    int AddItem(const QString& label, int value);
    int GetItemValue(int index) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    const Item& ItemAt(int index) const { return m_items[static_cast<size_t>(index)]; }
    int Selected() const { return m_selected; }
    // The owner's choice; ignored for an index not below the count.
    void SetSelected(int index);
    void Redraw() { update(); }
    // The control's picture at its current size.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Layout();
    int Step() const;
    void PickAt(int x);

    bool m_created = false;
    std::vector<Item> m_items;
    int m_selected = 0;
    bool m_dragging = false;
};

}  // namespace caltrin
