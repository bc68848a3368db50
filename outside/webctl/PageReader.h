#pragma once

#include <string>
#include "outside/webctl/Page.h"

// The most of a page's text the reader keeps: beyond it a page is cut.
constexpr size_t kMaxShownCharacters = 256 * 1024;

// A forgiving reader of HTML: whatever the bytes, it returns what it can
// read of them. UTF-8 text is read as such, anything else in the Windows
// Latin code page. Links are resolved against the page's address; script
// and style are skipped; tags it does not know show their content.
Page ReadPage(const std::string& bytes, const std::wstring& address);

