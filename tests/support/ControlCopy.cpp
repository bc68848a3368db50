/*
 * Copies a control DLL, has the copy register itself, and reads back the journal it writes.
 */
#include "tests/support/ControlCopy.h"

#include <sstream>
#include "framework/Handle.h"

namespace {

bool RegisterCopy(const std::string& dll) {
    const CModule module(LoadLibraryA(dll.c_str()));
    if (!module) return false;
    const auto registerServer = AfxGetProc<HRESULT(STDAPICALLTYPE*)()>(module.Get(), "DllRegisterServer");
    return registerServer && registerServer() == S_OK;
}

}  // namespace

// Members are built in declaration order: the key's snapshot is taken before the body registers
// the copy, and the journal path needs m_dll's folder. "addressctl.dll" gives "addressctl.log".
CControlCopy::CControlCopy(const std::string& dllName, const std::string& classKey)
    : m_dll(dllName),
      m_key(HKEY_CLASSES_ROOT, classKey),
      m_journal(m_dll.Folder() + "\\" + dllName.substr(0, dllName.find_last_of('.')) + ".log") {
    m_ok = CopyFileA(BinPath(dllName).c_str(), m_dll.c_str(), FALSE) && RegisterCopy(m_dll.Path());
}

std::vector<std::string> CControlCopy::Journal() const {
    std::vector<std::string> lines;
    if (!FileExists(m_journal)) return lines;
    std::istringstream in(ReadFileText(m_journal));
    std::string line;
    while (std::getline(in, line)) {
        // getline stops at the line feed and leaves the carriage return in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

void CControlCopy::ClearJournal() const { DeleteFileA(m_journal.c_str()); }
