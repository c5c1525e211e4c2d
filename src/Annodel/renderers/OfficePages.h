#pragma once
// Office pages for the picture renderer: the office-to-image service converts the
// document into page images (kept as a cache in the temp folder), spreadsheet pages
// are cut into window-high slices, every page is fitted to the window by the item's
// display mode, and the fitted pages are written as the image package the renderer
// shows page by page.

#include "Annodel/renderers/OfficePackageLease.h"
#include "Annodel/renderers/TempImageNames.h"

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

class IOfficeProperty;

// Display modes of office pages.
enum OfficeDisplayMode : int { OFFICE_CENTRED = 0, OFFICE_TILED = 1, OFFICE_STRETCHED = 2, OFFICE_KEEP_RATIO = 3 };

// Spreadsheet pages one under the other, cut into slices of the first page's width
// and the frame's height; the last slice is kept partly filled.
std::vector<QImage> SliceSheetPages(const std::vector<QImage>& pages, int frameHeight);
// The page in a new frame-size image by the display mode (an unknown mode centres).
QImage FitOfficePage(const QImage& page, QSize frame, int mode);
// The decodable pages of an image package, in order.
std::vector<QImage> ReadPackagePages(const std::wstring& path);
// Writes the pages PNG-encoded as an image package; false when a page cannot be
// encoded or the file cannot be written (nothing is left at the path then).
bool WritePackagePages(const std::wstring& path, const std::vector<QImage>& pages);

// The name of the cached conversion of the item's document (empty for a document
// type that is not converted): it changes with the document file and its
// rendering settings.
std::wstring OfficeConvertedName(const IOfficeProperty& item, const temp_names::NameInputs& inputs);
// The name of the fitted package made from the package named pagesName: the same
// for every preparation of the same pages at the same size in the same mode.
std::wstring OfficeFittedName(const std::wstring& pagesName, QSize frame, int displayMode);

// The whole preparation; a hold on the fitted package, empty when there is none
// (a presentation, no or a failing service, no decodable page). The package stays
// while the hold is kept.
OfficePackageLease PrepareOfficePages(const IOfficeProperty& item, QSize frame, const std::wstring& tempFolder);
