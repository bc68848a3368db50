#pragma once

#include <windows.h>
#include <ole2.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>
#include "framework/Variant.h"

class CCmdTarget;

// How a member's argument or result type crosses IDispatch.
template <class T>
struct CDispType;

template <>
struct CDispType<long> {
    static constexpr VARTYPE vt = VT_I4;
    static long From(const VARIANT& v) { return v.lVal; }
    static void To(long value, VARIANT& v) {
        v.vt = VT_I4;
        v.lVal = value;
    }
};

template <>
struct CDispType<std::string> {
    static constexpr VARTYPE vt = VT_BSTR;
    static std::string From(const VARIANT& v) { return AfxNarrow(v.bstrVal); }
    static void To(const std::string& value, VARIANT& v) {
        v.bstrVal = AfxAllocBstr(value);
        v.vt = VT_BSTR;
    }
};

// One automation method: its name, argument types, result type and the
// call, given the arguments already coerced to their types.
struct CDispEntry {
    std::wstring name;
    std::vector<VARTYPE> paramTypes;
    VARTYPE resultType;
    std::function<void(CCmdTarget& target, const VARIANT* args, VARIANT& result)> call;
};

// A class's dispatch interface; dispatch ids are 1, 2, ... in table order.
class CDispatchMap {
public:
    CDispatchMap() = default;
    CDispatchMap(std::initializer_list<CDispEntry> entries) : m_entries(entries) {}

    // Null for an unknown id.
    const CDispEntry* Find(DISPID id) const {
        return id >= 1 && static_cast<size_t>(id) <= m_entries.size() ? &m_entries[id - 1] : nullptr;
    }
    // Without regard to case; DISPID_UNKNOWN when there is no such member.
    DISPID IdOf(const wchar_t* name) const;

private:
    std::vector<CDispEntry> m_entries;
};

namespace dispatch_detail {

template <class T, class R, class... A, size_t... I>
void Call(R (T::*member)(A...), CCmdTarget& target, const VARIANT* args, VARIANT& result,
          std::index_sequence<I...>) {
    T& object = static_cast<T&>(target);
    R value = (object.*member)(CDispType<std::decay_t<A>>::From(args[I])...);
    CDispType<R>::To(value, result);
}

}  // namespace dispatch_detail

// A table entry for a member function of a class derived from CCmdTarget.
template <class T, class R, class... A>
CDispEntry DispMethod(const wchar_t* name, R (T::*member)(A...)) {
    static_assert(std::is_base_of<CCmdTarget, T>::value, "automation members belong to a CCmdTarget");
    return CDispEntry{name,
                      {CDispType<std::decay_t<A>>::vt...},
                      CDispType<R>::vt,
                      [member](CCmdTarget& target, const VARIANT* args, VARIANT& result) {
                          dispatch_detail::Call(member, target, args, result, std::index_sequence_for<A...>{});
                      }};
}
