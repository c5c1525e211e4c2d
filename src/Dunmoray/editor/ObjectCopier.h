#pragma once
// Copies one solution object by its kind's copy construction: the copy keeps the
// name and every property, and starts without tree id, owner or selection mark.

#include "common/property/IProperty.h"

#include <memory>

class ObjectCopier {
public:
    // Null for the solution, a null object or an object of an unknown class.
    static std::unique_ptr<IProperty> Copy(const IProperty* object);
};
