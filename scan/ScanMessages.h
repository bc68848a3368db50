#pragma once

#include <string>

// What imagegrab tells the user about the imaging control, word for word.
constexpr char kDeviceNotReady[] = "TWAIN device was not ready";
constexpr char kControlNotCreated[] = "Failed To Create Lead OCX";

// A save that left no bitmap behind, naming the file.
inline std::string SaveFailedMessage(const std::string& path) {
    return "The bitmap could not be saved as " + path + ".";
}
