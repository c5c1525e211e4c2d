#pragma once
// Wire ids of the office-to-image plug-in (Pardoque): it answers
// CLSID_OFFICE_TO_IMAGE and hands every query its one service object.

#include "common/content/IOfficeToImageInterface.h"

// Sent to the solution editor (CLSID_LAYOUT_CONTROL) with a TableBlockRequest*:
// lay the table out for all used rows and columns (the answer is not used) ...
constexpr int NOTIFY_TABLE_LAYOUT = 20481;
// ... and render one block of rows into the request's image (non-zero when it did).
constexpr int NOTIFY_TABLE_RENDER = 20480;
// Sent to the plug-in when the application closes.
constexpr int NOTIFY_APPLICATION_CLOSING = 5;

// Status values of Convert.
constexpr int OFFICE_STATUS_OK = 0;
constexpr int OFFICE_STATUS_FAILED = -1;
constexpr int OFFICE_STATUS_BAD_KIND = -2;
constexpr int OFFICE_STATUS_BAD_FORMAT = -5;
constexpr int OFFICE_STATUS_WORD_FAILED = -20;
constexpr int OFFICE_STATUS_EXCEL_FAILED = -50;

// Rows of a spreadsheet sent to the table renderer at a time.
constexpr int OFFICE_TABLE_BLOCK_ROWS = 10;
