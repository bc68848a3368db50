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
#include "framework/Bstr.h"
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
    static std::string From(const VARIANT& v) { return AfxFromBstr(v.bstrVal); }
    static void To(const std::string& value, VARIANT& v) {
        v.bstrVal = AfxAllocBstr(value);
        v.vt = VT_BSTR;
    }
};

// The arguments of one call to a variant member, in the member's order.
// An optional argument the caller left out is either beyond Count() or
// arrives as the "missing" value; Has tells both apart from a given one.
class CDispArgs {
public:
    explicit CDispArgs(std::vector<CVariant> args) : m_args(std::move(args)) {}

    size_t Count() const { return m_args.size(); }
    bool Has(size_t index) const { return index < m_args.size() && !m_args[index].IsMissing(); }
    // The argument; COleDispatchException when it was left out.
    const CVariant& operator[](size_t index) const;

private:
    std::vector<CVariant> m_args;
};

// One automation member: its name and dispatch id, then either a typed
// method (argument types, result type and the call, given the arguments
// already coerced) or variant handlers: get (also called as a method) and
// put, which takes the value assigned.
struct CDispEntry {
    std::wstring name;
    std::vector<VARTYPE> paramTypes;
    VARTYPE resultType;
    std::function<void(CCmdTarget& target, const VARIANT* args, VARIANT& result)> call;
    DISPID id = DISPID_UNKNOWN;  // by default its place in the table, from 1
    std::function<CVariant(CCmdTarget& target, const CDispArgs& args)> get;
    std::function<void(CCmdTarget& target, const CVariant& value)> put;
};

// A class's dispatch interface: each entry's own id, or 1, 2, ... in
// table order for entries without one.
class CDispatchMap {
public:
    CDispatchMap() = default;
    CDispatchMap(std::initializer_list<CDispEntry> entries);

    // Null for an unknown id.
    const CDispEntry* Find(DISPID id) const;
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
                      },
                      DISPID_UNKNOWN,
                      nullptr,
                      nullptr};
}

// A member with variant arguments and result, called as a method or read
// as a property, with an explicit dispatch id.
template <class T>
CDispEntry DispMember(const wchar_t* name, DISPID id, CVariant (T::*member)(const CDispArgs&)) {
    static_assert(std::is_base_of<CCmdTarget, T>::value, "automation members belong to a CCmdTarget");
    CDispEntry entry{name, {}, VT_VARIANT, nullptr, id, nullptr, nullptr};
    entry.get = [member](CCmdTarget& target, const CDispArgs& args) { return (static_cast<T&>(target).*member)(args); };
    return entry;
}

// A property without arguments; without a setter it is read-only.
template <class T>
CDispEntry DispProperty(const wchar_t* name, DISPID id, CVariant (T::*getter)(),
                        void (T::*setter)(const CVariant&) = nullptr) {
    static_assert(std::is_base_of<CCmdTarget, T>::value, "automation members belong to a CCmdTarget");
    CDispEntry entry{name, {}, VT_VARIANT, nullptr, id, nullptr, nullptr};
    entry.get = [getter](CCmdTarget& target, const CDispArgs&) { return (static_cast<T&>(target).*getter)(); };
    if (setter)
        entry.put = [setter](CCmdTarget& target, const CVariant& value) { (static_cast<T&>(target).*setter)(value); };
    return entry;
}
