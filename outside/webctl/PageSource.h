#pragma once

#include <string>
#include "outside/webctl/Page.h"

// The most of a file the control reads: the rest of a bigger file is not shown.
constexpr unsigned long kMaxPageBytes = 4ul * 1024 * 1024;

// The page at an address: a local file read and shown, the empty page,
// or the control's own error page (marked so) for an address it cannot
// reach, a missing file or one it cannot read.
Page LoadPage(const std::wstring& address);
