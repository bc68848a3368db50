#include "framework/Resources.h"

#include "framework/WinApp.h"

HINSTANCE AfxGetResourceHandle() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    return instance ? instance : GetModuleHandleA(nullptr);
}

std::string AfxLoadString(UINT id) {
    // Through the wide text: LoadStringA converts with the active code page
    // whatever the table's language, which is what callers expect.
    const std::wstring wide = AfxLoadStringW(id);
    if (wide.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string text(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &text[0], n, nullptr, nullptr);
    return text;
}

std::wstring AfxLoadStringW(UINT id) {
    const wchar_t* text = nullptr;
    // A zero buffer size returns a pointer to the read-only resource text.
    const int n = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return n > 0 && text ? std::wstring(text, n) : std::wstring();
}
