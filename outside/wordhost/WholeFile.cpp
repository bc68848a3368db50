/*
 * Reads and writes whole files as byte strings, turning each failed system call into a CRtfFault.
 * Writing goes to a temporary file first and then renames it over the target.
 */
#include "outside/wordhost/WholeFile.h"

#include <windows.h>
#include "framework/Handle.h"
#include "outside/wordhost/RtfFault.h"

namespace {

std::string SystemError(DWORD code) { return "error " + std::to_string(code); }

}  // namespace

std::string ReadWholeFile(const std::string& path, unsigned long long maxBytes) {
    const CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw CRtfFault("cannot open " + path + ": " + SystemError(GetLastError()));
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) throw CRtfFault("cannot read " + path + ": " + SystemError(GetLastError()));
    // Checked before the buffer is allocated.
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) throw CRtfFault(path + " is too large");
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD done = 0;
    // An empty file skips the read and gives an empty string. A short read counts as a failure.
    if (!bytes.empty() && (!ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &done, nullptr) || done != bytes.size()))
        throw CRtfFault("cannot read " + path + ": " + SystemError(GetLastError()));
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    char full[MAX_PATH] = {};
    char* namePart = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, &namePart);
    // A result of MAX_PATH or more means the buffer was too small; a missing name part means the
    // path ends in a folder.
    if (n == 0 || n >= MAX_PATH || !namePart || !*namePart) throw CRtfFault("not a file name: " + path);
    // The temporary file shares the target's folder, so the final move stays on one volume and is
    // a rename.
    const std::string folder(full, static_cast<size_t>(namePart - full));
    char temp[MAX_PATH] = {};
    // With 0 as the number this call also creates the file, so from here on a failure has to
    // delete it.
    if (!GetTempFileNameA(folder.c_str(), "rtf", 0, temp)) throw CRtfFault("cannot write in " + folder + ": " + SystemError(GetLastError()));
    DWORD error = 0;
    {
        // The inner block closes the handle before the move; the file is opened without sharing
        // and could not be renamed while open.
        const CFileHandle file(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD done = 0;
        if (!file || !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
            done != bytes.size() || !FlushFileBuffers(file.Get()))
            error = GetLastError();
    }
    if (!error && !MoveFileExA(temp, full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) error = GetLastError();
    if (error) {
        DeleteFileA(temp);
        throw CRtfFault("cannot write " + path + ": " + SystemError(error));
    }
}
