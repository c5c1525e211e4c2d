#pragma once
// The new-solution dialog as the editor uses it: it asks for the new solution's
// name and place (or prepares a default one without showing itself) and may bring
// one screen rectangle per screen from a driver file.

#include "platform/Types.h"

#include <string>
#include <vector>

struct NewSolutionFields {
    std::wstring name;
    std::wstring location;    // the folder of the solution file
    std::wstring driverFile;  // the driver file chosen, or empty
    bool driverWindowMode = false;
    std::vector<RECT> screens;  // from the driver file; may be empty
};

class INewSolutionDialog {
public:
    // Runs the dialog; true when the operator confirmed.
    virtual bool Run(NewSolutionFields& fields) = 0;
    // The default solution's fields without showing the dialog; false on failure.
    virtual bool PrepareDefault(NewSolutionFields& fields) = 0;

protected:
    ~INewSolutionDialog() = default;
};
