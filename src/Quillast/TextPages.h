#pragma once
// Text files laid out as pages of one size: the pages' images with the background
// made transparent, and the one-line strips of a plain text.

#include <QImage>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct LOGFONTW;

namespace quillast {

// Loads a text file: rich text when its first five bytes are "{\rtf" in any case,
// plain text otherwise (UTF-8 when the bytes are valid UTF-8, else the ANSI code
// page). None when the file cannot be read; the reason goes to error.
std::unique_ptr<QTextDocument> LoadTextFile(const QString& path, QString* error);

// Draws the document's pages at width x height on the background colour (COLORREF),
// one after another into one image that `take` is handed for each page (valid until
// it returns; false stops the drawing); every pixel of exactly the background colour
// is fully transparent white (0x00FFFFFF). Only one page is held at a time, and its
// memory is not mapped in again for every page. Returns the pages handed over; 0 when
// the image cannot be made or the size is not positive.
int DrawPageImages(QTextDocument& document, int width, int height, int background,
                   const std::function<bool(const QImage& page)>& take);
// The same pages, each an image of its own.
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
