#pragma once
// The language service: hands every plug-in the texts of its user interface from
// the language file of the active language,
//
//   <program folder>Modules/<module>/<module><suffix>.lang
//
// and carries the language chosen for the next start until the service ends, when
// it stores it in the run-info files of the three applications, each the user's copy
// of the file (platform/UserFiles.h), for those whose folder is there:
//
//   <program folder>runinfo.ini                        (this application)
//   <program folder>Dravenholt/runinfo.ini             (the controller manager)
//   <program folder>Dravenholt/OrvaneTool/runinfo.ini  (the design tool)
//
// Each language file is parsed once and kept until Reload. Lookups and Reload hold
// the service's lock (the cached documents' cursors are shared); the no-cache flag
// and the pending-language operations are called on the user-interface thread.

#include "common/IMultilingualInterface.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CXmlDocument;

class CMultilingualImpl final : public IMultilingualInterface {
public:
    // Works in the program folder of the running executable.
    CMultilingualImpl();
    // Works in programFolder (ending with '/').
    explicit CMultilingualImpl(std::wstring programFolder);
    // Writes the pending language into the run-info files when it differs from the
    // current one.
    ~CMultilingualImpl();
    CMultilingualImpl(const CMultilingualImpl&) = delete;
    CMultilingualImpl& operator=(const CMultilingualImpl&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // the service belongs to its plug-in
    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override;
    void SetNoCache(int flag) override { m_noCache = flag; }
    int GetNoCache() override { return m_noCache; }
    void Reload() override;
    const wchar_t* GetPendingLanguage() override { return m_pending.c_str(); }
    // A suffix that is not of the form "_xx-xx" is refused (the pending language
    // stays), since it would become part of file names at the next start.
    void SetPendingLanguage(const wchar_t* suffix) override;
    void ResetPendingLanguage() override { m_pending = m_current; }

    const std::wstring& CurrentLanguage() const { return m_current; }

private:
    // The document of path, from the cache or freshly loaded into `fresh` (no-cache
    // flag); null when the file cannot be read or parsed. Called under the lock.
    CXmlDocument* ObtainDocument(const std::wstring& path, std::unique_ptr<CXmlDocument>& fresh);
    void StorePendingLanguage() const;

    std::atomic<int> m_noCache{0};  // set on the user-interface thread, read by lookups on any thread
    std::map<std::wstring, std::unique_ptr<CXmlDocument>> m_cache;
    std::mutex m_lock;
    std::wstring m_current;
    std::wstring m_pending;
    std::wstring m_programFolder;
};
