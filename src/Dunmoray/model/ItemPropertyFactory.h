#pragma once
// Makes the item object of a type code (4 to 12) with its defaults, as the solution
// file's reader does before it reads the item's record. An Office document item is
// made as a presentation (document kind 2); its record sets its document type.

#include "common/property/IProperty.h"

#include <memory>

class CItemPropertyFactory {
public:
    // Null for a code that is not an item kind.
    static std::unique_ptr<IProperty> Create(int typeCode);

    // While one lives on a thread, the first item of each kind made there is built
    // with its defaults and every later one is a copy of it: a file load makes
    // thousands of items whose defaults (settings, capture devices) do not change
    // within the load. Scopes may nest; the outermost one owns the first items.
    class LoadScope {
    public:
        LoadScope();
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;
    };
};
