/*
 * Gives a client the application's list of open workbooks, leaving opening, adding and storing
 * them to the application object it holds a reference to.
 */
#include "outside/excelhost/Workbooks.h"

#include <windows.h>

CVariant CWorkbooks::Open(const CDispArgs& args) {
    const std::string path = args[0].ToString();
    const bool editable = args.Has(9) && args[9].ToBool();
    // Checked after the arguments are converted, so a bad argument still fails first.
    if (m_app->OpenGivesNothing()) return CVariant::FromDispatch(nullptr);
    return m_app->OpenBook(path, editable)->AsVariant();
}

CVariant CWorkbooks::Add(const CDispArgs& args) {
    return m_app->AddBook(args.Has(0) ? args[0].ToString() : std::string())->AsVariant();
}

CVariant CWorkbooks::Count() { return CVariant(static_cast<long>(m_app->Books().size())); }

CVariant CWorkbooks::Item(const CDispArgs& args) {
    const auto& books = m_app->Books();
    // A string is always a name: "2" looks for a workbook called 2, not for the second one.
    if (args[0].Type() == VT_BSTR) {
        const std::string name = args[0].ToString();
        for (const auto& book : books) {
            if (lstrcmpiA(book->NameText().c_str(), name.c_str()) == 0) return book->AsVariant();
        }
    } else {
        const long index = args[0].ToLong();
        // Index 1 is books[0]. The lower bound is tested before the cast, which would turn a
        // negative index into a huge one.
        if (index >= 1 && static_cast<size_t>(index) <= books.size()) return books[index - 1]->AsVariant();
    }
    HostError("Subscript out of range");
}

const CDispatchMap& CWorkbooks::GetDispatchMap() const {
    static const CDispatchMap map{
        DispMember(L"Open", 0x2AA, &CWorkbooks::Open),
        DispMember(L"Add", 0xB5, &CWorkbooks::Add),
        DispProperty(L"Count", 0x76, &CWorkbooks::Count),
        DispMember(L"Item", 0xAA, &CWorkbooks::Item),
    };
    return map;
}
