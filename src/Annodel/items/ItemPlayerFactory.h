#pragma once
// Makes the item player of an item object by its type code.

#include "platform/Types.h"

class CProgram;
class IProperty;

// Null for an object that is not an item.
CProgram* CreateItemPlayer(HWND target, IProperty* item);
