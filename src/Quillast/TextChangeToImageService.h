#pragma once
// `CTextChangeToImageService`: renders text files into image packages of page
// images (RenderPages) or of one-line strips (RenderTextLines). Calls come on the
// caller's thread, one at a time. Failures are traced and answered with false;
// no message box is shown (the player runs unattended).

#include "common/content/ITextChangeToImageService.h"

#include <QString>

namespace quillast {

class CTextChangeToImageService final : public ITextChangeToImageService {
public:
    int GetStatus() override { return 0; }
    // The plug-in owns the service.
    int Release() override { return 0; }
    // A package already there and not older than the text (its name carries the
    // text's path, the page size and the text's time) is kept as it is: true.
    // False for an empty or unreadable text, a bad size, or a page that could not be
    // encoded; no package is written then (a stale one at the path is removed).
    bool RenderPages(const wchar_t* packagePath, const wchar_t* textPath, int width, int height,
                     int background) override;
    bool RenderTextLines(const wchar_t* packagePath, const wchar_t* textPath, const LOGFONTW* font, int textColor,
                         int maxWidth, bool splitByWidth) override;
    // The plug-in frees the service with itself; nothing to do here.
    void Delete() override {}

    // Why the last call failed (empty after success).
    const QString& LastError() const { return m_lastError; }

private:
    bool Fail(const QString& reason, const QString& packagePath);

    QString m_lastError;
};

}  // namespace quillast
