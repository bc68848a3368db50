#include "outside/excelhost/Application.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include "outside/excelhost/MainWindow.h"
#include "outside/excelhost/XmlCheck.h"
#include "outside/excelhost/Workbooks.h"

namespace {

// Set by the constructor and cleared by the destructor; it holds no reference.
CApplication* current = nullptr;

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Unreadable(const std::string& path, const std::string& fault) {
    HostError("'" + FileName(path) + "' is not in a recognizable format: " + fault + ".");
}

// Only the last extension goes: "C:\Forms\Offer.v2.xml" gives "Offer.v2".
std::string BaseName(const std::string& path) {
    const std::string name = FileName(path);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    // A result of MAX_PATH or more is the size the buffer would have needed, not a length written;
    // the path is then used as given.
    return n > 0 && n < MAX_PATH ? std::string(full) : path;
}

}  // namespace

void HostOnLastConnection() {
    // The application's own thread decides, in its message loop.
    if (current) PostThreadMessageA(current->ThreadId(), kLastConnectionMessage, 0, 0);
}

void CApplication::OnLastConnection() {
    // A host a user has on screen stays when its clients let go.
    if (!IsVisible()) End();
}

// The thread that constructs the object is the one HostOnLastConnection posts to, so it must be
// the one running the message loop.
CApplication::CApplication(REFCLSID clsid) : m_threadId(GetCurrentThreadId()) {
    current = this;
    CComPtr<IUnknown> running;
    // When another object of the class is already registered, m_rotCookie stays 0 and Shut has
    // nothing to revoke.
    if (FAILED(GetActiveObject(clsid, nullptr, running.Out())) || !running)
        RegisterActiveObject(static_cast<IDispatch*>(this), clsid, ACTIVEOBJECT_WEAK, &m_rotCookie);
}

CApplication::~CApplication() {
    // Shut is called directly because End takes a new reference to this object, which cannot keep
    // it alive once its destructor runs.
    if (!m_ended) Shut();
    if (current == this) current = nullptr;
}

CApplication* CApplication::Current() { return current; }

void CApplication::End() {
    if (m_ended) return;
    // Leaving the running object table may let go of the last reference
    // to this object: a host on screen that no client holds any more.
    const auto keep = CComPtr<CApplication>::CopyOf(this);
    Shut();
}

void CApplication::Shut() {
    // Set first, so that an End arriving during the teardown returns at once.
    m_ended = true;
    if (m_rotCookie) RevokeActiveObject(m_rotCookie, nullptr);
    m_rotCookie = 0;
    // Clients may hold their own references to a book, so clearing the vector need not destroy it;
    // each book is detached beforehand.
    for (const auto& book : m_books) book->Detach();
    m_books.clear();
    // m_active is a plain pointer and would dangle once the books are released.
    m_active = nullptr;
    Show(false);
    PostQuitMessage(0);
}

CXmlDoc CApplication::ReadFile(const std::string& path) const {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        HostError("'" + path +
                  "' could not be found. Check the spelling of the file name, and verify that the file location is "
                  "correct.");
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) HostError("Cannot access '" + FileName(path) + "'.");
    // Checked first: the DOM parser lets some faults through, and says
    // nothing of those it finds.
    const std::string fault = XmlFault(text);
    if (!fault.empty()) Unreadable(path, fault);
    CXmlDoc doc = xml::Load(path);
    if (!doc) Unreadable(path, "it is not well-formed XML");
    const CXmlNode root = xml::Root(doc.Get());
    const CXmlNode body = root && xml::Name(root.Get()) == "office:document" ? xml::Child(root.Get(), "office:body")
                                                                           : CXmlNode();
    if (!body || !xml::Child(body.Get(), "office:spreadsheet")) Unreadable(path, "it holds no spreadsheet");
    return doc;
}

CComPtr<CWorkbook> CApplication::NewBook(CXmlDoc doc, const std::string& file, const std::string& path,
                                         const std::string& name) {
    try {
        m_books.push_back(NewHostObject<CWorkbook>(this, std::move(doc), path, name));
    } catch (const CFileFault& e) {
        Unreadable(file, e.what());
    }
    m_active = m_books.back().Get();
    return m_books.back().Copy();
}

