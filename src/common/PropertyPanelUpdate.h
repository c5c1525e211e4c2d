#pragma once
// The property panel as the other plug-ins tell it of a change they made to an object:
// asked for anew through the host at every change, so that a panel that is not loaded
// is simply not told.

class IProperty;

// Has the property panel refresh the rows in `mask` of `object` from the object.
// True when there is no panel or it took the change; false when the panel does not
// show the object or refused the change.
bool UpdatePropertyPanel(IProperty* object, int mask);
