/*
 * Carries out the control's automation calls. The dispatch map ties each id to a member: Acquire
 * fills m_picture, and SaveBitmap later encodes that same picture to a file. Acquire and
 * SelectSource both read the settings anew, so a kind written by SelectSource counts from the next
 * Acquire on. Outcomes such as a cancelled dialog or an unwritten file come back as small numbers
 * in the returned variant, and the same number goes to the journal.
 */
#include "outside/imagectl/ImagingControl.h"

#include <cstdio>
#include <string>
#include "outside/imagectl/BmpWriter.h"
#include "outside/imagectl/ImagingFiles.h"
#include "outside/imagectl/PictureView.h"
#include "outside/imagectl/SourceDialogs.h"
#include "outside/imagectl/Sources.h"
#include "outside/olecontrol/ControlModule.h"

const CLSID kImagingControlClsid = {0x00070000, 0xB1BA, 0x11CE, {0xAB, 0xC6, 0xF5, 0xB2, 0xE7, 0x9D, 0x9E, 0x3F}};

namespace {

constexpr short kFormatWindowsBitmap = 6;

// What Save (178) answers besides 0.
enum SaveResult : short { kSaved = 0, kNothingAcquired = 1, kOtherFormat = 2, kOtherDepth = 3, kNotWritten = 4 };

// The value is cut to an unsigned long, 32 bits on Windows, so at most eight digits and the
// terminator go into the buffer.
std::string Hex(UINT_PTR value) {
    char text[20];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
    return text;
}

// Automation's true is -1 (VARIANT_TRUE), and the journal shows it that way.
const char* BoolText(bool value) { return value ? "-1" : "0"; }

}  // namespace

CImagingControl::CImagingControl() { ControlModuleJournal("create"); }

const CLSID& CImagingControl::GetControlClsid() const { return kImagingControlClsid; }

HWND CImagingControl::CreateControlWindow(HWND parent, const RECT& place) {
    return CreatePictureView(*this, parent, place);
}

void CImagingControl::Trace(const std::string& what) { ControlModuleJournal(what); }

const CDispatchMap& CImagingControl::GetDispatchMap() const {
    // Built at the first call and shared by all instances; the entries name members, not a
    // particular object.
    static const CDispatchMap map{
        DispProperty(L"ShowSourceDialog", 20, &CImagingControl::GetShowSourceDialog,
                     &CImagingControl::PutShowSourceDialog),
        DispMember(L"Acquire", 169, &CImagingControl::Acquire),
        DispMember(L"SelectSource", 170, &CImagingControl::SelectSource),
        DispMember(L"Save", 178, &CImagingControl::SaveBitmap),
    };
    return map;
}

// ---- automation ----

CVariant CImagingControl::GetShowSourceDialog() {
    ControlModuleJournal(std::string("get 20 -> ") + BoolText(m_showSourceDialog));
    return CVariant::FromBool(m_showSourceDialog);
}

void CImagingControl::PutShowSourceDialog(const CVariant& value) {
    m_showSourceDialog = value.ToBool();
    ControlModuleJournal(std::string("put 20 ") + BoolText(m_showSourceDialog));
}

CVariant CImagingControl::Acquire(const CDispArgs& args) {
    const long owner = args[0].ToLong();
    // Taken once, so that the journal line below shows the value the source was given even if
    // property 20 is put while a dialog runs.
    const bool showWindow = m_showSourceDialog;
    // Filled apart from m_picture, so the window can go on painting the old picture while a source
    // dialog is open, and a failure leaves that picture in place.
    Picture picture;
    const AcquireResult result =
        AcquireFromSource(ReadSourceSettings(), static_cast<HWND>(LongToHandle(owner)), showWindow, picture);
    if (result == kAcquired) {
        m_picture = std::move(picture);
        if (GetControlWindow()) InvalidateRect(GetControlWindow(), nullptr, TRUE);
    }
    ControlModuleJournal("call 169 " + Hex(static_cast<unsigned long>(owner)) + " 20=" + BoolText(showWindow) + " -> " +
            std::to_string(result));
    return CVariant(static_cast<short>(result));
}

CVariant CImagingControl::SelectSource(const CDispArgs& args) {
    const long owner = args[0].ToLong();
    CSourceDialog chooser(static_cast<HWND>(LongToHandle(owner)), ReadSourceSettings().kind);
    const INT_PTR answer = chooser.DoModal();
    // 0 chosen and written, 1 cancelled, 2 not written, 3 no dialog.
    short result = 3;
    // Any answer other than these two leaves the 3 set above.
    if (answer == IDOK)
        result = WriteSourceKind(chooser.GetKind()) ? 0 : 2;
    else if (answer == IDCANCEL)
        result = 1;
    ControlModuleJournal("call 170 " + Hex(static_cast<unsigned long>(owner)) + " -> " + std::to_string(result));
    return CVariant(result);
}

CVariant CImagingControl::SaveBitmap(const CDispArgs& args) {
    const std::string path = args[0].ToString();
    const long format = args[1].ToLong();
    const long bits = args[2].ToLong();
    const long quality = args[3].ToLong();
    const bool flag = args[4].ToBool();
    SaveResult result = kSaved;
    // The first test that fails decides: with nothing acquired, a wrong format still answers 1.
    // The depth is tested before encoding because EncodeBmp gives no bytes for other depths. The
    // quality and the flag are journalled but do not change the file.
    if (m_picture.Empty())
        result = kNothingAcquired;
    else if (format != kFormatWindowsBitmap)
        result = kOtherFormat;
    else if (bits != 8 && bits != 24)
        result = kOtherDepth;
    else if (!WriteFileWhole(path, EncodeBmp(m_picture, static_cast<int>(bits))))
        result = kNotWritten;
    ControlModuleJournal("call 178 " + path + " " + std::to_string(format) + " " + std::to_string(bits) + " " +
            std::to_string(quality) + " " + BoolText(flag) + " -> " + std::to_string(result));
    return CVariant(static_cast<short>(result));
}
