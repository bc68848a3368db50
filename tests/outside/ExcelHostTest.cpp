// The spreadsheet host's test fixture and client helpers.
#include "tests/outside/ExcelHostTest.h"

#include "framework/Text.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {

const char kClsid[] = "{7C3B9E41-5A2D-4F86-B1C0-3E9D5A7F2B61}";

Obj RunningHost() {
    CLSID clsid;
    CLSIDFromString(const_cast<LPOLESTR>(AfxWide(kClsid).c_str()), &clsid);
    CComPtr<IDispatch> running;
    if (FAILED(AfxGetActiveDispatch(clsid, running))) return Obj();
    return Obj(std::move(running));
}

Obj::Obj(const CVariant& value) {
    const VARIANT* v = value.Get();
    if (v->vt == VT_DISPATCH) {
        m_dispatch = CComPtr<IDispatch>::CopyOf(v->pdispVal);
    } else if (v->vt != VT_EMPTY) {
        ADD_FAILURE() << "not an object: variant type " << v->vt;
    }
}

CVariant Obj::Call(DISPID id, const std::vector<CVariant>& args) const {
    COleDispatchDriver driver(m_dispatch.Copy());
    return driver.InvokeHelper(id, kGet, args);
}

void Obj::Put(DISPID id, const CVariant& value) const {
    COleDispatchDriver driver(m_dispatch.Copy());
    driver.SetProperty(id, value);
}

DISPID Obj::Id(const wchar_t* name) const {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    const HRESULT hr = m_dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) throw COleException(hr);
    return id;
}

void ExcelHostTest::SetUp() {
    ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
    for (const std::string& key : {std::string("Excel.Application"), "CLSID\\" + std::string(kClsid)})
        m_keys.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, key));
    ASSERT_EQ(0, RunProgram(BinPath("excelhost.exe"), "/RegServer"));
    ASSERT_EQ(0u, HostProcesses()) << "a host was left running";
    m_app = NewHost();
}

void ExcelHostTest::TearDown() {
    if (!m_app.IsNothing()) QuitHost(m_app);
    m_app = Obj();
    EXPECT_TRUE(WaitForHostProcesses(0, 10000));
    m_keys.clear();
}

Obj ExcelHostTest::NewHost() const {
    COleDispatchDriver driver;
    driver.CreateDispatch("Excel.Application");
    return Obj(CComPtr<IDispatch>::CopyOf(driver.GetDispatch()));
}

bool ExcelHostTest::QuitHost(const Obj& app) const {
    const size_t before = HostProcesses();
    try {
        app.CallNamed(L"Quit");
    } catch (const CException&) {
        // Already gone.
    }
    return WaitForHostProcesses(before - 1, 10000);
}

size_t HostProcesses() {
    return ProcessIdsOfProgram("excelhost.exe").size();
}

bool WaitForHostProcesses(size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (HostProcesses() != count) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

std::string Text(const CVariant& value) { return value.Type() == VT_EMPTY ? std::string() : value.ToString(); }

}  // namespace excelhost_test
