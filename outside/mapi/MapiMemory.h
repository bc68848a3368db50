#pragma once

#include <string>
#include "outside/mapi/MapiHeaders.h"

// MAPI's allocation rules: a buffer from MAPIAllocateBuffer owns every block
// MAPIAllocateMore links to it, and MAPIFreeBuffer frees them all at once.

// An array of count items in a buffer of its own (zeroed).
template <typename T>
HRESULT MapiAllocate(ULONG count, T** items) {
    return MAPIAllocateBuffer(static_cast<ULONG>(sizeof(T) * count), reinterpret_cast<void**>(items));
}

// The text copied into a block linked to parent.
HRESULT MapiCopyString(const std::string& text, void* parent, LPSTR* copy);
// The bytes copied into a block linked to parent.
HRESULT MapiCopyBytes(const void* bytes, ULONG size, void* parent, LPBYTE* copy);
