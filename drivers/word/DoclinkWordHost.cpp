#include "drivers/word/DoclinkWordHost.h"

#include <vector>
#include "drivers/word/ShortPath.h"
#include "framework/OleException.h"
#include "shared/TmAppException.h"
#include "shared/WordFront.h"

namespace {

const DISPID kFileNew = 79;
const DISPID kFileOpen = 80;
const DISPID kInsertPicture = 163;
const DISPID kWindowCount = 32826;

// FileOpen's optional arguments after the name, in its order: conversions
// confirmed, read only, added to the recent list (numbers); the document's
// and the template's passwords (text); revert (number); the two write
// passwords, the connection and two SQL statements (text); the format
// (number). All left at nothing.
std::vector<CVariant> FileOpenArguments(const std::string& name) {
    const CVariant zero(static_cast<short>(0)), empty(std::string{});
    return {CVariant(name), zero, zero, zero, empty, empty, zero, empty, empty, empty, empty, empty, zero};
}

void BringForward(HWND word) {
    if (IsIconic(word)) ShowWindow(word, SW_RESTORE);
    SetForegroundWindow(word);
}

}  // namespace

int CDoclinkWordHost::OpenDocument(const std::string& path, const std::string& commandFile) {
    Connect(commandFile);
    std::string shortPath;
    DWORD error = ERROR_SUCCESS;
    if (!TmShortPath(path, shortPath, error)) throw CTmAppException(4, 0, path, error);
    m_wordBasic.InvokeHelper(kFileOpen, DISPATCH_METHOD, FileOpenArguments(shortPath));
    return 1;
}

int CDoclinkWordHost::InsertPictureFile(const std::string& picturePath) {
    try {
        if (HWND word = TmFindWordWindow()) BringForward(word);
        std::string shortPath;
        DWORD error = ERROR_SUCCESS;
        if (!TmShortPath(picturePath, shortPath, error)) return 0;
        if (m_wordBasic.InvokeHelper(kWindowCount, DISPATCH_METHOD | DISPATCH_PROPERTYGET).ToLong() == 0)
            m_wordBasic.InvokeHelper(kFileNew, DISPATCH_METHOD,
                                     {CVariant(std::string{}), CVariant(static_cast<short>(0))});
        m_wordBasic.InvokeHelper(kInsertPicture, DISPATCH_METHOD,
                                 {CVariant(shortPath), CVariant(std::string("0")), CVariant::FromBool(false)});
    } catch (const COleDispatchException&) {
        // Word's own refusal: the caller tells the user.
        return 0;
    }
    return 1;
}
