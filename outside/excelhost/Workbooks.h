#pragma once

#include "outside/excelhost/Application.h"
#include "outside/hostobject/HostObject.h"

// The application's open workbooks.
class CWorkbooks : public CHostObject {
public:
    explicit CWorkbooks(CComPtr<CApplication> app) : m_app(std::move(app)) {}

    // Filename, then UpdateLinks, ReadOnly, Format, Password, WriteResPassword,
    // IgnoreReadOnlyRecommended, Origin, Delimiter, Editable (the tenth),
    // Notify, Converter.
    CVariant Open(const CDispArgs& args);
    CVariant Add(const CDispArgs& args);
    CVariant Count();
    // By index from 1 or by name.
    CVariant Item(const CDispArgs& args);

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CComPtr<CApplication> m_app;
};
