/*
 * Stands in for the operator and for the stored settings, so file operations can run without a
 * dialog or a real store. A test queues answers beforehand; each question is recorded, takes the
 * front answer if there is one, and otherwise gets the refusing answer. The settings half keeps
 * user-scope strings in a map and turns down other scopes. Afterwards the test reads the counters
 * and lists to see what was asked, shown or written.
 */
#pragma once
// Scripted answers to the editor's questions and a settings store kept in memory,
// for the tests of the editor's file operations and the control interface.

#include "Dunmoray/editor/IEditorPrompts.h"
#include "support/SilentConfigService.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class ScriptedPrompts final : public IEditorPrompts {
public:
    std::deque<SaveChoice> saveAnswers;  // empty: Cancel
    std::deque<std::wstring> chosenPaths;  // empty: the dialog is cancelled
    int saveQuestions = 0;
    int fileDialogs = 0;
    int parseFailures = 0;
    std::vector<std::wstring> cannotOpen;
    std::vector<std::wstring> dialogFolders;  // where each file dialog started
    std::vector<std::pair<std::wstring, std::string>> saveFailures;
    std::deque<bool> replaceAnswers;  // empty: No
    std::vector<std::wstring> replaceQuestions;
    std::vector<std::wstring> refusedNames;

    SaveChoice AskSaveChanges() override
    {
        // Counted before the queue is looked at, so a question that ends in Cancel for want of an
        // answer still shows up.
        ++saveQuestions;
        if (saveAnswers.empty())
            return SaveChoice::Cancel;
        // Copied out first, because pop_front destroys the element.
        const SaveChoice answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::wstring ChooseSolutionFile(bool, const std::wstring& folder) override
    {
        ++fileDialogs;
        dialogFolders.push_back(folder);
        if (chosenPaths.empty())
            return {};
        std::wstring path = chosenPaths.front();
        chosenPaths.pop_front();
        return path;
    }
    bool AskReplaceFile(const std::wstring& path) override
    {
        replaceQuestions.push_back(path);
        if (replaceAnswers.empty())
            return false;
        const bool answer = replaceAnswers.front();
        replaceAnswers.pop_front();
        return answer;
    }
    void ShowNameRefused(const std::wstring& name) override { refusedNames.push_back(name); }
    void ShowParseFailed(const std::wstring&, const std::string&) override { ++parseFailures; }
    void ShowCannotOpen(const std::wstring& path) override { cannotOpen.push_back(path); }
    void ShowSaveFailed(const std::wstring& path, const std::string& reason) override
    {
        saveFailures.emplace_back(path, reason);
    }
};

class MemorySettings final : public SilentConfigService {
public:
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> user;
    int writes = 0;

    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t*) override
    {
        const auto found = user.find({section, key});
        // The extra one is for the terminator: "Hall" needs a size of 5, and with 4 the call fails
        // and leaves the buffer untouched.
        if (scope != SETTING_SCOPE_USER || found == user.end() || found->second.size() + 1 > size)
            return false;
        std::wcsncpy(buffer, found->second.c_str(), size);
        return true;
    }
    bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                   const wchar_t*) override
    {
        if (scope != SETTING_SCOPE_USER)
            return false;
        // Counts accepted writes, including one that stores the same value again; refused scopes
        // are not counted.
        ++writes;
        user[{section, key}] = value;
        return true;
    }
};
