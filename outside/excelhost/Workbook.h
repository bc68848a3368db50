#pragma once

#include <string>
#include "outside/hostobject/HostObject.h"
#include "outside/excelhost/Worksheet.h"
#include "outside/excelhost/Xml.h"

class CApplication;

// The graphic styles the host gives picture frames, with and without a line.
constexpr const char* kBorderStyle = "grBorder";
constexpr const char* kNoBorderStyle = "grNoBorder";

// An open workbook: the file's tree and the sheet that is active in it.
class CWorkbook : public CHostObject {
public:
    // path is empty for a workbook never saved; name is what the host shows.
    CWorkbook(CApplication* app, CXmlDoc doc, const std::string& path, const std::string& name);
    ~CWorkbook() override;

    // The file of a new, empty workbook.
    static CXmlDoc EmptyFile();
    // Whether the file is a template, which opens as a new workbook.
    static bool IsTemplate(IXMLDOMDocument* doc, const std::string& path);
    // A file made from a template: a workbook's, no more a template's.
    static void MakeWorkbookFile(IXMLDOMDocument* doc);

    const std::string& Path() const { return m_path; }
    const std::string& NameText() const { return m_name; }
    void SetSaved(bool saved) { m_saved = saved; }
    void EnsureGraphicStyle(const char* name, bool line);
    // Out of the application's list: what the client still holds fails.
    void Detach();

    CVariant ActiveSheet();
    CVariant RunAutoMacros(const CDispArgs& args);
    CVariant Saved();
    void PutSaved(const CVariant& value);
    CVariant Name();
    CVariant FullName();
    CVariant SaveAs(const CDispArgs& args);
    CVariant Close(const CDispArgs& args);
    CVariant AutoOpenRuns();

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CApplication& App() const;
    void SaveTo(const std::string& path);

    CApplication* m_app;
    CXmlDoc m_doc;
    std::string m_path;
    std::string m_name;
    bool m_saved;
    CComPtr<CWorksheet> m_sheet;
    long m_autoOpenRuns = 0;
};
