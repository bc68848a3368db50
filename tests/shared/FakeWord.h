#pragma once

#include <windows.h>
#include <ole2.h>
#include <functional>
#include <string>
#include <vector>
#include "framework/ComPtr.h"

// In-process stand-ins for Word's automation objects, registered as class
// objects of this process so that CoCreateInstance finds them by the
// ProgIDs the tests lay in the registry.

// What the fakes saw, and what ToolsMacro raises.
struct CFakeWordLog {
    struct Argument {
        VARTYPE type;
        std::string value;  // the argument as text
    };
    struct Call {
        DISPID id;
        WORD flags;
        std::vector<Argument> arguments;  // in the member's order
    };
    std::vector<Call> calls;
    int created = 0;  // objects the class objects made
    bool visible = false;
    // What WordBasic's window count (32826) gives, as a 16-bit number.
    short windowCount = 1;
    // Told of each call to WordBasic as it arrives, before it is answered.
    std::function<void(const Call&)> onCall;
    // An automation exception for raiseMember when either is set.
    DISPID raiseMember = 0xD7;  // ToolsMacro
    WORD raiseCode = 0;
    SCODE raiseStatus = 0;
    std::string raiseDescription;
};

// A WordBasic object (ToolsMacro 0xD7, FileNew 79, FileOpen 80,
// InsertPicture 163 and the window count 32826), or Word 8's Application (property 1 its WordBasic,
// property 0x17 Visible).
CComPtr<IDispatch> MakeFakeWordBasic(CFakeWordLog& log);
CComPtr<IDispatch> MakeFakeWordApplication(CFakeWordLog& log);

// A class object registered for the process while it lives; each creation
// makes a new object of its kind.
class CFakeWordClass {
public:
    enum class Kind { WordBasic, Application };
    CFakeWordClass(REFCLSID clsid, Kind kind, CFakeWordLog& log);
    ~CFakeWordClass();
    CFakeWordClass(const CFakeWordClass&) = delete;
    CFakeWordClass& operator=(const CFakeWordClass&) = delete;

    bool Registered() const { return m_cookie != 0; }

private:
    DWORD m_cookie = 0;
};
