#pragma once
// The solution object (type 0): the root of a solution. It has no record of its own;
// its name, folder and screen count come from the solution file's name and content.

#include "common/property/IProperty.h"

class ISolutionProperty : public IProperty {
public:
    // The solution's integer attribute: the number of its screens, kept by the editor
    // (the property panel reads it as GetScreenCount).
    virtual int GetSolutionValue() const = 0;
    // folder + '/' (unless the folder ends in one) + name + ".slw", built in one
    // module-wide buffer: valid until the next call from any solution object.
    virtual const wchar_t* GetFilePath() const = 0;

    int GetScreenCount() const { return GetSolutionValue(); }
};
