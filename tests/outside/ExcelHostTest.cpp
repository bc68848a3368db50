// The spreadsheet host's test fixture and client helpers.
#include "tests/outside/ExcelHostTest.h"

#include <tlhelp32.h>
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {

const char kClsid[] = "{7C3B9E41-5A2D-4F86-B1C0-3E9D5A7F2B61}";

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

Obj RunningHost() {
    CLSID clsid;
    CLSIDFromString(const_cast<LPOLESTR>(Wide(kClsid).c_str()), &clsid);
    IUnknown* unknown = nullptr;
    if (FAILED(GetActiveObject(clsid, nullptr, &unknown)) || !unknown) return Obj();
    IDispatch* dispatch = nullptr;
    unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    unknown->Release();
    const Obj app(CVariant::FromDispatch(dispatch));
    if (dispatch) dispatch->Release();
    return app;
}

Obj::Obj(const CVariant& value) {
    const VARIANT* v = value.Get();
    if (v->vt == VT_DISPATCH && v->pdispVal) {
        m_dispatch = v->pdispVal;
        m_dispatch->AddRef();
    } else if (v->vt != VT_DISPATCH && v->vt != VT_EMPTY) {
        ADD_FAILURE() << "not an object: variant type " << v->vt;
    }
}

Obj::~Obj() {
    if (m_dispatch) m_dispatch->Release();
}

Obj::Obj(const Obj& other) : m_dispatch(other.m_dispatch) {
    if (m_dispatch) m_dispatch->AddRef();
}

Obj& Obj::operator=(Obj other) {
    std::swap(m_dispatch, other.m_dispatch);
    return *this;
}

CVariant Obj::Call(DISPID id, const std::vector<CVariant>& args) const {
    COleDispatchDriver driver(CComPtr<IDispatch>::CopyOf(m_dispatch));
    return driver.InvokeHelper(id, kGet, args);
}

void Obj::Put(DISPID id, const CVariant& value) const {
    COleDispatchDriver driver(CComPtr<IDispatch>::CopyOf(m_dispatch));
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
    return Obj(CVariant::FromDispatch(driver.GetDispatch()));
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
    size_t count = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, "excelhost.exe") == 0) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

bool WaitForHostProcesses(size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (HostProcesses() != count) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

std::string Fods(const std::string& rows, const std::string& shapes, const std::string& mimeType) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
           " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
           " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
           " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
           " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
           " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
           " office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet" +
           mimeType +
           "\">\n<office:automatic-styles/>\n<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">" +
           (shapes.empty() ? "" : "<table:shapes>" + shapes + "</table:shapes>") +
           "<table:table-column table:number-columns-repeated=\"1024\"/>" + rows +
           "</table:table></office:spreadsheet></office:body></office:document>\n";
}

std::string Text(const CVariant& value) { return value.Type() == VT_EMPTY ? std::string() : value.ToString(); }

}  // namespace excelhost_test
