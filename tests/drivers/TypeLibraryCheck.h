#pragma once

#include <windows.h>
#include <oleauto.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "framework/ComPtr.h"

class CDispatchMap;
class CRegistrySnapshot;

// One member of a dispatch interface as its type information describes
// it: a function (method or property function) or a property variable.
struct TypeMember {
    std::wstring name;
    MEMBERID id = MEMBERID_NIL;
    bool variable = false;
    INVOKEKIND kind = INVOKE_FUNC;  // of a function
    bool readOnly = false;          // of a variable
    std::vector<VARTYPE> params;
    VARTYPE result = VT_EMPTY;  // a variable's own type
};
bool operator==(const TypeMember& a, const TypeMember& b);
// "name id kind (params) result", for failure messages.
void PrintTo(const TypeMember& member, std::ostream* out);

// Variables, then functions, in the type's order; empty when unreadable.
std::vector<TypeMember> MembersOf(ITypeInfo* info);
TYPEKIND KindOf(ITypeInfo* info);
GUID GuidOf(ITypeInfo* info);
std::wstring NameOf(ITypeInfo* info, MEMBERID id);
// The type a class names as its default interface; empty when none.
CComPtr<ITypeInfo> DefaultInterfaceOf(ITypeInfo* coclass);

// The ids in from..to, and those given, that the object has a member for.
// Each is called with a named argument, which every member refuses before
// it runs: a member's answer differs from "no such member" without side
// effects.
std::set<DISPID> AnsweredIds(IDispatch* object, DISPID from, DISPID to, const std::set<DISPID>& also);

// Each described member is the object's member of that id, by name too,
// taking and giving what its dispatch table entry says (a variable: read,
// and written when not read-only); and the object has no member the
// description leaves out.
void ExpectMembersAsServed(IDispatch* object, const CDispatchMap& table, const std::vector<TypeMember>& members);

// Saves a library's registration and its interface's key, and puts them
// back at destruction.
class CTypeLibraryKeys {
public:
    CTypeLibraryKeys(REFGUID library, REFIID dispatchInterface);
    ~CTypeLibraryKeys();

private:
    std::vector<std::unique_ptr<CRegistrySnapshot>> m_saved;
};

std::string GuidText(REFGUID guid);
GUID GuidFrom(const char* text);

// A tool of the build beside the test programs (build\tools\NAME).
std::string ToolPath(const std::string& name);
// A program's output split into lines, carriage returns dropped.
std::vector<std::string> OutputLines(const std::string& output);
