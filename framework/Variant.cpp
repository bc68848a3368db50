/*
 * Builds, copies and converts VARIANT values, with one owner for whatever each holds. The To
 * functions, apart from ToDispatch, convert into a temporary CVariant, so the source stays
 * unchanged and the temporary's destructor frees any string made on the way. A failed copy or
 * conversion throws COleException with the status.
 */
#include "framework/Variant.h"

#include "framework/Bstr.h"
#include "framework/OleException.h"

CVariant::CVariant(long value) {
    VariantInit(&m_value);
    m_value.vt = VT_I4;
    m_value.lVal = value;
}

CVariant::CVariant(short value) {
    VariantInit(&m_value);
    m_value.vt = VT_I2;
    m_value.iVal = value;
}

CVariant::CVariant(const std::string& value) {
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = AfxAllocBstr(value);
}

CVariant::CVariant(const std::wstring& value) {
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    // The temporary gives up its string here, and VariantClear frees it later.
    m_value.bstrVal = CBstr(value).Detach();
}

CVariant::CVariant(const CVariant& other) {
    // VariantCopy clears its destination first, so that must already be a valid VARIANT.
    VariantInit(&m_value);
    const HRESULT hr = VariantCopy(&m_value, const_cast<VARIANT*>(&other.m_value));
    if (FAILED(hr)) throw COleException(hr);
}

CVariant& CVariant::operator=(const CVariant& other) {
    if (this != &other) {
        const HRESULT hr = VariantCopy(&m_value, const_cast<VARIANT*>(&other.m_value));
        if (FAILED(hr)) throw COleException(hr);
    }
    return *this;
}

CVariant CVariant::FromBool(bool value) {
    CVariant v;
    v.m_value.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a C++ bool cannot be stored directly.
    v.m_value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

CVariant CVariant::FromDouble(double value) {
    CVariant v;
    v.m_value.vt = VT_R8;
    v.m_value.dblVal = value;
    return v;
}

CVariant CVariant::FromDispatch(IDispatch* object) {
    CVariant v;
    v.m_value.vt = VT_DISPATCH;
    v.m_value.pdispVal = object;
    // Balances the Release that VariantClear makes in the destructor.
    if (object) object->AddRef();
    return v;
}

CVariant CVariant::Missing() {
    CVariant v;
    v.m_value.vt = VT_ERROR;
    v.m_value.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

// The target is overwritten without being cleared, so it must not hold anything that needs
// freeing.
void CVariant::Detach(VARIANT* target) {
    *target = m_value;
    // Without this the destructor would free what the target now owns.
    VariantInit(&m_value);
}

// A text value such as "42" gives 42, while text that is not a number throws.
long CVariant::ToLong() const {
    CVariant converted;
    const HRESULT hr = VariantChangeType(converted.Get(), const_cast<VARIANT*>(&m_value), 0, VT_I4);
    if (FAILED(hr)) throw COleException(hr);
    return converted.m_value.lVal;
}

std::string CVariant::ToString() const {
    CVariant converted;
    const HRESULT hr = VariantChangeType(converted.Get(), const_cast<VARIANT*>(&m_value), 0, VT_BSTR);
    if (FAILED(hr)) throw COleException(hr);
    return AfxFromBstr(converted.m_value.bstrVal);
}

std::wstring CVariant::ToWideString() const {
    CVariant converted;
    const HRESULT hr = VariantChangeType(converted.Get(), const_cast<VARIANT*>(&m_value), 0, VT_BSTR);
    if (FAILED(hr)) throw COleException(hr);
    const BSTR text = converted.m_value.bstrVal;
    // A null BSTR is a valid empty string, for which SysStringLen gives 0. Using the stored length
    // keeps embedded zeros.
    return std::wstring(text ? text : L"", SysStringLen(text));
}

double CVariant::ToDouble() const {
    CVariant converted;
    const HRESULT hr = VariantChangeType(converted.Get(), const_cast<VARIANT*>(&m_value), 0, VT_R8);
    if (FAILED(hr)) throw COleException(hr);
    return converted.m_value.dblVal;
}

bool CVariant::ToBool() const {
    CVariant converted;
    const HRESULT hr = VariantChangeType(converted.Get(), const_cast<VARIANT*>(&m_value), 0, VT_BOOL);
    if (FAILED(hr)) throw COleException(hr);
    return converted.m_value.boolVal != VARIANT_FALSE;
}

IDispatch* CVariant::ToDispatch() const {
    // Looks through one level of reference, the form in which a caller may pass a variable.
    const VARIANT* v = m_value.vt == (VT_BYREF | VT_VARIANT) ? m_value.pvarVal : &m_value;
    // The pointer is borrowed: it needs an AddRef to outlive the value held here.
    if (v->vt == VT_DISPATCH) return v->pdispVal;
    if (v->vt == (VT_BYREF | VT_DISPATCH)) return *v->ppdispVal;
    if (v->vt == VT_EMPTY) return nullptr;
    throw COleException(DISP_E_TYPEMISMATCH);
}
