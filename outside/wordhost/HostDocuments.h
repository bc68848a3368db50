#pragma once

#include <memory>
#include <string>
#include <vector>
#include "outside/wordhost/RtfDocument.h"

// One open document: its RTF, where it is saved (empty while untitled),
// the name its window shows, and the template it was made from (empty
// when none).
struct CHostDocument {
    CRtfDocument rtf;
    std::string path;
    std::string name;
    std::string templatePath;
};

// The host's open documents and which one is active (the last opened,
// made or chosen). Faults are automation errors.
class CHostDocuments {
public:
    // The file read as an RTF document, made the active one; one already
    // open (by any spelling of its path, short or long) is made active.
    CHostDocument& Open(const std::string& path);
    // An untitled document ("Document1", ...), made the active one.
    CHostDocument& Add(CRtfDocument rtf, const std::string& templatePath);
    // An untitled, empty one.
    CHostDocument& AddEmpty();

    // Null when no document is open.
    CHostDocument* Active() const { return m_active; }
    // The active document; an error when none is open.
    CHostDocument& RequireActive() const;
    // Saves the active document as RTF, which then carries that path.
    void SaveActiveAs(const std::string& path);
    // Closes the active one, unsaved changes lost; the last one left
    // becomes the active one.
    void CloseActive();
    void CloseAll();
    size_t Count() const { return m_documents.size(); }

private:
    CHostDocument& Keep(std::unique_ptr<CHostDocument> document);

    std::vector<std::unique_ptr<CHostDocument>> m_documents;
    CHostDocument* m_active = nullptr;
    int m_untitled = 0;
};

// The full, long form of a path as the host names files; the path as
// given when the system cannot tell.
std::string HostFullPath(const std::string& path);
