/*
 * Works out where an address leads and makes a page's links whole. LocateAddress reduces a file:
 * address or plain path to a full Windows path. ResolveLink returns complete links as they are and
 * joins the others to the page's address, with forward slashes for a page that has a scheme and
 * backslashes for a plain path. Both ways of joining set any query or fragment aside, let
 * Normalise remove the dot segments and append the suffix again.
 */
#include "outside/webctl/Address.h"

#include <windows.h>
#include <vector>

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; }
bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
// Changes ASCII letters only, so the result does not depend on the locale.
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

std::wstring Trim(const std::wstring& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Only the text is lowered before comparing, so start must be given in lower case.
bool StartsWithNoCase(const std::wstring& text, const wchar_t* start) {
    for (size_t i = 0; start[i]; ++i)
        if (i >= text.size() || Lower(text[i]) != start[i]) return false;
    return true;
}

// "http:", "file:", "mailto:"; a single letter before the colon is a drive.
bool HasScheme(const std::wstring& text) {
    if (text.empty() || !IsLetter(text[0])) return false;
    size_t i = 1;
    while (i < text.size() && (IsLetter(text[i]) || (text[i] >= L'0' && text[i] <= L'9') || text[i] == L'+' ||
                               text[i] == L'-' || text[i] == L'.'))
        ++i;
    // At least two characters must precede the colon: "C:\a" stops at i = 1 and is no scheme,
    // "file:" stops at i = 4 and is one.
    return i >= 2 && i < text.size() && text[i] == L':';
}

// The offset allows for the slash before the drive in a URL path, as in "/C:/dir" with at = 1.
bool IsDriveStart(const std::wstring& text, size_t at = 0) {
    return text.size() >= at + 2 && IsLetter(text[at]) && text[at + 1] == L':';
}

// A drive needs a slash after its colon to count, so "C:dir" is not absolute. Two leading slashes
// of either kind are taken as a network path.
bool IsAbsolutePath(const std::wstring& text) {
    return (IsDriveStart(text) && text.size() >= 3 && (text[2] == L'\\' || text[2] == L'/')) ||
           (text.size() >= 2 && (text[0] == L'\\' || text[0] == L'/') && (text[1] == L'\\' || text[1] == L'/'));
}

// The address without its "?query" and "#fragment", and those apart.
std::wstring CutSuffix(const std::wstring& text, std::wstring* suffix = nullptr) {
    // The first of the two marks starts the suffix: "a.htm?x#y" gives "a.htm" and "?x#y". Without
    // a mark, *suffix is left untouched.
    const size_t at = text.find_first_of(L"?#");
    if (at == std::wstring::npos) return text;
    if (suffix) *suffix = text.substr(at);
    return text.substr(0, at);
}

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// %XX escapes are bytes of UTF-8 text.
std::wstring PercentDecode(const std::wstring& text) {
    if (text.find(L'%') == std::wstring::npos) return text;
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        std::string bytes;
        // A run of escapes is collected whole before decoding, because one character may take
        // several bytes: "%C3%A9" is the single letter U+00E9, and neither byte means anything
        // alone. A percent sign without two hex digits after it falls through and is copied as it
        // stands.
        while (i + 2 < text.size() && text[i] == L'%' && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 3;
        }
        if (!bytes.empty()) {
            const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
            std::wstring decoded(static_cast<size_t>(n > 0 ? n : 0), L'\0');
            if (n > 0)
                MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &decoded[0], n);
            out += decoded;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::wstring FullPath(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    if (path.empty()) return path;
    // The first call returns the size including the terminator, the second the length without it.
    // A second result of n or more means the path outgrew the buffer in between, for instance
    // after a change of the current directory.
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return std::wstring();
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    if (written == 0 || written >= n) return std::wstring();
    full.resize(written);
    return full;
}

// The path a file: address names, its slashes as written.
std::wstring FileUrlPath(const std::wstring& rest) {
    size_t slashes = 0;
    while (slashes < rest.size() && (rest[slashes] == L'/' || rest[slashes] == L'\\')) ++slashes;
    // Three slashes before a drive are dropped, so "///C:/a" becomes "C:/a". With four or more,
    // the server name follows: "////server/share" becomes "\\server/share".
    const std::wstring after = rest.substr(slashes);
    if (slashes == 2 && !IsDriveStart(after)) return L"\\\\" + after;  // file://server/share
    if (slashes >= 4) return L"\\\\" + after;
    if (slashes == 3 && !IsDriveStart(after)) return L"\\" + after;    // the current drive's root
    return after;
}

// Takes "." and ".." out of the segments after the first `keep` ones.
std::wstring Normalise(const std::wstring& path, wchar_t separator, size_t keep) {
    // Example with separator '/' and keep 1: "/a/b/../c" splits into "", "a", "b", "..", "c"; the
    // ".." removes "b", and joining "", "a", "c" gives "/a/c". The empty first segment is what
    // restores the leading slash.
    std::vector<std::wstring> segments;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find(separator, start);
        segments.push_back(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    std::vector<std::wstring> kept;
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::wstring& s = segments[i];
        const bool last = i + 1 == segments.size();
        if (i >= keep && s == L".") {
            // A dot segment at the end leaves an empty one behind, so the result still names a
            // folder: "/a/." becomes "/a/".
            if (last) kept.push_back(L"");
        } else if (i >= keep && s == L"..") {
            // A ".." with nothing left to remove above the root is dropped, so a link cannot climb
            // past the kept segments.
            if (kept.size() > keep) kept.pop_back();
            if (last) kept.push_back(L"");
        } else {
            kept.push_back(s);
        }
    }
    std::wstring out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i) out += separator;
        out += kept[i];
    }
    return out;
}

