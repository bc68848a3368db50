/*
 * Finds what an address stands for and turns it into a page. LoadPage handles blank and
 * unreachable addresses first, then checks the file, reads its start and passes the bytes to
 * ReadPage. Failures become ordinary pages with the error flag set, so the caller can show
 * whatever comes back.
 */
#include "outside/webctl/PageSource.h"

#include <windows.h>
#include "framework/Handle.h"
#include "outside/webctl/Address.h"
#include "outside/webctl/PageReader.h"

namespace {

PageBlock Block(BlockKind kind, int level, const std::wstring& text) {
    PageBlock block;
    block.kind = kind;
    block.level = level;
    block.runs.push_back(PageRun{text, false, -1});
    return block;
}

// Built from the same blocks as a read page, so it needs no drawing of its own.
Page ErrorPage(const std::wstring& address, const std::wstring& reason) {
    Page page;
    page.error = true;
    page.title = L"Cannot open page";
    page.blocks.push_back(Block(BlockKind::Heading, 1, L"The page cannot be shown"));
    page.blocks.push_back(Block(BlockKind::Paragraph, 0, L"Address: " + address));
    page.blocks.push_back(Block(BlockKind::Paragraph, 0, reason));
    return page;
}

// Up to kMaxPageBytes of the file; false when it cannot be opened or read.
bool ReadStart(const std::wstring& path, std::string& bytes) {
    const CFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // The buffer takes the full limit at once and is cut to the bytes read at the end.
    bytes.assign(kMaxPageBytes, '\0');
    DWORD total = 0;
    // One read may return fewer bytes than asked for; zero bytes mean the end of the file.
    while (total < kMaxPageBytes) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), &bytes[total], kMaxPageBytes - total, &read, nullptr)) return false;
        if (read == 0) break;
        total += read;
    }
    bytes.resize(total);
    return true;
}

}  // namespace

Page LoadPage(const std::wstring& address) {
    const AddressTarget target = LocateAddress(address);
    if (target.kind == AddressKind::Blank) return Page();
    if (target.kind == AddressKind::Unreachable)
        return ErrorPage(address, L"This address cannot be reached: only local pages can be shown.");
    // Checked before opening, so a missing file or a directory is told apart from one that cannot
    // be read.
    const DWORD attributes = GetFileAttributesW(target.path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ErrorPage(address, L"There is no such file: " + target.path);
    std::string bytes;
    if (!ReadStart(target.path, bytes)) return ErrorPage(address, L"The file cannot be read: " + target.path);
    return ReadPage(bytes, address);
}
