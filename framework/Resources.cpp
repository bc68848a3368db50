#include "framework/Resources.h"

#include "framework/Text.h"
#include "framework/WinApp.h"

HINSTANCE AfxGetResourceHandle() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    return instance ? instance : GetModuleHandleA(nullptr);
}

std::string AfxLoadString(UINT id) {
    // Through the wide text: LoadStringA converts with the active code page
    // whatever the table's language, which is what callers expect.
    return AfxNarrow(AfxLoadStringW(id));
}

std::wstring AfxLoadStringW(UINT id) {
    const wchar_t* text = nullptr;
    // A zero buffer size returns a pointer to the read-only resource text.
    const int n = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return n > 0 && text ? std::wstring(text, n) : std::wstring();
}
