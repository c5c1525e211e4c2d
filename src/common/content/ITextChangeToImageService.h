#pragma once
// The text-to-image service (plug-in "0FEB52E5-25E5-4565-A859-4EB3CD1AD50F",
// interface IID_TEXT_TO_IMAGE): renders a text file into an image package of pages
// of one size. The plug-in owns the service: Release does nothing.

#include "common/PluginInterfaces.h"
#include "platform/WinRecords.h"

constexpr const char* CLSID_TEXT_TO_IMAGE = "0FEB52E5-25E5-4565-A859-4EB3CD1AD50F";
constexpr int32_t IID_TEXT_TO_IMAGE = 0xff03;

class ITextChangeToImageService : public IBaseInterface {
public:
    // Writes the text's pages of width x height on the background as a package.
    virtual bool RenderPages(const wchar_t* packagePath, const wchar_t* textPath, int width, int height,
                             int background) = 0;
    // Writes the text as one-line strips.
    virtual bool RenderTextLines(const wchar_t* packagePath, const wchar_t* textPath, const LOGFONTW* font,
                                 int textColor, int maxWidth, bool splitByWidth) = 0;
    virtual void Delete() = 0;

protected:
    ~ITextChangeToImageService() = default;
};
