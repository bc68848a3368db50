#pragma once

#include <string>
#include <vector>
#include "outside/pack/ZipEntry.h"

// Reads the zip archive at the end of a file's bytes: a plain zip, or a
// self-extracting pack (a program with the archive after it), whose
// offsets may count from the start of the file or from the archive's own.
class CZipReader {
public:
    // The bytes are kept by reference and must outlive the reader.
    explicit CZipReader(const std::string& bytes) : m_bytes(bytes) {}

    // False when there is no archive at the end or its directory is damaged.
    bool ReadDirectory();
    const std::vector<ZipEntry>& Entries() const { return m_entries; }
    // The member's contents, unpacked and checked against its size and
    // checksum; false when they do not match or the method is unknown.
    bool ReadData(const ZipEntry& entry, std::string& data) const;

private:
    const std::string& m_bytes;
    std::vector<ZipEntry> m_entries;
    size_t m_directoryStart = 0;
    size_t m_shift = 0;  // what to add to a stored offset
};
