#include "wizard/ScanConnection.h"

#include <vector>
#include "framework/Exception.h"
#include "framework/Handle.h"
#include "shared/CompanyKey.h"
#include "shared/InstallData.h"

namespace {

const DISPID kBmpFileName = 2;
const DISPID kDoModal = 3;
const long kScanned = 1;

// Disables the wizard while the server's dialog runs: the call pumps the
// wizard's messages, and its buttons must not act meanwhile.
class CDisabledWindow {
public:
    explicit CDisabledWindow(HWND window) : m_window(window) { EnableWindow(m_window, FALSE); }
    ~CDisabledWindow() { EnableWindow(m_window, TRUE); }
    CDisabledWindow(const CDisabledWindow&) = delete;
    CDisabledWindow& operator=(const CDisabledWindow&) = delete;

private:
    HWND m_window;
};

}  // namespace

std::string CScanConnection::Scan(HWND wizard) {
    try {
        std::string path;
        {
            CDisabledWindow disabled(wizard);
            if (!m_scanner) m_scanner.CreateDispatch("Imagegrab.ScanDlg");
            const long result =
                m_scanner.InvokeHelper(kDoModal, DISPATCH_METHOD, {CVariant(static_cast<long>(reinterpret_cast<LONG_PTR>(wizard)))})
                    .ToLong();
            if (result == kScanned) path = m_scanner.GetProperty(kBmpFileName).ToString();
        }
        return path;
    } catch (const CException& error) {
        // The wizard is enabled again here, so the report is its modal box.
        m_scanner.ReleaseDispatch();
        error.ReportError();
        return std::string();
    }
}

std::string ScanDisableMessage() {
    // Read size first: a text longer than the usual 260-byte read still
    // switches scanning off.
    const CTmCompanyKey product(CTmInstallData().GetProductKeyName());
    const CRegKey key = AfxRegOpenKey(HKEY_LOCAL_MACHINE, product.GetPath(), KEY_READ);
    if (!key) return std::string();
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExA(key.Get(), "ScanDisableMsg", nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || bytes == 0)
        return std::string();
    std::vector<char> buffer(bytes + 1, '\0');
    DWORD read = bytes;
    if (RegQueryValueExA(key.Get(), "ScanDisableMsg", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read) !=
        ERROR_SUCCESS)
        return std::string();
    std::string text(buffer.data());
    if (text.size() > 259) text.resize(259);
    return text;
}
