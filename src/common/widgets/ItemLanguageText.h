#pragma once
// Language texts of dialog controls. Kept apart from the support helpers because it
// needs Qt Widgets, which headless plug-ins and readers do not link.

#include "platform/Types.h"

class QWidget;

// Finds the child of dialog whose "controlId" is controlId and sets its text (its
// "text" property, else its "title", else its window title) to the text of key of
// this module (GetOwnModuleName). Does nothing when there is no such child.
void SetItemLanguageText(QWidget* dialog, int controlId, const wchar_t* key);
// The same for a dialog given by its window handle.
void SetItemLanguageText(HWND dialog, int controlId, const wchar_t* key);
