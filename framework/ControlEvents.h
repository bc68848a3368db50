#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <functional>
#include "framework/ComPtr.h"

// The events of a hosted control, for one of its event interfaces: a sink
// advised on the control's connection point for that interface, handing
// each event the control fires to a handler by its dispatch id, with the
// arguments as fired (last first). Unadvise before the control goes: the
// owner declares this object after the control's window object, or calls
// Unadvise itself.
class CControlEvents {
public:
    using Handler = std::function<void(DISPID id, DISPPARAMS& params)>;

    CControlEvents();
    ~CControlEvents();
    CControlEvents(const CControlEvents&) = delete;
    CControlEvents& operator=(const CControlEvents&) = delete;

    // Connects to the control's connection point for these events; false,
    // with nothing connected, when the control has none or refuses.
    bool Advise(IUnknown* control, REFIID events, Handler handler);
    // Disconnects; the handler is not called again, even by a control that
    // keeps the sink.
    void Unadvise();
    bool IsAdvised() const { return m_cookie != 0; }

    class CSink;

private:
    CComPtr<IConnectionPoint> m_point;
    CComPtr<CSink> m_sink;
    DWORD m_cookie = 0;
};
