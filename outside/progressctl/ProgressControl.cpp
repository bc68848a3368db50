/*
 * Keeps the bar's numbers, visibility and place in fields and passes them on to the window when
 * there is one, so properties can be put before the window exists. Calls arrive through the
 * dispatch map. Number puts go through PutNumber and then ShowValues, place puts through Place and
 * then MoveTo. Numbers are read back from the fields with their fractions, while the place is read
 * from the window itself if it exists.
 */
#include "outside/progressctl/ProgressControl.h"

#include <commctrl.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include "outside/olecontrol/ControlModule.h"
#include "outside/progressctl/ProgressJournal.h"

const CLSID kProgressControlClsid = {0x0713E8D2, 0x850A, 0x101B, {0xAF, 0xC0, 0x42, 0x10, 0x10, 0x2A, 0x8D, 0xA7}};

namespace {

// The whole-number part, held inside the range the bar's window takes.
int Whole(float value) {
    // NaN compares false with both limits below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(static_cast<double>(value));
    // Compared as doubles, which hold both int limits exactly: 2.9 gives 2, -2.9 gives -2 and 1e10
    // gives INT_MAX.
    return whole <= INT_MIN ? INT_MIN : whole >= INT_MAX ? INT_MAX : static_cast<int>(whole);
}

std::string NumberText(float value) {
    char text[32];
    // Seven significant digits hide the noise of single precision: 0.1 prints as "0.1", not
    // 0.100000001, and 12345678 as "1.234568e+07".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

CVariant Single(float value) {
    CVariant result;
    result.Get()->vt = VT_R4;
    result.Get()->fltVal = value;
    return result;
}

void SendValues(HWND bar, float min, float max, float value) {
    // The range goes first, because the bar limits a position to the range it has at that moment:
    // 150 sent ahead of a new maximum of 200 would stop at 100.
    SendMessageA(bar, PBM_SETRANGE32, static_cast<WPARAM>(Whole(min)), static_cast<LPARAM>(Whole(max)));
    SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(Whole(value)), 0);
}

}  // namespace

const CLSID& CProgressControl::GetControlClsid() const { return kProgressControlClsid; }

HWND CProgressControl::CreateControlWindow(HWND parent, const RECT& place) {
    // The progress class has to be registered before a window of it can be created.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    const HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | (m_visible ? WS_VISIBLE : 0), place.left,
                                     place.top, place.right - place.left, place.bottom - place.top, parent, nullptr,
                                     ControlModule(), nullptr);
    if (!bar) return nullptr;
    m_place = place;
    // A new bar starts with the platform's own range and position, so values put earlier are sent
    // now. The handle is passed directly, as it has not been returned to the caller yet.
    SendValues(bar, m_min, m_max, m_value);
    return bar;
}

const CDispatchMap& CProgressControl::GetDispatchMap() const {
    // Built on the first call and shared by the control's instances, as it holds member pointers
    // and no object. DISPID_VALUE is 0 and makes Value the default property. Clients may have the
    // numbers bound in, so they must not change.
    static const CDispatchMap map{
        DispProperty(L"Value", DISPID_VALUE, &CProgressControl::GetValue, &CProgressControl::PutValue),
        DispProperty(L"Min", 1, &CProgressControl::GetMin, &CProgressControl::PutMin),
        DispProperty(L"Max", 2, &CProgressControl::GetMax, &CProgressControl::PutMax),
        DispProperty(L"Visible", 3, &CProgressControl::GetVisible, &CProgressControl::PutVisible),
        DispProperty(L"Left", 4, &CProgressControl::GetLeft, &CProgressControl::PutLeft),
        DispProperty(L"Top", 5, &CProgressControl::GetTop, &CProgressControl::PutTop),
        DispProperty(L"Width", 6, &CProgressControl::GetWidth, &CProgressControl::PutWidth),
        DispProperty(L"Height", 7, &CProgressControl::GetHeight, &CProgressControl::PutHeight),
    };
    return map;
}

