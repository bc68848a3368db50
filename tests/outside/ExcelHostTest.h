#pragma once

// What the spreadsheet host's tests share: the host registered for the
// test's lifetime, and calls on its objects by dispatch id or by name.
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "framework/ComPtr.h"
#include "framework/OleDispatchDriver.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "framework/Variant.h"
#include "tests/support/RegistrySnapshot.h"

namespace excelhost_test {

// Stated apart from the host stand-in's and the driver's tables on purpose: each checks the others.
constexpr DISPID kWorkbooks = 0x23C, kActiveSheet = 0x133, kStartupPath = 0x181, kVisible = 0x22E;
constexpr DISPID kOpen = 0x2AA, kAdd = 0xB5, kCount = 0x76, kRunAutoMacros = 0x27A, kSaved = 0x12A;
constexpr DISPID kUsedRange = 0x19C, kRange = 0xC5, kTextBoxes = 0x309, kPictures = 0x303;
constexpr DISPID kFind = 0x18E, kFindNext = 0x18F, kRow = 0x101, kColumn = 0xF0, kValue = 6, kInsert = 0xFC;
constexpr DISPID kText = 0x8A, kLeft = 0x7F, kTop = 0x7E, kWidth = 0x7A, kHeight = 0x7B, kDelete = 0x75;
constexpr DISPID kBorder = 0x80, kLineStyle = 0x77, kSelect = 0xEB, kActivate = 0x130;
constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// An object reference held by a test.
class Obj {
public:
    Obj() = default;
    // The object a result holds, or Nothing; a test failure when the result
    // is neither.
    explicit Obj(const CVariant& value);
    explicit Obj(CComPtr<IDispatch> dispatch) : m_dispatch(std::move(dispatch)) {}
    IDispatch* Get() const { return m_dispatch.Get(); }
    bool IsNothing() const { return !m_dispatch; }
    CVariant AsVariant() const { return CVariant::FromDispatch(m_dispatch.Get()); }

    CVariant Call(DISPID id, const std::vector<CVariant>& args = {}) const;
    Obj Object(DISPID id, const std::vector<CVariant>& args = {}) const { return Obj(Call(id, args)); }
    void Put(DISPID id, const CVariant& value) const;
    // A member reached by name, as scripts and the main program reach it.
    DISPID Id(const wchar_t* name) const;
    CVariant CallNamed(const wchar_t* name, const std::vector<CVariant>& args = {}) const {
        return Call(Id(name), args);
    }

private:
    CComPtr<IDispatch> m_dispatch;
};

// "Excel.Application" registered, then one instance of it.
class ExcelHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new host process (each creation starts one).
    Obj NewHost() const;
    // Quits a host; true once its process has ended.
    bool QuitHost(const Obj& app) const;
    // The test's host quit and a new one started, which reads the user's
    // settings as they are now.
    void RestartHost();

    COleInit m_ole;
    std::vector<std::unique_ptr<CRegistrySnapshot>> m_keys;
    Obj m_app;
};

extern const char kClsid[];
// The running object of the host's class, or Nothing.
Obj RunningHost();
// Running processes of the host.
size_t HostProcesses();
bool WaitForHostProcesses(size_t count, DWORD timeoutMs);
std::string Text(const CVariant& value);

// The user's decimal and thousands separators, set for an object's
// lifetime: the registry's values and this process's own are put back.
class CUserSeparators {
public:
    CUserSeparators(const char* decimal, const char* thousands);
    ~CUserSeparators();
    CUserSeparators(const CUserSeparators&) = delete;
    CUserSeparators& operator=(const CUserSeparators&) = delete;

private:
    CRegistryValueSnapshot m_decimalValue{HKEY_CURRENT_USER, "Control Panel\\International", "sDecimal"};
    CRegistryValueSnapshot m_thousandsValue{HKEY_CURRENT_USER, "Control Panel\\International", "sThousand"};
    char m_decimal[8] = {};
    char m_thousands[8] = {};
};

// A saved file's text without its namespace declarations: the host's XML
// writer declares a prefix again on elements it made or copied, which
// changes nothing of the tree; texts compare without them.
std::string WithoutNamespaceDeclarations(const std::string& text);

// A 24-bit Windows bitmap file of the given size in pixels: with the Windows
// header at 96 pixels per inch, or with the 12-byte OS/2 one, which has no
// resolution and 16-bit sizes.
enum class BitmapHeader { Windows, Os2 };
std::string BitmapFile(int width, int height, BitmapHeader header = BitmapHeader::Windows);

}  // namespace excelhost_test
