#pragma once

#include <windows.h>

// What newsview offers its clients, and the ids of the controls it hosts.

// {D196F75E-C8D7-11D0-9170-00006E2E58FA}: the class Browser, "newsview.Browser".
constexpr CLSID kBrowserClsid = {0xD196F75E, 0xC8D7, 0x11D0, {0x91, 0x70, 0x00, 0x00, 0x6E, 0x2E, 0x58, 0xFA}};
constexpr char kBrowserProgId[] = "newsview.Browser";
// {D196F75D-C8D7-11D0-9170-00006E2E58FA}: its dispatch interface _Browser.
constexpr IID kBrowserInterfaceIid = {0xD196F75D, 0xC8D7, 0x11D0, {0x91, 0x70, 0x00, 0x00, 0x6E, 0x2E, 0x58, 0xFA}};
// {D196F761-C8D7-11D0-9170-00006E2E58FA}: the type library "newsview".
constexpr GUID kNewsviewLibraryId = {0xD196F761, 0xC8D7, 0x11D0, {0x91, 0x70, 0x00, 0x00, 0x6E, 0x2E, 0x58, 0xFA}};

constexpr DISPID kTargetUrlId = 0x4003001C;
constexpr DISPID kBrowseTargetUrlId = 0x60030024;

// The web browser control, its events and the members called.
// {EAB22AC3-30C1-11CF-A7EB-0000C05BAE0B}
constexpr CLSID kWebBrowserClsid = {0xEAB22AC3, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};
// {EAB22AC2-30C1-11CF-A7EB-0000C05BAE0B}
constexpr IID kWebBrowserEventsIid = {0xEAB22AC2, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};
namespace browser_id {
constexpr DISPID kGoBack = 100, kGoForward = 101, kNavigate = 104, kRefresh = -550, kLeft = 206, kTop = 207,
                 kWidth = 208, kHeight = 209, kVisible = 402;
constexpr DISPID kBeforeNavigate = 100, kNavigateComplete = 101, kDownloadComplete = 104, kDownloadBegin = 106,
                 kProgressChange = 108, kWindowResize = 110;
}  // namespace browser_id

// The progress bar of the common controls.
// {0713E8D2-850A-101B-AFC0-4210102A8DA7}
constexpr CLSID kProgressBarClsid = {0x0713E8D2, 0x850A, 0x101B, {0xAF, 0xC0, 0x42, 0x10, 0x10, 0x2A, 0x8D, 0xA7}};
namespace progress_id {
constexpr DISPID kValue = 0, kMin = 1, kMax = 2, kVisible = 3, kLeft = 4, kTop = 5, kWidth = 6, kHeight = 7;
}  // namespace progress_id
