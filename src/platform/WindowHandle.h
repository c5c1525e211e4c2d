#pragma once
// HWND is an opaque handle that carries a QWidget*. Convert only at the boundary
// between the plug-in interfaces and Qt code.

#include "platform/Types.h"

class QWidget;

namespace platform {

inline QWidget* ToWidget(HWND handle) { return reinterpret_cast<QWidget*>(handle); }
inline HWND ToHandle(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

}  // namespace platform
