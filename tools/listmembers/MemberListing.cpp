/*
 * Turns a COM type information into text lines: a heading for the type, then its variables and its
 * functions. AfxListMembers borrows each description from the ITypeInfo, holds it in a unique_ptr
 * whose deleter hands it back, and passes it to a line builder. The builders share the helpers for
 * ids, names and types, which put a placeholder where a detail cannot be read, so that one
 * unreadable name does not cost the whole list.
 */
#include "tools/listmembers/MemberListing.h"

#include <cstdio>
#include <memory>
#include "framework/Bstr.h"
#include "framework/ComPtr.h"
#include "framework/Text.h"

namespace {

// What a type information lends out, given back to it when done.
struct CTypeAttrReturn {
    // A borrowed pointer without a reference of its own: the type information must outlive the
    // unique_ptr that carries this deleter.
    ITypeInfo* info;
    void operator()(TYPEATTR* p) const { info->ReleaseTypeAttr(p); }
};
struct CFuncDescReturn {
    ITypeInfo* info;
    void operator()(FUNCDESC* p) const { info->ReleaseFuncDesc(p); }
};
struct CVarDescReturn {
    ITypeInfo* info;
    void operator()(VARDESC* p) const { info->ReleaseVarDesc(p); }
};
using CTypeAttr = std::unique_ptr<TYPEATTR, CTypeAttrReturn>;
using CFuncDesc = std::unique_ptr<FUNCDESC, CFuncDescReturn>;
using CVarDesc = std::unique_ptr<VARDESC, CVarDescReturn>;

// Gives an empty pointer on failure; unique_ptr does not call its deleter for null, so nothing is
// released then.
CTypeAttr TypeAttrOf(ITypeInfo* info) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes))) attributes = nullptr;
    return CTypeAttr(attributes, CTypeAttrReturn{info});
}

std::string GuidText(REFGUID guid) {
    wchar_t text[40] = {};
    const int length = StringFromGUID2(guid, text, 40);
    // The length returned counts the terminating null: 39 for a GUID in braces, of which 38
    // characters are kept. 0 would mean that the buffer was too small.
    return length > 1 ? AfxNarrow(text, length - 1) : std::string();
}

// With MEMBERID_NIL the name is that of the type itself, which the heading and TypeName rely on.
std::string NameOf(ITypeInfo* info, MEMBERID id) {
    CBstr name;
    if (FAILED(info->GetDocumentation(id, name.Out(), nullptr, nullptr, nullptr))) return "?";
    return name.Narrow();
}

const char* BaseTypeName(VARTYPE vt) {
    switch (vt) {
    case VT_I1: return "char";
    case VT_UI1: return "unsigned char";
    case VT_I2: return "short";
    case VT_UI2: return "unsigned short";
    case VT_I4: return "long";
    case VT_UI4: return "unsigned long";
    case VT_I8: return "hyper";
    case VT_UI8: return "unsigned hyper";
    case VT_INT: return "int";
    case VT_UINT: return "unsigned int";
    case VT_R4: return "float";
    case VT_R8: return "double";
    case VT_CY: return "CURRENCY";
    case VT_DATE: return "DATE";
    case VT_DECIMAL: return "DECIMAL";
    case VT_BSTR: return "BSTR";
    case VT_BOOL: return "VARIANT_BOOL";
    case VT_VARIANT: return "VARIANT";
    case VT_ERROR: return "SCODE";
    case VT_HRESULT: return "HRESULT";
    case VT_DISPATCH: return "IDispatch*";
    case VT_UNKNOWN: return "IUnknown*";
    case VT_LPSTR: return "LPSTR";
    case VT_LPWSTR: return "LPWSTR";
    case VT_VOID: return "void";
    // Null sends TypeName to its numeric fallback.
    default: return nullptr;
    }
}

// Unwraps pointers and arrays by recursion, the innermost type first: VT_PTR to VT_SAFEARRAY of
// VT_BSTR gives "SAFEARRAY(BSTR)*".
std::string TypeName(ITypeInfo* info, const TYPEDESC& type) {
    switch (type.vt) {
    case VT_PTR:
        return TypeName(info, *type.lptdesc) + "*";
    case VT_SAFEARRAY:
        return "SAFEARRAY(" + TypeName(info, *type.lptdesc) + ")";
    case VT_USERDEFINED: {
        CComPtr<ITypeInfo> referred;
        // An hreftype has meaning only for the type information it came from, so the same info is
        // handed down through the recursion.
        if (FAILED(info->GetRefTypeInfo(type.hreftype, referred.Out()))) return "?";
        return NameOf(referred.Get(), MEMBERID_NIL);
    }
    default:
        if (const char* name = BaseTypeName(type.vt)) return name;
        return "VT_" + std::to_string(type.vt);
    }
}

