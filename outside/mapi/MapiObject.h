/*
 * Supplies the IUnknown part of a COM object as a template over the interface it implements.
 * QueryInterface accepts IUnknown or whatever the derived class's Answers allows, and adds a
 * reference for the caller. The object deletes itself when Release takes the count to zero.
 */
#pragma once

#include "outside/mapi/MapiHeaders.h"

// Reference counting and QueryInterface for the stand-in's objects; a
// derived class names the interfaces it answers besides IUnknown.
template <class Interface>
class CMapiObject : public Interface {
public:
    STDMETHOD(QueryInterface)(REFIID iid, LPVOID* object) override {
        if (!object) return MAPI_E_INVALID_PARAMETER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !Answers(iid)) return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        this->AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    STDMETHOD_(ULONG, Release)() override {
        // Kept in a local because the member is gone once the object is deleted.
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

protected:
    virtual ~CMapiObject() = default;
    virtual bool Answers(REFIID iid) const = 0;

private:
    // A new object already carries its creator's reference, so the creator calls Release without
    // an AddRef first.
    LONG m_references = 1;
};
