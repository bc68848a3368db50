/*
 * Wraps the imaging control's dispatch members in typed C++ calls. Create makes the control and
 * comes first; the other methods pack their arguments into variants, invoke a fixed dispatch id
 * and convert the result back.
 */
#include "scan/Lead.h"

#include <vector>
#include "framework/Variant.h"

namespace {

// {00070000-B1BA-11CE-ABC6-F5B2E79D9E3F}
const CLSID kLeadClsid = {0x00070000, 0xB1BA, 0x11CE, {0xAB, 0xC6, 0xF5, 0xB2, 0xE7, 0x9D, 0x9E, 0x3F}};

constexpr DISPID kShowSourceDialog = 20;
constexpr DISPID kAcquire = 169;
constexpr DISPID kSelectSource = 170;
constexpr DISPID kSave = 178;

// Window handles have only 32 significant bits, even in a 64-bit process, so a long carries one
// without loss.
CVariant WindowArgument(HWND window) { return CVariant(static_cast<long>(HandleToLong(window))); }

}  // namespace

BOOL CLead::Create(const char* windowName, DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateControl(kLeadClsid, windowName, style, rect, parent, id);
}

bool CLead::GetShowSourceDialog() { return GetProperty(kShowSourceDialog).ToBool(); }

void CLead::SetShowSourceDialog(bool show) { SetProperty(kShowSourceDialog, CVariant::FromBool(show)); }

short CLead::Acquire(HWND owner) {
    return static_cast<short>(InvokeHelper(kAcquire, DISPATCH_METHOD, {WindowArgument(owner)}).ToLong());
}

void CLead::SelectSource(HWND owner) { InvokeHelper(kSelectSource, DISPATCH_METHOD, {WindowArgument(owner)}); }

short CLead::Save(const std::string& path, short format, short bitsPerPixel, short quality, bool flag) {
    // The order follows the parameters of Save; the explicit short variants keep the numbers from
    // going out as long.
    const std::vector<CVariant> args = {CVariant(path), CVariant(format), CVariant(bitsPerPixel), CVariant(quality),
                                        CVariant::FromBool(flag)};
    return static_cast<short>(InvokeHelper(kSave, DISPATCH_METHOD, args).ToLong());
}