std::wstring ResolveUrl(const std::wstring& base, const std::wstring& href) {
    // prefix: "scheme:" or "scheme://authority"; path: the rest.
    std::wstring prefix, path = CutSuffix(base);
    const size_t colon = path.find(L':');
    size_t pathStart = colon + 1;
    if (path.compare(pathStart, 2, L"//") == 0) {
        const size_t slash = path.find(L'/', pathStart + 2);
        pathStart = slash == std::wstring::npos ? path.size() : slash;
    }
    prefix = path.substr(0, pathStart);
    path = path.substr(pathStart);
    std::wstring suffix, relative = CutSuffix(href, &suffix);
    for (wchar_t& c : relative)
        if (c == L'\\') c = L'/';
    // A file: path on a drive keeps its drive as its root.
    const bool drive = path.size() >= 3 && path[0] == L'/' && IsDriveStart(path, 1);
    std::wstring joined;
    // A link from the root replaces the whole path except the drive: "/x.htm" on a page under
    // "/C:/" gives "/C:/x.htm".
    if (!relative.empty() && relative[0] == L'/')
        joined = (drive ? path.substr(0, 3) : std::wstring()) + relative;
    else
        joined = path.substr(0, path.rfind(L'/') == std::wstring::npos ? 0 : path.rfind(L'/') + 1) + relative;
    if (joined.empty() || joined[0] != L'/') joined = L"/" + joined;
    // On a drive the protected segments are "" and "C:", otherwise just the empty one.
    return prefix + Normalise(joined, L'/', drive ? 2 : 1) + suffix;
}

std::wstring ResolvePath(const std::wstring& base, const std::wstring& href) {
    std::wstring suffix, relative = CutSuffix(href, &suffix);
    for (wchar_t& c : relative)
        if (c == L'/') c = L'\\';
    std::wstring folder = CutSuffix(base);
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    // The root: "C:" or "\\server\share".
    size_t keep = 1;
    // keep is the number of segments the root takes up. "C:\doc" has one, "C:";
    // "\\server\share\doc" has four, "", "", "server" and "share". A base with neither root has
    // none.
    std::wstring root = folder.substr(0, 2);
    if (folder.compare(0, 2, L"\\\\") == 0) {
        keep = 4;
        size_t end = folder.find(L'\\', 2);
        // The search goes on past the server name, so the root ends after the share, or with the
        // text if nothing follows.
        end = end == std::wstring::npos ? folder.size() : folder.find(L'\\', end + 1);
        root = folder.substr(0, end == std::wstring::npos ? folder.size() : end);
    } else if (!IsDriveStart(folder)) {
        root.clear();
        keep = 0;
    }
    std::wstring joined;
    if (!relative.empty() && relative[0] == L'\\')
        joined = root + relative;
    else
        joined = folder.substr(0, folder.rfind(L'\\') == std::wstring::npos ? 0 : folder.rfind(L'\\') + 1) + relative;
    return Normalise(joined, L'\\', keep) + suffix;
}

}  // namespace

AddressTarget LocateAddress(const std::wstring& address) {
    AddressTarget target;
    const std::wstring text = Trim(address);
    if (text.empty()) return target;
    // The length check admits exactly "about:blank"; anything longer falls to the scheme test and
    // stays Unreachable.
    if (StartsWithNoCase(text, L"about:blank") && text.size() == 11) {
        target.kind = AddressKind::Blank;
        return target;
    }
    std::wstring path;
    // The suffix is cut before decoding, so that an escaped "%23" in a file name is not taken for
    // the start of a fragment. A plain path is not decoded: its percent signs are part of the
    // name.
    if (StartsWithNoCase(text, L"file:"))
        path = FileUrlPath(PercentDecode(CutSuffix(text.substr(5))));
    else if (HasScheme(text))
        return target;
    else
        path = CutSuffix(text);
    target.path = FullPath(path);
    // An empty path, also FullPath's answer to a failure, leaves the kind Unreachable. Whether the
    // file exists is not checked here.
    if (!target.path.empty()) target.kind = AddressKind::File;
    return target;
}

std::wstring ResolveLink(const std::wstring& base, const std::wstring& href) {
    const std::wstring link = Trim(href);
    const std::wstring page = CutSuffix(base);
    if (link.empty()) return page;
    // A lone query or fragment applies to the page itself, whose own suffix has been cut:
    // "a.htm#one" with "#two" gives "a.htm#two".
    if (link[0] == L'#' || link[0] == L'?') return page + link;
    if (HasScheme(link) || IsAbsolutePath(link)) return link;
    if (HasScheme(page)) return ResolveUrl(page, link);
    return ResolvePath(page, link);
}
