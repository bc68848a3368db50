#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "framework/OleDispatchDriver.h"
#include "tests/support/ImagingControlCopy.h"
#include "tests/support/TestFiles.h"

namespace imaging {

constexpr DISPID kShowSourceDialog = 20;
constexpr DISPID kAcquire = 169;
constexpr DISPID kSelectSource = 170;
constexpr DISPID kSave = 178;

bool StartsWith(const std::string& text, const std::string& start);

// A picture as the tests build and read it: COLORREF rows, top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;
    COLORREF At(int x, int y) const { return colours[static_cast<size_t>(y) * width + x]; }
};

// A saved bitmap as this test reads it, field by field.
struct SavedBitmap {
    std::string bytes;
    unsigned long bfSize = 0, bfOffBits = 0, biSize = 0, biCompression = 0, biSizeImage = 0, biClrUsed = 0;
    long biWidth = 0, biHeight = 0;
    unsigned biPlanes = 0, biBitCount = 0;
    std::vector<COLORREF> palette;
    Pixels pixels;
};
// False (with a failure recorded) when the file is not such a bitmap.
bool ReadSavedBitmap(const std::string& path, SavedBitmap& bitmap);

// A copy of the control's DLL in a folder of its own, registered from
// there under a snapshot of its class key, with its settings file and
// journal beside it; a visible window to own the control's dialogs.
class ImagingControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // [Source] of the settings file: these lines ("Kind=testcard\r\n").
    void SetSource(const std::string& lines);
    COleDispatchDriver Create();
    std::vector<std::string> Journal() const;
    bool JournalHas(const std::string& line) const;
    std::string Folder() const { return m_copy.Folder(); }
    HWND Owner() const { return m_owner.Get(); }

    long Acquire(COleDispatchDriver& control, HWND owner = nullptr);
    long Save(COleDispatchDriver& control, const std::string& path, short format, short bits);

    CImagingControlCopy m_copy{""};
    CWindowHandle m_owner;
};

}  // namespace imaging
