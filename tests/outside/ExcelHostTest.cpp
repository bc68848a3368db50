// The spreadsheet host's test fixture and client helpers.
#include "tests/outside/ExcelHostTest.h"

#include "framework/Text.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {

// Registers and starts excelhost.exe for each test, drives it through late-bound IDispatch calls,
// and shuts it down again. SetUp saves registry keys, registers the server and creates the first
// instance; calls then go through Obj by dispatch id or by name, and TearDown undoes it all in
// reverse. Process counts are how the code learns that a host has ended, so a stray host upsets
// every wait. The remaining helpers swap the user's separators, normalize saved XML and build
// bitmap files.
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
        // Non-fatal: the test goes on with this Obj holding Nothing.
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
    // Taken before /RegServer runs, as later snapshots would record the registration itself.
    for (const std::string& key : {std::string("Excel.Application"), "CLSID\\" + std::string(kClsid)})
        m_keys.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, key));
    ASSERT_EQ(0, RunProgram(BinPath("excelhost.exe"), "/RegServer"));
    ASSERT_EQ(0u, HostProcesses()) << "a host was left running";
    m_app = NewHost();
}

void ExcelHostTest::TearDown() {
    // TearDown also runs after an ASSERT in SetUp has failed, when m_app may still be Nothing.
    if (!m_app.IsNothing()) QuitHost(m_app);
    // Drops the test's own reference before the wait for the process to end.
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
    // The process count decides, even when Quit threw: with two hosts running at the start, this
    // waits for exactly one.
    return WaitForHostProcesses(before - 1, 10000);
}

void ExcelHostTest::RestartHost() {
    ASSERT_TRUE(QuitHost(m_app));
    m_app = NewHost();
}

// The registry snapshots are member initializers, so they are taken before this body changes
// anything.
CUserSeparators::CUserSeparators(const char* decimal, const char* thousands) {
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_decimal, sizeof m_decimal);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, m_thousands, sizeof m_thousands);
    EXPECT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal));
    EXPECT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands));
}

// This body runs before the snapshot members are destroyed, so the locale calls come first and the
// registry values last.
CUserSeparators::~CUserSeparators() {
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_decimal);
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, m_thousands);
}

size_t HostProcesses() {
    return ProcessIdsOfProgram("excelhost.exe").size();
}

bool WaitForHostProcesses(size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (HostProcesses() != count) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

std::string Text(const CVariant& value) { return value.Type() == VT_EMPTY ? std::string() : value.ToString(); }

// Cuts each span from " xmlns:" through its closing double quote: <a xmlns:x="u" b="1"> becomes <a
// b="1">. A default xmlns= declaration stays.
std::string WithoutNamespaceDeclarations(const std::string& text) {
    std::string out;
    size_t at = 0;
    for (size_t found; (found = text.find(" xmlns:", at)) != std::string::npos;) {
        const size_t quote = text.find('"', found);
        const size_t end = quote == std::string::npos ? std::string::npos : text.find('"', quote + 1);
        // An unterminated declaration ends the scan, and the rest is kept as it is.
        if (end == std::string::npos) break;
        out.append(text, at, found - at);
        at = end + 1;
    }
    return out + text.substr(at);
}

std::string BitmapFile(int width, int height, BitmapHeader header) {
    const size_t headerSize = header == BitmapHeader::Os2 ? 12 : 40;
    // Rows are padded to a multiple of four bytes: 2 pixels take 6 bytes, stored as 8.
    const size_t stride = (width * 3 + 3) & ~3;
    // The zero fill leaves all pixels black and unset header fields 0. A 2 by 2 Windows bitmap is
    // 14 + 40 + 16 = 70 bytes.
    std::string b(14 + headerSize + stride * height, '\0');
    // Writes the low n bytes of v, least significant first, as the format requires.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<uint32_t>(b.size()), 4);
    put(10, static_cast<uint32_t>(14 + headerSize), 4);
    put(14, static_cast<uint32_t>(headerSize), 4);
    if (header == BitmapHeader::Os2) {
        put(18, width, 2);
        put(20, height, 2);
        put(22, 1, 2);
        put(24, 24, 2);
    } else {
        put(18, width, 4);
        put(22, height, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        // The field counts pixels per metre: 96 / 0.0254 is about 3779.5.
        put(38, 3780, 4);  // 96 per inch
        put(42, 3780, 4);
    }
    return b;
}

}  // namespace excelhost_test
