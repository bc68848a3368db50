#pragma once

#include <cstddef>

// What the exports ask of their caller's arguments, checked without
// touching memory that may not be there.

// A buffer size the exports take: more than 1 in its low 16 bits and as a
// whole (a negative size passes the first test, then "size - 1" overruns).
bool IsUsableSize(int size);
// Every byte of the range is committed and writable.
bool IsWritableRange(void* address, size_t size);
// A terminated string in committed, readable memory.
bool IsReadableString(const char* text);