float CProgressControl::PutNumber(const char* member, const CVariant& value) {
    // Narrowed to single precision before it is journalled, so the line shows the number that is
    // kept, to seven digits.
    const float number = static_cast<float>(value.ToDouble());
    JournalPut(member, NumberText(number));
    return number;
}

void CProgressControl::ShowValues() {
    // All three values go out after any one changes, so a value cut off by the old range comes
    // back. With Max 100, a Value of 150 shows as full; a later Max of 200 shows it at 150.
    if (GetControlWindow()) SendValues(GetControlWindow(), m_min, m_max, m_value);
}

CVariant CProgressControl::GetValue() { return Single(m_value); }

void CProgressControl::PutValue(const CVariant& value) {
    m_value = PutNumber("Value", value);
    ShowValues();
}

CVariant CProgressControl::GetMin() { return Single(m_min); }

void CProgressControl::PutMin(const CVariant& value) {
    m_min = PutNumber("Min", value);
    ShowValues();
}

CVariant CProgressControl::GetMax() { return Single(m_max); }

void CProgressControl::PutMax(const CVariant& value) {
    m_max = PutNumber("Max", value);
    ShowValues();
}

CVariant CProgressControl::GetVisible() { return CVariant::FromBool(m_visible); }

void CProgressControl::PutVisible(const CVariant& value) {
    m_visible = value.ToBool();
    JournalPut("Visible", m_visible ? "-1" : "0");
    if (GetControlWindow()) ShowWindow(GetControlWindow(), m_visible ? SW_SHOW : SW_HIDE);
}

RECT CProgressControl::Place() {
    const HWND bar = GetControlWindow();
    if (!bar) return m_place;
    RECT place = {};
    GetWindowRect(bar, &place);
    // GetWindowRect answers in screen coordinates, so the two corners are mapped, as two points,
    // into the parent's client area, which is what MoveWindow expects for a child.
    MapWindowPoints(nullptr, GetParent(bar), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void CProgressControl::MoveTo(const char* member, long value, const RECT& place) {
    JournalPut(member, std::to_string(value));
    // Kept even without a window, so that a following put of another edge builds on this one.
    m_place = place;
    if (GetControlWindow())
        MoveWindow(GetControlWindow(), place.left, place.top, place.right - place.left, place.bottom - place.top,
                   TRUE);
}

CVariant CProgressControl::GetLeft() { return CVariant(static_cast<long>(Place().left)); }

void CProgressControl::PutLeft(const CVariant& value) {
    const long left = value.ToLong();
    RECT place = Place();
    // The right edge moves first, while the old left still gives the width. Left 10 and right 110
    // with a put of 30 become 30 and 130; in the other order the right edge would stay at 110 and
    // the bar shrink to 80.
    place.right = left + (place.right - place.left);
    place.left = left;
    MoveTo("Left", left, place);
}

CVariant CProgressControl::GetTop() { return CVariant(static_cast<long>(Place().top)); }

void CProgressControl::PutTop(const CVariant& value) {
    const long top = value.ToLong();
    RECT place = Place();
    // As in PutLeft, the bottom edge is worked out before the old top is lost.
    place.bottom = top + (place.bottom - place.top);
    place.top = top;
    MoveTo("Top", top, place);
}

CVariant CProgressControl::GetWidth() {
    const RECT place = Place();
    return CVariant(static_cast<long>(place.right - place.left));
}

void CProgressControl::PutWidth(const CVariant& value) {
    const long width = value.ToLong();
    RECT place = Place();
    // The left edge stays and the right one moves; the journal gets the width itself.
    place.right = place.left + width;
    MoveTo("Width", width, place);
}

CVariant CProgressControl::GetHeight() {
    const RECT place = Place();
    return CVariant(static_cast<long>(place.bottom - place.top));
}

void CProgressControl::PutHeight(const CVariant& value) {
    const long height = value.ToLong();
    RECT place = Place();
    place.bottom = place.top + height;
    MoveTo("Height", height, place);
}
