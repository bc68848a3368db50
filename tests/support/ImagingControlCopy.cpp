/*
 * Ties CControlCopy to the imaging control's DLL and key, and writes its settings.
 */
#include "tests/support/ImagingControlCopy.h"


const CLSID kImagingControlClsid = {0x00070000, 0xB1BA, 0x11CE, {0xAB, 0xC6, 0xF5, 0xB2, 0xE7, 0x9D, 0x9E, 0x3F}};
const char kImagingControlKey[] = "CLSID\\{00070000-B1BA-11CE-ABC6-F5B2E79D9E3F}";

CImagingControlCopy::CImagingControlCopy(const std::string& settings)
    : m_copy("imagectl.dll", kImagingControlKey) {
    // Needs the folder of m_copy, which is already built when the body runs.
    SetSource(settings);
}

void CImagingControlCopy::SetSource(const std::string& settings) {
    WriteFileText(Folder() + "\\imagectl.ini", "[Source]\r\n" + settings + "\r\n");
}
