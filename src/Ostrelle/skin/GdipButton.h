#pragma once
// The image button of the frame's tool strips: its looks for normal, pressed, hover
// and disabled (and the toggled looks of a toggle button) are built once from the
// button's images over the copy of the parent's background under it. Hover lightens
// the image (each colour x 1.05 + 0.05), disabled turns it grey (0.3 red, 0.59 green,
// 0.11 blue). It takes no keyboard focus.

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include <array>

namespace ostrelle {

// The hover look of one image: every colour channel c becomes c x 1.05 + 0.05 (on
// the 0-1 scale, at most 1); alpha is kept.
QImage HoverImage(const QImage& source);
// The disabled look: every pixel becomes its grey 0.3 R + 0.59 G + 0.11 B; alpha kept.
QImage GreyImage(const QImage& source);

class CGdipButton final : public QAbstractButton {
    Q_OBJECT
public:
    enum Look { Normal, Pressed, Hover, ToggledNormal, ToggledPressed, ToggledHover, Disabled, LookCount };

    // `style` 2 gives the hover look a rounded frame.
    explicit CGdipButton(int commandId, QWidget* parent = nullptr, int style = 1);

    // The images of the two faces (the toggled one only for toggle buttons).
    void SetImages(const QImage& normal, const QImage& toggled = {});
    void SetToggleStyle(bool toggle) { m_toggle = toggle; }
    bool Toggled() const { return m_toggled; }
    // The part of the parent's background under the button.
    void SaveParentBackground(const QImage& background);
    void SetToolTipText(const QString& text, bool activate);
    int CommandId() const { return m_commandId; }

    // The look shown now, and its image (built on first use).
    Look CurrentLook() const;
    const QImage& LookImage(Look look);

signals:
    // Sent on every release of the left button over it, beside the normal click.
    void commandSent(int commandId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildLooks();
    QImage Compose(const QImage& face) const;

    int m_commandId;
    int m_style;
    bool m_toggle = false;
    bool m_toggled = false;
    bool m_hover = false;
    bool m_built = false;
    QImage m_normal, m_toggledFace, m_background;
    std::array<QImage, LookCount> m_looks;
};

}  // namespace ostrelle
