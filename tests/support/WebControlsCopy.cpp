#include "tests/support/WebControlsCopy.h"


const CLSID kWebControlClsid = {0xEAB22AC3, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};
// Spells the same id as the CLSID above, so the two have to change together.
const char kWebControlKey[] = "CLSID\\{EAB22AC3-30C1-11CF-A7EB-0000C05BAE0B}";
const IID kWebControlEventsIid = {0xEAB22AC2, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};
const CLSID kProgressControlClsid = {0x0713E8D2, 0x850A, 0x101B, {0xAF, 0xC0, 0x42, 0x10, 0x10, 0x2A, 0x8D, 0xA7}};
const char kProgressControlKey[] = "CLSID\\{0713E8D2-850A-101B-AFC0-4210102A8DA7}";

CWebControlCopy::CWebControlCopy() : m_copy("webctl.dll", kWebControlKey) {}

void CWebControlCopy::SetProgressSteps(const std::string& steps) {
    // An empty list still writes "Steps=", which is how no events differs from the control's
    // default steps.
    WriteFileText(Folder() + "\\webctl.ini", "[Progress]\r\nSteps=" + steps + "\r\n");
}



CWebControlsCopy::CWebControlsCopy() : m_progress("progressctl.dll", kProgressControlKey) {}

void CWebControlsCopy::ClearJournals() {
    m_web.ClearJournal();
    m_progress.ClearJournal();
}
