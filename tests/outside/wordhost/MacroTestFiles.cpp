/*
 * Gives the macro tests both sides of a command file: what is put in before a macro runs and what
 * is found there afterwards. Values go through the Windows profile functions, while the tag list
 * goes through the wizard's own conversion, which turns [Template Tags] into a numbered [Tags]
 * section that is then read in order. Documents are made from bytes in memory, and rereading one
 * parses the bytes it would save.
 */
#include "tests/outside/wordhost/MacroTestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include "shared/PrivProfile.h"
#include "wizard/TagMarkup.h"

namespace wordhost_test {

void CCommandFile::Write(const wchar_t* section, const std::wstring& key, const std::wstring& value) const {
    const std::wstring path(m_file.Path().begin(), m_file.Path().end());
    ASSERT_TRUE(WritePrivateProfileStringW(section, key.c_str(), value.c_str(), path.c_str()));
}

std::wstring CCommandFile::Read(const wchar_t* section, const std::wstring& key) const {
    const std::wstring path(m_file.Path().begin(), m_file.Path().end());
    // A value that does not fit this buffer comes back cut, and a missing key reads the same as an
    // empty value.
    std::vector<wchar_t> buffer(8192);
    const DWORD got =
        GetPrivateProfileStringW(section, key.c_str(), L"", buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
    return std::wstring(buffer.data(), got);
}

void CCommandFile::WriteUnicode(const std::wstring& text) const {
    // The byte order mark FF FE comes first and each character follows low byte first; the mark is
    // how the profile functions know the file as Unicode.
    std::string bytes = "\xFF\xFE";
    for (wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    WriteFileText(m_file.Path(), bytes);
}

std::vector<std::string> WizardTags(const std::string& commandFile) {
    CTmPrivProfile profile(commandFile, 0);
    EXPECT_TRUE(ConvertTagMarkup(profile)) << "the wizard could not read the markup";
    std::vector<std::string> tags;
    // A missing Num counts as 0, so a failed conversion is reported above and does not stop the
    // test here.
    const int count = profile.GetInt("Tags", "Num", 0);
    for (int i = 1; i <= count; ++i) {
        std::string tag;
        profile.GetString("Tags", std::to_string(i), "", tag);
        tags.push_back(tag);
    }
    return tags;
}

CRtfDocument Document(const std::string& rtf) { return CRtfDocument::FromBytes(rtf); }

CRtfDocument Reread(const CRtfDocument& document) { return CRtfDocument::FromBytes(document.Bytes()); }

}  // namespace wordhost_test
