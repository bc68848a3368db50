#pragma once

#include <string>

// The user-record file of the running wizard (DynaForm passes its command
// file), for the tags that read the user's own data while the wizard runs.
void SetRunUserRecordFile(const std::string& path);
const std::string& RunUserRecordFile();
