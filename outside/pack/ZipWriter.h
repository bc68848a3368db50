#pragma once

#include <string>
#include <vector>
#include "outside/pack/ZipEntry.h"

// Writes a zip archive after whatever the output already holds (for a pack,
// the extractor program). Offsets count from the start of the output, as a
// self-extracting archive's do, so any zip tool reads the whole file.
class CZipWriter {
public:
    explicit CZipWriter(std::string& out) : m_out(out) {}

    void AddFolder(const std::string& name, uint16_t dosDate, uint16_t dosTime);
    // Deflated; false when the archive cannot hold it (a 4 GB member).
    bool AddFile(const std::string& name, const std::string& data, uint16_t dosDate, uint16_t dosTime);
    // The central directory and its end record; false past 65535 members.
    bool Finish();

private:
    void AddEntry(ZipEntry entry, const std::string& packed);

    std::string& m_out;
    std::vector<ZipEntry> m_entries;
};
