/*
 * Turns each member into one property set or method call on the hosted control, by dispatch id,
 * with arguments and results carried in CVariant. Create comes first, because the other members
 * talk to the control it makes.
 */
#include "address/cardbridge/AddrBk.h"

#include "framework/Variant.h"

namespace {

// These numbers are the control's own, so they must match its dispatch interface.
constexpr DISPID kChooseEntry = 31;
constexpr DISPID kGetField = 27;

}  // namespace

const CLSID CAddrBk::kClsid = {0x7AF0E583, 0x499B, 0x11CF, {0x8E, 0x76, 0x00, 0x80, 0x5F, 0xE4, 0x14, 0xE3}};

BOOL CAddrBk::Create(LPCSTR windowName, DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateControl(kClsid, windowName, style, rect, parent, id);
}

void CAddrBk::SetFlag(Flag flag, bool value) { SetProperty(flag, CVariant::FromBool(value)); }

bool CAddrBk::ChooseEntry() { return InvokeHelper(kChooseEntry, DISPATCH_METHOD).ToBool(); }

std::string CAddrBk::GetField(long number) {
    return InvokeHelper(kGetField, DISPATCH_METHOD, {CVariant(number)}).ToString();
}
