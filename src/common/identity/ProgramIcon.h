#pragma once
// The programs' icons: one picture per program of the suite, at every size a desktop
// asks for, shown by the window manager as the icon of the program's windows and by
// the desktop's menu for its entries (the same files: data/packaging/icons/hicolor,
// drawn by art/IconArt.cpp).

#include <QColor>
#include <QIcon>
#include <QString>

namespace identity {

enum class Program { Player, Controller, Design, Korvane, Tolvik, Mirdel, Setup };

inline constexpr Program kPrograms[] = {Program::Player, Program::Controller, Program::Design, Program::Korvane,
                                        Program::Tolvik, Program::Mirdel,     Program::Setup};
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The icon's name in the icon theme, which the menu entries give: "ledsuite-player".
inline QString IconName(Program program)
{
    switch (program) {
    case Program::Player: return QStringLiteral("ledsuite-player");
    case Program::Controller: return QStringLiteral("ledsuite-controller");
    case Program::Design: return QStringLiteral("ledsuite-design");
    case Program::Korvane: return QStringLiteral("ledsuite-korvane");
    case Program::Tolvik: return QStringLiteral("ledsuite-tolvik");
    case Program::Mirdel: return QStringLiteral("ledsuite-mirdel");
    case Program::Setup: return QStringLiteral("ledsuite-setup");
    }
    return {};
}

// The colour of the program's tile.
inline QColor ProgramColour(Program program)
{
    switch (program) {
    case Program::Player: return {198, 40, 40};
    case Program::Controller: return {21, 101, 192};
    case Program::Design: return {46, 125, 50};
    case Program::Korvane: return {106, 27, 154};
    case Program::Tolvik: return {69, 90, 100};
    case Program::Mirdel: return {230, 108, 0};
    case Program::Setup: return {0, 131, 143};
    }
    return {};
}

// The program's icon at every size, from the pictures the program carries.
QIcon ProgramIcon(Program program);

// The icon of the application whose program folder has this name ("player",
// "controller", "design"); the player's for any other.
Program ApplicationOfFolder(const QString& folderName);

}  // namespace identity
