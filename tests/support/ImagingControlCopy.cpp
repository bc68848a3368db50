#include "tests/support/ImagingControlCopy.h"

#include <sstream>
#include "framework/Handle.h"

const CLSID kImagingControlClsid = {0x00070000, 0xB1BA, 0x11CE, {0xAB, 0xC6, 0xF5, 0xB2, 0xE7, 0x9D, 0x9E, 0x3F}};
const char kImagingControlKey[] = "CLSID\\{00070000-B1BA-11CE-ABC6-F5B2E79D9E3F}";

namespace {

bool RegisterCopy(const std::string& dll) {
    const CModule module(LoadLibraryA(dll.c_str()));
    if (!module) return false;
    const auto registerServer = AfxGetProc<HRESULT(STDAPICALLTYPE*)()>(module.Get(), "DllRegisterServer");
    return registerServer && registerServer() == S_OK;
}

}  // namespace

CImagingControlCopy::CImagingControlCopy(const std::string& settings)
    : m_dll("imagectl.dll"), m_key(HKEY_CLASSES_ROOT, kImagingControlKey) {
    SetSource(settings);
    m_ok = CopyFileA(BinPath("imagectl.dll").c_str(), m_dll.c_str(), FALSE) && RegisterCopy(m_dll.Path());
}

void CImagingControlCopy::SetSource(const std::string& settings) {
    WriteFileText(Folder() + "\\imagectl.ini", "[Source]\r\n" + settings + "\r\n");
}

void CImagingControlCopy::ClearJournal() { DeleteFileA((Folder() + "\\imagectl.log").c_str()); }

std::vector<std::string> CImagingControlCopy::Journal() const {
    const std::string log = Folder() + "\\imagectl.log";
    std::vector<std::string> lines;
    if (!FileExists(log)) return lines;
    std::istringstream in(ReadFileText(log));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}
