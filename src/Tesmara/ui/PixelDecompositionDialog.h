#pragma once
// "像素分解模式": one of the ten pixel decomposition modes (TU, LH, RH, LV, RV, X0, X1,
// X2, X3, N) for each of the red, green and blue LEDs of a module, each shown by a
// 64 x 64 picture of the plug-in folder above its radio button ("R_TU" ... "B_N").
// A choice outside 0-9 checks the TU button but stays as it was unless the user
// picks another; OK turns a choice still unset (-1) into 0.

#include <QDialog>

#include <array>

class QRadioButton;

namespace tesmara {

class PixelDecompositionDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kModes = 10;

    // `folder` holds the pictures ("r_tu.png" ... "none.png"); a missing one is white.
    explicit PixelDecompositionDialog(const QString& folder, QWidget* parent = nullptr);

    void SetInput(int red, int green, int blue);
    int Choice(int colour) const { return m_choices[size_t(colour)]; }
    QRadioButton* Button(int colour, int mode) const { return m_buttons[size_t(colour)][size_t(mode)]; }

    void accept() override;

private:
    std::array<int, 3> m_choices{-1, -1, -1};
    std::array<std::array<QRadioButton*, kModes>, 3> m_buttons{};
};

}  // namespace tesmara
