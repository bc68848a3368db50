/*
 * Loads a whole picture file into memory in one read, handing back either all of its bytes or an
 * empty vector and false.
 */
#include "outside/filters/FileBytes.h"

#include <windows.h>
#include "framework/Handle.h"

bool ReadPictureFile(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // The size is checked before the resize, so a huge file costs no allocation and the casts
    // below cannot truncate.
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > kMaxPictureFileBytes)
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}
