#include "outside/wordhost/MacroProfile.h"

#include <windows.h>
#include <cwctype>
#include <vector>
#include "framework/Text.h"
#include "outside/wordhost/HostErrors.h"
#include "outside/wordhost/TemplateMacros.h"

namespace {

// Far above the wizard's 1024 characters; a longer value is cut here.
constexpr DWORD kMaxValue = 64 * 1024;
// A section read at once holds at most this many characters; entries past
// it are not seen.
constexpr DWORD kMaxSection = 8 * 1024 * 1024;
// A value no one writes, to tell a missing key from an empty one.
const wchar_t kMissing[] = L"\x01missing\x01";

}  // namespace

CMacroProfile::CMacroProfile(const std::string& path) : m_path(AfxWide(path)) {}

std::wstring CMacroProfile::Read(const wchar_t* section, const wchar_t* key, const wchar_t* fallback) const {
    // The function reports a cut value as size - 1 (size - 2 for lists of
    // names): grow until it fits.
    for (DWORD size = 1024;; size *= 2) {
        std::vector<wchar_t> buffer(size);
        const DWORD got = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, m_path.c_str());
        if (got + 2 < size || size >= kMaxValue) return std::wstring(buffer.data(), got);
    }
}

std::wstring CMacroProfile::Text(const wchar_t* section, const std::wstring& key) const {
    return Read(section, key.c_str(), L"");
}

bool CMacroProfile::Has(const wchar_t* section, const std::wstring& key) const {
    return Read(section, key.c_str(), kMissing) != kMissing;
}

long CMacroProfile::Number(const wchar_t* section, const wchar_t* key, long fallback) const {
    const std::wstring text = Read(section, key, L"");
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative) ++i;
    if (i >= text.size()) return fallback;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::iswdigit(text[i])) return fallback;
        value = value * 10 + (text[i] - L'0');
        if (value > 0x7FFFFFFF) return fallback;
    }
    return static_cast<long>(negative ? -value : value);
}

std::map<std::wstring, std::wstring> CMacroProfile::Section(const std::wstring& section) const {
    std::vector<wchar_t> buffer;
    DWORD got = 0;
    // A full buffer is reported as size - 2.
    for (DWORD size = 4096;; size *= 2) {
        buffer.assign(size, L'\0');
        got = GetPrivateProfileSectionW(section.c_str(), buffer.data(), size, m_path.c_str());
        if (got + 2 < size || size >= kMaxSection) break;
    }
    std::map<std::wstring, std::wstring> entries;
    for (size_t at = 0; at < got;) {
        const std::wstring line(buffer.data() + at);
        at += line.size() + 1;
        const size_t equals = line.find(L'=');
        if (line.empty() || equals == std::wstring::npos) continue;
        std::wstring key = line.substr(0, equals);
        while (!key.empty() && key.back() == L' ') key.pop_back();
        entries.emplace(key, line.substr(equals + 1));
    }
    return entries;
}

void CMacroProfile::Write(const wchar_t* section, const std::wstring& key, const std::wstring& value) const {
    if (!WritePrivateProfileStringW(section, key.c_str(), value.c_str(), m_path.c_str()))
        throw CMacroFault{kErrorFile, L"The command file " + m_path + L" could not be written (error " +
                                          std::to_wstring(GetLastError()) + L")."};
}

void CMacroProfile::RemoveSection(const wchar_t* section) const {
    if (!WritePrivateProfileStringW(section, nullptr, nullptr, m_path.c_str()))
        throw CMacroFault{kErrorFile, L"The command file " + m_path + L" could not be written (error " +
                                          std::to_wstring(GetLastError()) + L")."};
}
