#pragma once

#include <windows.h>
#include <string>
#include "outside/olecontrol/OleControl.h"
#include "outside/imagectl/Picture.h"

extern const CLSID kImagingControlClsid;

// The imaging control: an in-process OLE control that acquires one
// picture from the source its settings name and saves it as a Windows
// bitmap. Automation members by dispatch id: 20 ShowSourceDialog, 169
// Acquire, 170 SelectSource, 178 Save. Activated in place, it shows the
// picture in a window of its own inside the site's window. Every call is
// written to the journal; "destroy" when the last reference goes.
class CImagingControl : public CStandInControl {
public:
    CImagingControl();

    // What the window paints.
    const Picture& GetPicture() const { return m_picture; }

protected:
    const CLSID& GetControlClsid() const override;
    HWND CreateControlWindow(HWND parent, const RECT& place) override;
    void Trace(const std::string& what) override;
    const CDispatchMap& GetDispatchMap() const override;

private:
    // The automation members.
    CVariant GetShowSourceDialog();
    void PutShowSourceDialog(const CVariant& value);
    CVariant Acquire(const CDispArgs& args);
    CVariant SelectSource(const CDispArgs& args);
    CVariant SaveBitmap(const CDispArgs& args);

    bool m_showSourceDialog = false;
    Picture m_picture;
};
