/*
 * Reads a COM type description into plain TypeMember values and holds them against a live object
 * and its dispatch table. ExpectMembersAsServed takes the list that MembersOf builds, checks each
 * member by name, id and types, then uses AnsweredIds to look for members the list lacks. The
 * ITypeInfo readers copy what they need out of each descriptor and release it before returning, so
 * callers own nothing but the results. The remaining helpers keep registry keys across a test,
 * convert GUIDs, and find build tools and split their output.
 */
#include "tests/drivers/TypeLibraryCheck.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <tuple>
#include "framework/Bstr.h"
#include "framework/DispatchMap.h"
#include "framework/Text.h"
#include "framework/Variant.h"
#include "tests/support/RegistrySnapshot.h"

// A new field of TypeMember must be added here, or two members that differ only in it compare
// equal.
bool operator==(const TypeMember& a, const TypeMember& b) {
    return std::tie(a.name, a.id, a.variable, a.kind, a.readOnly, a.params, a.result) ==
           std::tie(b.name, b.id, b.variable, b.kind, b.readOnly, b.params, b.result);
}

// GoogleTest finds this by its name and argument type. A method with one string parameter and a
// long result prints like "Fill id 3 function kind 1 (8) 3", the types being VARTYPE numbers.
void PrintTo(const TypeMember& member, std::ostream* out) {
    *out << AfxNarrow(member.name) << " id " << member.id << (member.variable ? " variable" : " function") << " kind "
         << member.kind << (member.readOnly ? " read-only" : "") << " (";
    for (size_t i = 0; i < member.params.size(); ++i) *out << (i ? " " : "") << member.params[i];
    *out << ") " << member.result;
}

// An unreadable name and a missing one both give an empty string.
std::wstring NameOf(ITypeInfo* info, MEMBERID id) {
    CBstr name;
    if (FAILED(info->GetDocumentation(id, name.Out(), nullptr, nullptr, nullptr)) || !name.Get()) return L"";
    return std::wstring(name.Get(), name.Length());
}

std::vector<TypeMember> MembersOf(ITypeInfo* info) {
    std::vector<TypeMember> members;
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes))) return members;
    // The counts are copied because the attributes are gone after the release.
    const WORD variables = attributes->cVars;
    const WORD functions = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    for (UINT i = 0; i < variables; ++i) {
        VARDESC* variable = nullptr;
        // A failure midway drops the members read so far, so a partial list is never taken for the
        // whole type.
        if (FAILED(info->GetVarDesc(i, &variable))) return {};
        TypeMember member;
        member.id = variable->memid;
        member.variable = true;
        member.readOnly = (variable->wVarFlags & VARFLAG_FREADONLY) != 0;
        member.result = variable->elemdescVar.tdesc.vt;
        info->ReleaseVarDesc(variable);
        member.name = NameOf(info, member.id);
        members.push_back(member);
    }
    for (UINT i = 0; i < functions; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(info->GetFuncDesc(i, &function))) return {};
        TypeMember member;
        member.id = function->memid;
        member.kind = function->invkind;
        // Only the outer type is kept: a pointer parameter shows as VT_PTR, whatever it points to.
        for (SHORT p = 0; p < function->cParams; ++p) member.params.push_back(function->lprgelemdescParam[p].tdesc.vt);
        member.result = function->elemdescFunc.tdesc.vt;
        info->ReleaseFuncDesc(function);
        member.name = NameOf(info, member.id);
        members.push_back(member);
    }
    return members;
}

TYPEKIND KindOf(ITypeInfo* info) {
    TYPEATTR* attributes = nullptr;
    // TKIND_MAX lies past the real kinds, so a failed read matches none of them.
    if (FAILED(info->GetTypeAttr(&attributes))) return TKIND_MAX;
    const TYPEKIND kind = attributes->typekind;
    info->ReleaseTypeAttr(attributes);
    return kind;
}

GUID GuidOf(ITypeInfo* info) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes))) return GUID_NULL;
    const GUID guid = attributes->guid;
    info->ReleaseTypeAttr(attributes);
    return guid;
}

CComPtr<ITypeInfo> DefaultInterfaceOf(ITypeInfo* coclass) {
    CComPtr<ITypeInfo> found;
    TYPEATTR* attributes = nullptr;
    if (FAILED(coclass->GetTypeAttr(&attributes))) return found;
    const WORD implemented = attributes->cImplTypes;
    coclass->ReleaseTypeAttr(attributes);
    for (UINT i = 0; i < implemented; ++i) {
        INT flags = 0;
        HREFTYPE reference = 0;
        // The first type flagged as default whose description can be loaded wins; a failed step
        // moves on to the next one.
        if (SUCCEEDED(coclass->GetImplTypeFlags(i, &flags)) && (flags & IMPLTYPEFLAG_FDEFAULT) &&
            SUCCEEDED(coclass->GetRefTypeOfImplType(i, &reference)) &&
            SUCCEEDED(coclass->GetRefTypeInfo(reference, found.Out())))
            return found;
    }
    found.Reset();
    return found;
}

