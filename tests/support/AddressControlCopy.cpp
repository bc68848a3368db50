/*
 * Ties CControlCopy to the address control's DLL and key, and writes the settings beside the copy.
 */
#include "tests/support/AddressControlCopy.h"

// Must stay the same id as in the key below.
const CLSID kAddressControlClsid = {0x7AF0E583, 0x499B, 0x11CF, {0x8E, 0x76, 0x00, 0x80, 0x5F, 0xE4, 0x14, 0xE3}};
const char kAddressControlKey[] = "CLSID\\{7AF0E583-499B-11CF-8E76-00805FE414E3}";

CAddressControlCopy::CAddressControlCopy() : m_copy("addressctl.dll", kAddressControlKey) {}

void CAddressControlCopy::SetBookFile(const std::string& csvPath) {
    WriteFileText(Folder() + "\\addressctl.ini", "[Book]\r\nFile=" + csvPath + "\r\n");
}
