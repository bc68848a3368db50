/*
 * Turns the stored status into readable text: the system's message without its trailing line break
 * and spaces, or the status in hexadecimal when the system has no message for it.
 */
#include "framework/OleException.h"

#include <cstdio>

std::string COleException::GetErrorMessage() const {
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             static_cast<DWORD>(m_sc), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text,
                             nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) --n;
    if (n > 0) return std::string(text, n);
    std::snprintf(text, sizeof text, "OLE error 0x%08lX", static_cast<unsigned long>(m_sc));
    return text;
}
