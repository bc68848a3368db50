#pragma once

#include <windows.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// The bytes of a memory metafile the function drew.
Bytes RecordMetafile(const std::function<void(HDC)>& draw);

// One record: its size, function and 16-bit parameters as given.
Bytes MetaRecord(WORD function, std::initializer_list<WORD> params);
// A plain metafile of these records and the end record, its header's size
// and longest record filled in.
Bytes MetafileOf(const std::vector<Bytes>& records);
// The metafile behind a placeable header of this rectangle.
Bytes WithPlaceableHeader(const Bytes& metafile, SHORT left, SHORT top, SHORT right, SHORT bottom);

// Little-endian access for building and changing test bytes.
void PutWord(Bytes& bytes, size_t at, WORD value);
void PutDword(Bytes& bytes, size_t at, DWORD value);
// The offsets of the records of plain metafile bytes (header skipped).
std::vector<size_t> RecordOffsets(const Bytes& metafile);

// A copy of the bytes ending where readable memory ends: reading one byte
// past them faults.
class CGuardedBytes {
public:
    explicit CGuardedBytes(const Bytes& bytes);
    ~CGuardedBytes();
    CGuardedBytes(const CGuardedBytes&) = delete;
    CGuardedBytes& operator=(const CGuardedBytes&) = delete;
    const BYTE* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    BYTE* m_base = nullptr;
    BYTE* m_data = nullptr;
    size_t m_size = 0;
};

// A few drawings recorded with GDI, as a seeded test's starting points.
std::vector<Bytes> SampleMetafiles();

std::string Describe(const RECT& rect);
