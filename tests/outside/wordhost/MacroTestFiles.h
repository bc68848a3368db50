#pragma once

#include <string>
#include <vector>
#include "outside/wordhost/RtfDocument.h"
#include "tests/support/TestFiles.h"

namespace wordhost_test {

// A fresh command file for one macro run.
class CCommandFile {
public:
    CCommandFile() = default;

    const std::string& Path() const { return m_file.Path(); }
    const std::string& Folder() const { return m_file.Folder(); }
    void Write(const wchar_t* section, const std::wstring& key, const std::wstring& value) const;
    std::wstring Read(const wchar_t* section, const std::wstring& key) const;
    // The file written whole as UTF-16, so values outside the code page
    // reach the macros.
    void WriteUnicode(const std::wstring& text) const;

private:
    CTempFile m_file;
};

// The tag list the wizard makes of [Template Tags] with its own reader;
// a failed conversion fails the test.
std::vector<std::string> WizardTags(const std::string& commandFile);

CRtfDocument Document(const std::string& rtf);

// The document as saved and read again.
CRtfDocument Reread(const CRtfDocument& document);

}  // namespace wordhost_test