std::set<DISPID> AnsweredIds(IDispatch* object, DISPID from, DISPID to, const std::set<DISPID>& also) {
    // Starting from the given ids gets those outside from..to probed too, and the set keeps an id
    // in both from being called twice.
    std::set<DISPID> probed(also);
    for (DISPID id = from; id <= to; ++id) probed.insert(id);
    std::set<DISPID> answered;
    for (DISPID id : probed) {
        CVariant argument(0L);
        DISPID named = 1;
        // One argument in all, and that one named, with 1 as its id.
        DISPPARAMS params{argument.Get(), &named, 1, 1};
        CVariant result;
        EXCEPINFO exception{};
        UINT argError = 0;
        const HRESULT hr =
            object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Get(), &exception, &argError);
        // The caller owns the strings of the exception. They start as null, which SysFreeString
        // accepts, so this holds whether or not Invoke filled them.
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        // Any other result, error or success, counts as a member being there.
        if (hr != DISP_E_MEMBERNOTFOUND) answered.insert(id);
    }
    return answered;
}

void ExpectMembersAsServed(IDispatch* object, const CDispatchMap& table, const std::vector<TypeMember>& members) {
    std::set<DISPID> describedIds;
    for (const TypeMember& member : members) {
        SCOPED_TRACE(AfxNarrow(member.name));
        describedIds.insert(member.id);
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(member.name.c_str())};
        EXPECT_EQ(S_OK, object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(member.id, id);
        const CDispEntry* entry = table.Find(member.id);
        // Stops the whole check, not just this member, since the lines below read through entry.
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(member.name, entry->name);
        if (member.variable) {
            EXPECT_TRUE(entry->get);
            EXPECT_EQ(!member.readOnly, static_cast<bool>(entry->put));
            DISPPARAMS none{};
            CVariant value;
            // This runs the property's getter for real, unlike the probing in AnsweredIds.
            ASSERT_EQ(S_OK, object->Invoke(member.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                           value.Get(), nullptr, nullptr));
            EXPECT_EQ(member.result, value.Type());
        } else {
            // A described property accessor function fails here: properties are expected as
            // variables.
            EXPECT_EQ(INVOKE_FUNC, member.kind);
            EXPECT_EQ(member.params, entry->paramTypes);
            EXPECT_EQ(member.result, entry->resultType);
        }
    }
    // Equal sets mean no described id goes unanswered and no other id in -16..256 answers.
    // Described ids outside that range are passed along so that they are probed as well.
    EXPECT_EQ(describedIds, AnsweredIds(object, -16, 256, describedIds));
}

std::string GuidText(REFGUID guid) {
    wchar_t text[40] = {};
    const int length = StringFromGUID2(guid, text, 40);
    // The returned length counts the terminating zero, 39 for the 38 characters of a GUID in
    // braces; 0 means failure.
    return length > 1 ? AfxNarrow(text, length - 1) : std::string();
}

GUID GuidFrom(const char* text) {
    GUID guid = GUID_NULL;
    if (FAILED(CLSIDFromString(AfxWide(text).c_str(), &guid))) guid = GUID_NULL;
    return guid;
}

CTypeLibraryKeys::CTypeLibraryKeys(REFGUID library, REFIID dispatchInterface) {
    for (const std::string& path : {"TypeLib\\" + GuidText(library), "Interface\\" + GuidText(dispatchInterface)})
        m_saved.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, path));
}

// Defined here because the header only declares CRegistrySnapshot, and unique_ptr needs the full
// type to delete it.
CTypeLibraryKeys::~CTypeLibraryKeys() = default;

std::string ToolPath(const std::string& name) {
    // Test programs sit in build\tests, the tools in build\tools.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // The first cut drops the program's name, the second its folder: build\tests\a.exe becomes
    // build\tests, then build.
    folder = folder.substr(0, folder.find_last_of('\\'));
    folder = folder.substr(0, folder.find_last_of('\\'));
    return folder + "\\tools\\" + name;
}

std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines stay, so "a\r\n\r\nb" gives "a", "" and "b"; the test for empty must come
        // before back().
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
