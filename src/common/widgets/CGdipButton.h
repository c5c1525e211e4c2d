#pragma once
// The image button of the designers' toolbars: a picture loaded from a file, with
// its hover, pressed and disabled looks derived from it once, a caption when it has
// a text and a tooltip. The faces are rendered into images on the first paint and
// copied on every paint after.
//
// Button types: 0 push (a focused button shows pressed), 1 plain (no hover look),
// 2 highlighted (hover: a light blue rounded field with a blue frame under the
// picture; the toolbars use it).

#include "common/widgets/HoverButton.h"

#include <QImage>
#include <QString>
#include <QTimer>

#include <array>

class CGdipButton : public HoverButton {
    Q_OBJECT
public:
    enum Face { NormalFace, PressedFace, HoverFace, DisabledFace, FaceCount };
    enum Type { PushType = 0, PlainType = 1, HighlightType = 2 };
    // How long the mouse rests on the button before its tooltip shows.
    static constexpr int kToolTipDelayMs = 200;

    explicit CGdipButton(QWidget* parent = nullptr);

    // Loads the picture through Qt's image readers; false when it cannot be decoded.
    bool LoadNormalImage(const QString& path);
    bool LoadNormalImage(const QImage& image);
    void SetButtonType(int type) { m_type = type; }
    int ButtonType() const { return m_type; }
    // Does nothing for an empty text; the tooltip shows after 200 ms of hovering.
    void SetToolTipText(const QString& text, bool activate = true);
    void EnableButton(bool enable);

    // The face the button shows now, by its state.
    Face CurrentFace() const;
    // The rendered face (rendered on first use); null without a picture.
    QImage FaceImage(Face face);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The tooltip comes from the button's own delay, not the style's.
    bool event(QEvent* event) override;

private:
    void ShowToolTip();

    void RenderFaces();
    QPoint ImagePosition() const;

    QImage m_normal;
    std::array<QImage, FaceCount> m_faces;
    bool m_prepared = false;
    int m_type = PushType;
    QTimer m_toolTipDelay;
};
