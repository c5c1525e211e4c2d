#pragma once
// Text files laid out as pages of one size: the pages' images with the background
// made transparent, and the one-line strips of a plain text.

#include <QImage>
#include <QString>
#include <QTextDocument>

#include <memory>
#include <optional>
#include <vector>

struct LOGFONTW;

namespace quillast {

// Loads a text file: rich text when its first five bytes are "{\rtf" in any case,
// plain text otherwise (UTF-8 when the bytes are valid UTF-8, else the ANSI code
// page). None when the file cannot be read; the reason goes to error.
std::unique_ptr<QTextDocument> LoadTextFile(const QString& path, QString* error);

// The document's pages at width x height on the background colour (COLORREF); every
// pixel of exactly the background colour is fully transparent white (0x00FFFFFF).
std::vector<QImage> RenderPageImages(QTextDocument& document, int width, int height, int background);

// Encodes as PNG; none when the encoder fails.
std::optional<QByteArray> EncodePng(const QImage& image);

// The pieces of RenderTextLines: chunks of 150 characters, or pieces no wider than
// maxWidth by `advance` (the width of a text in pixels, truncated), at least one
// character each.
std::vector<QString> SplitIntoChunks(const QString& text);
template <typename Advance>
std::vector<QString> SplitByWidth(const QString& text, int maxWidth, Advance advance)
{
    std::vector<QString> pieces;
    QString rest = text;
    while (!rest.isEmpty()) {
        qsizetype n = 1;
        while (n <= rest.size() && advance(rest.left(n)) <= maxWidth)
            ++n;
        if (n > rest.size()) {
            pieces.push_back(rest);
            break;
        }
        const qsizetype cut = n == 1 ? 1 : n - 1;
        pieces.push_back(rest.left(cut));
        rest = rest.mid(cut);
    }
    return pieces;
}

}  // namespace quillast
