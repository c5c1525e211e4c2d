#pragma once
// Rich text files (RTF) to and from QTextDocument, covering what the system's rich
// text editors write: fonts, sizes, bold, italic and underline, colours, paragraphs
// with their alignment, tabs and line breaks, tables (rows of cells, their widths and
// borders; a nested table's cells stay in their outer cell, tab-separated), and
// Unicode text (\uN and code-page bytes \'hh by the document's or the font's code
// page). Everything else (pictures, styles, fields' instructions, headers) is
// skipped, its text included.
//
// The reader takes any bytes: nesting, control words and parameters are bounded,
// so hostile files end with an error, not with a crash or an unbounded allocation.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace rtf {

// True when the bytes start with "{\rtf" in any letter case.
bool LooksLikeRtf(const QByteArray& bytes);

// Replaces the document's content with the file's text. False (with the reason in
// error) for bytes that are not RTF or are malformed beyond reading; the document
// then holds what was read up to the fault.
bool ReadRtf(const QByteArray& bytes, QTextDocument& document, QString* error = nullptr);

// The document as RTF (ASCII only: other characters as \uN).
QByteArray WriteRtf(const QTextDocument& document);

}  // namespace rtf
