#pragma once
// The design tool frame's texts in the active language (module "AppFrame" of the
// language service, Modules/AppFrame/AppFrame_<language>.lang), and what each known
// designer designs: its menu entry names the kind of design ("Module", "Box", ...),
// not the plug-in, and the designers are listed in the order a design is made
// (module, hub, box, large screen, physical screen). A text the language service
// lacks is the English one given here.

#include <QString>

namespace appframe {

// The text of `key`, or `english` without one.
QString FrameText(const wchar_t* key, const char* english);

struct DesignerKind {
    int order = 0;    // the place of its entries in New and Open
    QString name;     // what it designs, for the menus
    QString files;    // its files, for the file dialog filter ("" for none)
};

// The kind of the designer named `moduleName` in the module registry; an unknown
// designer comes last under its module name.
DesignerKind KindOfDesigner(const QString& moduleName);

// The file dialog filter of a designer: `files` with the patterns of the registry's
// filter text (the part in parentheses); the registry's text without `files`.
QString DocumentFilter(const QString& files, const QString& registryFilter);

}  // namespace appframe
