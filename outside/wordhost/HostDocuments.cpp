/*
 * Keeps the open documents and a pointer to the active one. Open and Add build a document and pass
 * it to Keep, which stores it and makes it active; saving and closing act on the active one
 * through RequireActive. The list owns each document by unique_ptr, so the active pointer and
 * returned references survive growth of the list, but not the closing of their document.
 */
#include "outside/wordhost/HostDocuments.h"

#include <windows.h>
#include <algorithm>
#include "outside/wordhost/HostErrors.h"

namespace {

// An empty document of one paragraph in the default font.
const char kEmptyRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\plain\\f0\\fs24\\par}";

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string HostFullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    // A result of MAX_PATH or more is the buffer size needed, not a length, so full holds no
    // usable path then.
    if (n == 0 || n >= MAX_PATH) return path;
    char longPath[MAX_PATH] = {};
    const DWORD m = GetLongPathNameA(full, longPath, MAX_PATH);
    // The system finds a long form only for a path that exists; for a new file the full path
    // stands.
    return m > 0 && m < MAX_PATH ? std::string(longPath) : std::string(full);
}

CHostDocument& CHostDocuments::Keep(std::unique_ptr<CHostDocument> document) {
    m_documents.push_back(std::move(document));
    m_active = m_documents.back().get();
    return *m_active;
}

CHostDocument& CHostDocuments::Open(const std::string& path) {
    const std::string full = HostFullPath(path);
    for (const auto& document : m_documents) {
        if (!document->path.empty() && lstrcmpiA(document->path.c_str(), full.c_str()) == 0) {
            m_active = document.get();
            return *m_active;
        }
    }
    // Read before anything is stored, so a failed read leaves the list and the active document as
    // they were.
    CRtfDocument rtf = WithHostError(kErrorFile, [&] { return CRtfDocument::FromFile(full); });
    return Keep(std::unique_ptr<CHostDocument>(new CHostDocument{std::move(rtf), full, FileName(full), std::string()}));
}

CHostDocument& CHostDocuments::Add(CRtfDocument rtf, const std::string& templatePath) {
    // The count never goes back: once Document1 and Document2 are closed, the next is still
    // Document3.
    const std::string name = "Document" + std::to_string(++m_untitled);
    return Keep(std::unique_ptr<CHostDocument>(new CHostDocument{std::move(rtf), std::string(), name, templatePath}));
}

CHostDocument& CHostDocuments::AddEmpty() { return Add(CRtfDocument::FromBytes(kEmptyRtf), std::string()); }

CHostDocument& CHostDocuments::RequireActive() const {
    if (!m_active) HostFail(kErrorNoDocument, "This command is not available because no document is open.");
    return *m_active;
}

void CHostDocuments::SaveActiveAs(const std::string& path) {
    CHostDocument& document = RequireActive();
    if (path.empty()) HostFail(kErrorSave, "No file name was given to save the document as.");
    const std::string full = HostFullPath(path);
    // A failed save throws here, before the document's path and name change.
    WithHostError(kErrorSave, [&] { document.rtf.SaveAs(full); });
    // The long form now that the file exists.
    document.path = HostFullPath(full);
    document.name = FileName(document.path);
}

void CHostDocuments::CloseActive() {
    RequireActive();
    m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                                     [&](const std::unique_ptr<CHostDocument>& d) { return d.get() == m_active; }),
                      m_documents.end());
    // After the erase m_active points to a destroyed document until it is set here.
    m_active = m_documents.empty() ? nullptr : m_documents.back().get();
}

void CHostDocuments::CloseAll() {
    m_active = nullptr;
    m_documents.clear();
}
