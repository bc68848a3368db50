// listmembers PROGID: creates the automation object of that ProgID and
// prints the members its type information describes, one a line (see
// MemberListing.h). Exit code 0 when listed; 1 without a ProgID, 2 for an
// unknown ProgID, 3 when the object cannot be created, 4 when it offers no
// type information.
#include <windows.h>
#include <ole2.h>
#include <cstdio>
#include <exception>
#include <string>
#include "framework/ComPtr.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "tools/listmembers/MemberListing.h"

namespace {

int Fail(int code, const std::string& text, HRESULT hr) {
    std::fprintf(stderr, "listmembers: %s (0x%08lX)\n", text.c_str(), static_cast<unsigned long>(hr));
    return code;
}

int List(const std::string& progId) {
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(AfxWide(progId).c_str(), &clsid);
    if (FAILED(hr)) return Fail(2, "no class is registered as " + progId, hr);
    CComPtr<IDispatch> object;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, object.OutVoid());
    if (FAILED(hr)) return Fail(3, "cannot create " + progId, hr);
    UINT count = 0;
    hr = object->GetTypeInfoCount(&count);
    CComPtr<ITypeInfo> info;
    if (SUCCEEDED(hr) && count > 0) hr = object->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Out());
    if (FAILED(hr) || !info) return Fail(4, progId + " offers no type information", FAILED(hr) ? hr : E_NOTIMPL);
    const std::vector<std::string> lines = AfxListMembers(info.Get());
    if (lines.empty()) return Fail(4, "the type information of " + progId + " cannot be read", E_FAIL);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: listmembers PROGID\n");
        return 1;
    }
    try {
        const COleInit ole;
        if (FAILED(ole.Result())) return Fail(3, "OLE cannot be initialised", ole.Result());
        return List(argv[1]);
    } catch (const std::exception& error) {
        return Fail(3, error.what(), E_FAIL);
    } catch (...) {
        return Fail(3, "unexpected failure", E_UNEXPECTED);
    }
}
