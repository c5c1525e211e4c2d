#pragma once
// The programme-window object behind a programme-window player, and its rectangle on
// the screen, as the screen player's editing and painting read them.

#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "common/property/IProgramWndProperty.h"

#include <QRect>

inline IProgramWndProperty* WindowObject(CVelmoraProgramWindowImpl* window)
{
    return window ? dynamic_cast<IProgramWndProperty*>(window->GetProperty()) : nullptr;
}

inline QRect ObjectRect(const IProgramWndProperty* object)
{
    return QRect(object->GetXPos(), object->GetYPos(), object->GetWidth(), object->GetHeight());
}