CComPtr<CWorkbook> CApplication::OpenBook(const std::string& path, bool editable) {
    const std::string full = FullPath(path);
    for (const auto& book : m_books) {
        if (lstrcmpiA(book->Path().c_str(), full.c_str()) == 0) {
            m_active = book.Get();
            return book.Copy();
        }
    }
    CXmlDoc doc = ReadFile(full);
    if (CWorkbook::IsTemplate(doc.Get(), full) && !editable) return AddBook(full);
    return NewBook(std::move(doc), full, full, FileName(full));
}

CComPtr<CWorkbook> CApplication::AddBook(const std::string& templatePath) {
    CXmlDoc doc;
    std::string base = "Book";
    if (templatePath.empty()) {
        doc = CWorkbook::EmptyFile();
    } else {
        doc = ReadFile(FullPath(templatePath));
        CWorkbook::MakeWorkbookFile(doc.Get());
        base = BaseName(templatePath);
    }
    const std::string name = base + std::to_string(m_newNames[base] + 1);
    CComPtr<CWorkbook> book = NewBook(std::move(doc), templatePath, std::string(), name);
    ++m_newNames[base];
    return book;
}

void CApplication::Remove(CWorkbook* book) {
    // The vector may hold the last reference to the book, so this one keeps it alive through
    // Detach and the erase.
    const auto keep = CComPtr<CWorkbook>::CopyOf(book);
    book->Detach();
    m_books.erase(
        std::remove_if(m_books.begin(), m_books.end(), [&](const CComPtr<CWorkbook>& b) { return b.Get() == book; }),
        m_books.end());
    // Removing a book that is not active leaves the active one as it is.
    if (m_active == book) m_active = m_books.empty() ? nullptr : m_books.back().Get();
}

CVariant CApplication::Workbooks() {
    return NewHostObject<CWorkbooks>(CComPtr<CApplication>::CopyOf(this))->AsVariant();
}

CVariant CApplication::ActiveSheet() {
    if (!m_active) return CVariant::FromDispatch(nullptr);
    return m_active->ActiveSheet();
}

CVariant CApplication::ActiveWorkbook() { return CVariant::FromDispatch(m_active ? m_active->GetIDispatch(false) : nullptr); }

CVariant CApplication::StartupPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // For "C:\Host\app.exe" this leaves "C:\Host\", with the backslash that the folder name below
    // needs.
    folder.erase(folder.find_last_of('\\') + 1);
    return CVariant(folder + "XLSTART");
}

CVariant CApplication::Visible() { return CVariant::FromBool(IsVisible()); }

void CApplication::SetVisible(const CVariant& value) { Show(value.ToBool()); }

void CApplication::Show(bool visible) {
    // Asking for the state the window is already in does nothing, so no second window is made.
    if (visible && !m_window) m_window = CreateMainWindow();
    if (!visible && m_window) {
        const HWND window = m_window;
        // Cleared first because DestroyWindow sends messages before it returns, and code run by
        // them must already find the host not visible.
        m_window = nullptr;
        DestroyWindow(window);
    }
}

CVariant CApplication::Quit(const CDispArgs&) {
    End();
    return CVariant();
}

CVariant CApplication::Name() { return CVariant(std::string("Excel")); }

const CDispatchMap& CApplication::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"Workbooks", 0x23C, &CApplication::Workbooks),
        DispProperty(L"ActiveSheet", 0x133, &CApplication::ActiveSheet),
        DispProperty(L"ActiveWorkbook", 0x134, &CApplication::ActiveWorkbook),
        DispProperty(L"StartupPath", 0x181, &CApplication::StartupPath),
        DispProperty(L"Visible", 0x22E, &CApplication::Visible, &CApplication::SetVisible),
        DispMember(L"Quit", 0x12E, &CApplication::Quit),
        DispProperty(L"Name", 0x6E, &CApplication::Name),
        DispProperty(L"TestNoActiveSheet", 0x7001, &CApplication::TestNoActiveSheet,
                     &CApplication::SetTestNoActiveSheet),
        DispProperty(L"TestOpenGivesNothing", 0x7002, &CApplication::TestOpenGivesNothing,
                     &CApplication::SetTestOpenGivesNothing),
    };
    return map;
}
