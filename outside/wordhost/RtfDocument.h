#pragma once

#include <memory>
#include <string>
#include "outside/wordhost/RtfEscape.h"
#include "outside/wordhost/RtfNode.h"

// An RTF document held as its tree, with the edits a fill makes on its
// visible text. Positions are indexes into Text(); every edit keeps what it
// does not touch as it was written. Faults are CRtfFault.
class CRtfDocument {
public:
    static CRtfDocument FromBytes(const std::string& bytes);
    static CRtfDocument FromFile(const std::string& path);

    std::string Bytes() const;
    // Written to a temporary file beside it first: a failed save leaves the
    // old file whole.
    void SaveAs(const std::string& path) const;

    unsigned CodePage() const;
    std::wstring Text() const;
    // The first place of what at or after from, or npos.
    size_t Find(const std::wstring& what, size_t from = 0) const;

    // The characters [begin, end) replaced by text, which takes the
    // formatting of the first of them.
    void Replace(size_t begin, size_t end, const std::wstring& text, RtfBreak breaks = RtfBreak::Line);
    // Text as nodes written where the character at is (code page, \uc).
    CRtfNodes Escape(size_t at, const std::wstring& text, RtfBreak breaks) const;
    // Nodes put where the character at is written (at the body's end for the
    // text's size), in its formatting.
    void Insert(size_t at, CRtfNodes nodes);
    // The paragraph (or cell text) holding the character at, with its mark.
    void RemoveParagraph(size_t at);
    void SplitParagraph(size_t at);

    CRtfNode& Root() { return *m_root; }
    const CRtfNode& Root() const { return *m_root; }

private:
    CRtfDocument() = default;
    void Edit(size_t begin, size_t end, CRtfNodes nodes);

    std::unique_ptr<CRtfNode> m_root;
    std::string m_tail;
};
