#pragma once
// The image button of the frame's tool strips: its looks for normal, pressed, hover
// and disabled (and the toggled looks of a toggle button) are built once from the
// button's images over the copy of the parent's background under it. Hover lightens
// the image (each colour x 1.05 + 0.05), disabled turns it grey (0.3 red, 0.59 green,
// 0.11 blue). It takes no keyboard focus.

#include "common/widgets/HoverButton.h"

#include <QImage>
#include <QString>

#include <array>

namespace ostrelle {

class CFrameToolButton final : public HoverButton {
    Q_OBJECT
public:
    enum Look { Normal, Pressed, Hover, ToggledNormal, ToggledPressed, ToggledHover, Disabled, LookCount };

    // `style` 2 gives the hover look a rounded frame.
    explicit CFrameToolButton(int commandId, QWidget* parent = nullptr, int style = 1);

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
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildLooks();
    QImage Compose(const QImage& face) const;

    int m_commandId;
    int m_style;
    bool m_toggle = false;
    bool m_toggled = false;
    bool m_built = false;
    QImage m_normal, m_toggledFace, m_background;
    std::array<QImage, LookCount> m_looks;
};

}  // namespace ostrelle
