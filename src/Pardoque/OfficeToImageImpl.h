#pragma once
// `COfficeToImageImpl`: converts Word and Excel documents into image packages of page
// images and opens a document for editing. Word documents and spreadsheets are
// converted by LibreOffice to PDF and their pages drawn at the item's size;
// spreadsheet cells go to the solution editor's table renderer in blocks of rows
// when the editor is there. Failures are traced and answered with a status; no
// message box is shown.

#include "common/content/IOfficeToImageInterface.h"
#include "common/office/DocumentOpener.h"
#include "common/office/OfficeConverter.h"

#include <QImage>
#include <QString>

#include <vector>

class INotifyService;

namespace pardoque {

class COfficeToImageImpl final : public IOfficeToImageInterface {
public:
    struct Options {
        office::OfficeConverter::Options converter;
        office::UrlOpener opener;            // default: the desktop's opener
        INotifyService* notify = nullptr;    // default: the host's notification service
        bool useHostNotify = true;
    };

    COfficeToImageImpl();
    explicit COfficeToImageImpl(Options options);

    int GetStatus() override { return m_status; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    int Convert(const wchar_t* sourcePath, const wchar_t* packagePath, int kind, int format, int width, int height,
                int tableColor, bool recolor, int color) override;
    int OpenForEditing(IProperty* officeItem, bool adaptPage) override;

    const QString& LastError() const { return m_lastError; }
    // How the last spreadsheet was drawn: true by the editor's table renderer.
    bool LastSheetUsedTableRenderer() const { return m_sheetByRenderer; }

private:
    bool ConvertWord(const QString& source, int width, int height, bool recolor, int color,
                     std::vector<QImage>& pages);
    bool ConvertSheet(const QString& source, int width, int height, bool recolor, int color,
                      std::vector<QByteArray>& encoded, const char* format);
    bool SheetThroughRenderer(const QString& source, bool recolor, int color, std::vector<QByteArray>& encoded);
    bool PdfPages(const QString& source, int width, int height, std::vector<QImage>& pages);
    INotifyService* Notify() const;
    int Fail(int status, const QString& reason);

    Options m_options;
    office::OfficeConverter m_converter;
    int m_status = 0;
    QString m_lastError;
    bool m_sheetByRenderer = false;
};

}  // namespace pardoque
