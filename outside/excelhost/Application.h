#pragma once

#include <windows.h>
#include <map>
#include <string>
#include <vector>
#include "outside/hostobject/HostObject.h"
#include "outside/excelhost/Workbook.h"

// Posted to the application's thread when no client holds the host any more.
constexpr UINT kLastConnectionMessage = WM_APP + 1;

// The host's Application object, one per process. The first one running
// on the machine is the running object of its class.
class CApplication : public CHostObject {
public:
    explicit CApplication(REFCLSID clsid);
    ~CApplication() override;

    // The process's application, or null before it is made.
    static CApplication* Current();

    DWORD ThreadId() const { return m_threadId; }
    void OnLastConnection();
    bool NoActiveSheet() const { return m_noActiveSheet; }
    bool IsVisible() const { return m_window != nullptr; }
    // Closes every workbook, leaves the running object table and ends the
    // program.
    void End();

    // Open a file; a template opens as a new workbook unless editable.
    CComPtr<CWorkbook> OpenBook(const std::string& path, bool editable);
    // A new workbook, on a template when a path is given.
    CComPtr<CWorkbook> AddBook(const std::string& templatePath);
    const std::vector<CComPtr<CWorkbook>>& Books() const { return m_books; }
    void Remove(CWorkbook* book);

    CVariant Workbooks();
    CVariant ActiveSheet();
    CVariant ActiveWorkbook();
    CVariant StartupPath();
    CVariant Visible();
    void SetVisible(const CVariant& value);
    CVariant Quit(const CDispArgs& args);
    CVariant Name();
    // Test hooks: bring the host into states its callers must cope with.
    CVariant TestNoActiveSheet() { return CVariant::FromBool(m_noActiveSheet); }
    void SetTestNoActiveSheet(const CVariant& value) { m_noActiveSheet = value.ToBool(); }
    CVariant TestOpenGivesNothing() { return CVariant::FromBool(m_openGivesNothing); }
    void SetTestOpenGivesNothing(const CVariant& value) { m_openGivesNothing = value.ToBool(); }
    bool OpenGivesNothing() const { return m_openGivesNothing; }

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    // End's work, also done by the destructor of an application never ended.
    void Shut();
    CXmlDoc ReadFile(const std::string& path) const;
    // The workbook of a file read, made the active one; a file whose table
    // the host cannot hold is refused, nothing added.
    CComPtr<CWorkbook> NewBook(CXmlDoc doc, const std::string& file, const std::string& path,
                               const std::string& name);
    void Show(bool visible);

    DWORD m_threadId;
    std::vector<CComPtr<CWorkbook>> m_books;
    CWorkbook* m_active = nullptr;
    std::map<std::string, long> m_newNames;
    DWORD m_rotCookie = 0;
    HWND m_window = nullptr;
    bool m_noActiveSheet = false;
    bool m_openGivesNothing = false;
    bool m_ended = false;
};
