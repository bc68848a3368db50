#pragma once

#include <functional>
#include <string>

enum class ExtractResult {
    Done = 0,
    NotAPack = 1,    // no archive at the end, or a damaged one
    BadName = 2,     // a member whose name would leave the folder
    WriteFailed = 3  // a file or folder could not be written
};

// Unpacks the archive at the end of a pack's bytes into the folder,
// sub-folders kept. Every member is read and checked before anything is
// written, so a damaged pack or a hostile name writes nothing. setup.ini
// comes last, through a whole file renamed into place, so that its
// [Install] "Num" is there only when everything else is; beforeScript runs
// just before it appears.
ExtractResult ExtractPack(const std::string& packBytes, const std::string& folder,
                          const std::function<void()>& beforeScript);

// The name of the script inside a pack.
constexpr char kPackScript[] = "setup.ini";
