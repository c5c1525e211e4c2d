#pragma once
// The module-wide property listener (null until the main editor dialog installs its
// own) and the version of the solution file that is being read.
//
// The records of older files are told apart by the version of the file. A record's
// reader asks GetFileVersion: while a solution file is being read (a ReadScope is
// alive) the answer is that file's version, which is what the editor's listener
// answers during a read too; otherwise the installed listener is asked. With neither,
// there is no version and each reader follows its kind's rule for that case.

#include "Dunmoray/model/SolutionFileVersion.h"
#include "common/property/IProperty.h"

#include <optional>

class CPropertyListener {
public:
    static void Install(IPropertyNotify* listener);
    static IPropertyNotify* Installed();

    static std::optional<SolutionFileVersion> GetFileVersion();

    // Makes `version` the answer of GetFileVersion while it lives (one file read).
    class ReadScope {
    public:
        explicit ReadScope(const SolutionFileVersion& version);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        std::optional<SolutionFileVersion> m_previous;
    };

    // The forwarding shared by the kinds: each returns the listener's answer, or
    // `noListener` when none is installed.
    static int Select(IProperty* object);
    static int Changed(IProperty* object, LPARAM lparam, int noListener = 0);
    static int LineTextChanged(IProperty* object);
    static int PlayerWindow(IProperty* object);

    // The PropertyChangeInfo pointer that travels in a notification's lparam (pointer-sized:
    // it must never pass through an int).
    static PropertyChangeInfo* ChangeInfoFrom(LPARAM lparam);
};
