#pragma once
// Opening a document with the desktop's program for it, for editing. Only an
// existing regular file with a document extension is opened, through the desktop's
// opener (an argument list, never a shell), so a path from a solution file cannot
// run a program or a script.

#include <QString>

#include <functional>

namespace office {

// .doc .docx .xls .xlsx .ppt .pptx (any letter case), existing, a regular file.
bool IsEditableDocument(const QString& path);

using UrlOpener = std::function<bool(const QString& localPath)>;
// The desktop's opener (QDesktopServices).
UrlOpener DesktopOpener();

// True when the document was handed to the opener.
bool OpenDocumentForEditing(const QString& path, const UrlOpener& opener);

}  // namespace office