// Small ids as written in IDL, the framework's large ones in hexadecimal.
std::string IdText(MEMBERID id) {
    // Ids are signed, so negative ones take the hexadecimal way too: 6 gives "6", -4 gives
    // "0xFFFFFFFC".
    if (id >= 0 && id < 0x10000) return std::to_string(id);
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(id));
    return text;
}

// Ends in a blank when there are flags and is empty otherwise, so the caller can put the type
// straight after it. PARAMFLAG_FOUT with PARAMFLAG_FRETVAL gives "[out, retval] ".
std::string ParamFlagsText(USHORT flags) {
    std::string text;
    const auto add = [&text](const char* flag) { text += text.empty() ? flag : std::string(", ") + flag; };
    if (flags & PARAMFLAG_FIN) add("in");
    if (flags & PARAMFLAG_FOUT) add("out");
    if (flags & PARAMFLAG_FRETVAL) add("retval");
    if (flags & PARAMFLAG_FOPT) add("optional");
    return text.empty() ? text : "[" + text + "] ";
}

std::string FunctionLine(ITypeInfo* info, const FUNCDESC& function) {
    // Names: the function's, then its parameters' in order.
    std::vector<BSTR> raw(function.cParams + 1, nullptr);
    UINT got = 0;
    // Without names the line is still built: NameOf supplies the function's name and the
    // parameters show their types alone.
    if (FAILED(info->GetNames(function.memid, raw.data(), static_cast<UINT>(raw.size()), &got))) got = 0;
    std::vector<CBstr> names;
    for (UINT i = 0; i < got; ++i) names.emplace_back(raw[i]);

    std::string line = "[id(" + IdText(function.memid) + ")";
    // A plain method, INVOKE_FUNC, matches none of the three and shows its id alone.
    if (function.invkind == INVOKE_PROPERTYGET) line += ", propget";
    if (function.invkind == INVOKE_PROPERTYPUT) line += ", propput";
    if (function.invkind == INVOKE_PROPERTYPUTREF) line += ", propputref";
    line += "] " + TypeName(info, function.elemdescFunc.tdesc) + " ";
    line += names.empty() ? NameOf(info, function.memid) : names[0].Narrow();
    line += "(";
    for (SHORT i = 0; i < function.cParams; ++i) {
        const ELEMDESC& param = function.lprgelemdescParam[i];
        if (i > 0) line += ", ";
        line += ParamFlagsText(param.paramdesc.wParamFlags) + TypeName(info, param.tdesc);
        // A property's assigned value has no name of its own.
        if (static_cast<UINT>(i) + 1 < names.size()) line += " " + names[i + 1].Narrow();
    }
    return line + ")";
}

std::string VariableLine(ITypeInfo* info, const VARDESC& variable) {
    return "[id(" + IdText(variable.memid) + ")] " + TypeName(info, variable.elemdescVar.tdesc) + " " +
           NameOf(info, variable.memid);
}

const char* KindText(TYPEKIND kind) {
    switch (kind) {
    case TKIND_DISPATCH: return "dispinterface";
    case TKIND_INTERFACE: return "interface";
    case TKIND_COCLASS: return "coclass";
    case TKIND_MODULE: return "module";
    default: return "type";
    }
}

}  // namespace

// All or nothing: one description that cannot be fetched discards the lines gathered so far, so a
// caller never takes a partial list for a full one.
std::vector<std::string> AfxListMembers(ITypeInfo* info) {
    std::vector<std::string> lines;
    const CTypeAttr attributes = TypeAttrOf(info);
    if (!attributes) return lines;
    lines.push_back(std::string(KindText(attributes->typekind)) + " " + NameOf(info, MEMBERID_NIL) + " " +
                    GuidText(attributes->guid));
    for (WORD i = 0; i < attributes->cVars; ++i) {
        VARDESC* raw = nullptr;
        if (FAILED(info->GetVarDesc(i, &raw))) return {};
        // Owned before the line is built, so the description goes back even if building the text
        // throws.
        const CVarDesc variable(raw, CVarDescReturn{info});
        lines.push_back(VariableLine(info, *variable));
    }
    for (WORD i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* raw = nullptr;
        if (FAILED(info->GetFuncDesc(i, &raw))) return {};
        const CFuncDesc function(raw, CFuncDescReturn{info});
        lines.push_back(FunctionLine(info, *function));
    }
    return lines;
}
