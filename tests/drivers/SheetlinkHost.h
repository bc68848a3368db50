#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>
#include "framework/OleDispatchDriver.h"
#include "framework/Variant.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/drivers/FodsReader.h"

// A member called by name, as scripts do.
CVariant CallByName(COleDispatchDriver& object, const wchar_t* name, WORD flags, const std::vector<CVariant>& args = {});
// The object it gives; none leaves target empty.
void ObjectByName(COleDispatchDriver& object, const wchar_t* name, COleDispatchDriver& target,
                  const std::vector<CVariant>& args = {});

// The host stand-in registered for the test's lifetime; it quits every
// running host at the end.
class CRegisteredHost {
public:
    CRegisteredHost();
    ~CRegisteredHost();
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

const char kHostExe[] = "excelhost.exe";
// Asks the running host to end and waits until its processes are gone.
void QuitRunningHosts();
// The running host's application; empty when none runs.
bool AttachRunningHost(COleDispatchDriver& application);

// Calls of the driver's automation methods; an automation error is a test
// failure and gives kCallFailed.
const long kCallFailed = -99;
long CallDriver(COleDispatchDriver& driver, DISPID id, const std::string& argument);
const DISPID kEditTemplate = 2;
const DISPID kFillTemplate = 3;
const DISPID kGetTags = 5;
const DISPID kInsertClipArt = 7;

// Saves the host's workbook under a path and reads it back.
FodsContents SaveAndRead(COleDispatchDriver& workbook, const std::string& path);

// A Windows bitmap file of the given size in pixels.
void WriteBitmap(const std::string& path, int width, int height);
