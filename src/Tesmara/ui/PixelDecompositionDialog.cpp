/*
 * Lays out a grid of mode pictures and radio buttons for three colours and keeps the chosen mode
 * numbers in m_choices. The buttons display a choice and report clicks, but m_choices is what
 * Choice returns. SetInput loads it, a click changes one entry, and accept settles the entries
 * that were never set.
 */
#include "Tesmara/ui/PixelDecompositionDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesmara {
namespace {

const char* const kModeNames[PixelDecompositionDialog::kModes] = {"TU", "LH", "RH", "LV", "RV",
                                                                  "X0", "X1", "X2", "X3", "N"};
const char kColourLetters[3] = {'R', 'G', 'B'};

// Colour 0 with mode 1 gives r_lh.png, while mode 9 is none.png for all three colours. The name is
// appended to the folder directly, so the folder needs its trailing slash.
QPixmap ModePicture(const QString& folder, int colour, int mode)
{
    const QString file = mode == 9 ? QStringLiteral("none.png")
                                   : QStringLiteral("%1_%2.png")
                                         .arg(QChar::fromLatin1(kColourLetters[colour]).toLower())
                                         .arg(QString::fromLatin1(kModeNames[mode]).toLower());
    QPixmap square(64, 64);
    square.fill(Qt::white);
    QPixmap picture(folder + file);
    if (!picture.isNull())
        square = picture.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return square;
}

}  // namespace

PixelDecompositionDialog::PixelDecompositionDialog(const QString& folder, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("像素分解模式"));
    auto* grid = new QGridLayout;
    for (int colour = 0; colour < 3; ++colour) {
        // Radio buttons with the same parent exclude one another; a group per colour keeps the
        // three choices independent.
        auto* group = new QButtonGroup(this);
        for (int mode = 0; mode < kModes; ++mode) {
            auto* picture = new QLabel(this);
            picture->setPixmap(ModePicture(folder, colour, mode));
            grid->addWidget(picture, colour * 2, mode, Qt::AlignCenter);
            const QString name = QStringLiteral("%1_%2").arg(QChar::fromLatin1(kColourLetters[colour]))
                                     .arg(QString::fromLatin1(kModeNames[mode]));
            auto* button = new QRadioButton(name, this);
            button->setObjectName(name);
            group->addButton(button, mode);
            grid->addWidget(button, colour * 2 + 1, mode, Qt::AlignCenter);
            m_buttons[size_t(colour)][size_t(mode)] = button;
            // clicked fires for the user but not for setChecked, so SetInput can check TU for an
            // unknown value without changing m_choices.
            connect(button, &QRadioButton::clicked, this, [this, colour, mode] { m_choices[size_t(colour)] = mode; });
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // accept is virtual, so this connection reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Has to come after the loops, as it checks buttons through m_buttons.
    SetInput(-1, -1, -1);
}

void PixelDecompositionDialog::SetInput(int red, int green, int blue)
{
    m_choices = {red, green, blue};
    for (int colour = 0; colour < 3; ++colour) {
        const int choice = m_choices[size_t(colour)];
        m_buttons[size_t(colour)][size_t(choice >= 0 && choice < kModes ? choice : 0)]->setChecked(true);
    }
}

void PixelDecompositionDialog::accept()
{
    // Only -1 is replaced: a 12 given to SetInput and not clicked away is still 12 after OK.
    for (int& choice : m_choices)
        if (choice == -1)
            choice = 0;
    QDialog::accept();
}

}  // namespace tesmara
