#pragma once

#include <windows.h>
#include <string>
#include "outside/olecontrol/OleControl.h"

extern const CLSID kProgressControlClsid;

// The progress-bar control: an in-process OLE control whose window is the
// platform's common-controls progress bar. Automation members by dispatch
// id (and name):
//   0 Value, 1 Min, 2 Max: single-precision numbers on get, any number on
//     put; the bar's window gets their whole-number parts (0, 0 and 100 at
//     creation);
//   3 Visible: shows or hides the bar (true at creation);
//   4 Left, 5 Top, 6 Width, 7 Height: the place in pixels in the parent
//     window's client coordinates; a put moves the bar.
// Every put is written to the journal progressctl.log beside the DLL, one
// line each: "<GetTickCount> <member> <value>", a boolean as -1 or 0.
class CProgressControl : public CStandInControl {
protected:
    const CLSID& GetControlClsid() const override;
    HWND CreateControlWindow(HWND parent, const RECT& place) override;
    const CDispatchMap& GetDispatchMap() const override;

private:
    CVariant GetValue();
    void PutValue(const CVariant& value);
    CVariant GetMin();
    void PutMin(const CVariant& value);
    CVariant GetMax();
    void PutMax(const CVariant& value);
    CVariant GetVisible();
    void PutVisible(const CVariant& value);
    CVariant GetLeft();
    void PutLeft(const CVariant& value);
    CVariant GetTop();
    void PutTop(const CVariant& value);
    CVariant GetWidth();
    void PutWidth(const CVariant& value);
    CVariant GetHeight();
    void PutHeight(const CVariant& value);

    // A number put, journalled; the window then shows the values.
    float PutNumber(const char* member, const CVariant& value);
    void ShowValues();
    // Where the bar is: its window's place, else the one last given.
    RECT Place();
    // A place put, journalled; the bar moves there.
    void MoveTo(const char* member, long value, const RECT& place);

    float m_value = 0;
    float m_min = 0;
    float m_max = 100;
    bool m_visible = true;
    RECT m_place = {};
};
