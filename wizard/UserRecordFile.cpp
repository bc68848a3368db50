/*
 * Holds one path in a function-local static, built on first use and empty until set.
 */
#include "wizard/UserRecordFile.h"

namespace {
std::string& Stored() {
    static std::string path;
    return path;
}
}  // namespace

void SetRunUserRecordFile(const std::string& path) { Stored() = path; }

const std::string& RunUserRecordFile() { return Stored(); }
