/*
 * Reads and writes files in one piece through handles that close themselves, and converts between
 * UTC file times and the local DOS date and time of zip members.
 */
#include "outside/pack/FileBytes.h"

#include "framework/Handle.h"

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // The limit keeps the size within the DWORD that a single ReadFile takes.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart >= 0x7FFFFFFF) return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file succeeds without a read; otherwise a short read counts as failure.
    return bytes.empty() ||
           (ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, const FILETIME& written) {
    const CFileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD done = 0;
    if (!bytes.empty() &&
        (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) || done != bytes.size()))
        return false;
    // Set after the write, which would itself change the time.
    return SetFileTime(file.Get(), nullptr, nullptr, &written) != FALSE;
}

void DosTimeOf(const FILETIME& utc, uint16_t& dosDate, uint16_t& dosTime) {
    FILETIME local{};
    WORD date = 0, time = 0;
    // Fails for times the DOS format cannot hold, such as those before 1980.
    if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToDosDateTime(&local, &date, &time)) {
        dosDate = date;
        dosTime = time;
    } else {
        dosDate = 0x21;  // 1 January 1980, the format's first day
        dosTime = 0;
    }
}

FILETIME FileTimeOfDos(uint16_t dosDate, uint16_t dosTime) {
    FILETIME local{}, utc{};
    // A date with month 0, for example, cannot be converted; 0x21 (month 1 in bits 5 to 8, day 1
    // below) then stands in, taken directly as UTC.
    if (!DosDateTimeToFileTime(dosDate, dosTime, &local) || !LocalFileTimeToFileTime(&local, &utc))
        DosDateTimeToFileTime(0x21, 0, &utc);
    return utc;
}
