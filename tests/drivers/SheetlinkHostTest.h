#pragma once

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "framework/OleInit.h"
#include "tests/drivers/SheetlinkHost.h"
#include "tests/support/Fods.h"
#include "tests/support/TestFiles.h"

// The driver and the host stand-in registered, one driver object, and a
// command file naming a template written by the test.
class SheetlinkHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the template and names it in the command file with the rest
    // of the command file's text.
    std::string WriteTemplate(const std::string& name, const std::map<std::string, std::string>& cells,
                              const std::vector<fods::Box>& boxes = {});
    void WriteCommandFile(const std::string& templatePath, const std::string& rest = "");
    // The running host, attached.
    COleDispatchDriver& Host();
    long WorkbookCount();
    // The newest workbook of the host, saved and read back.
    FodsContents ReadNewestWorkbook();
    std::string Tag(int n) { return IniValue(m_command.Path(), "Tags", std::to_string(n), "<none>"); }

    COleInit m_ole;
    CRegisteredDriver m_driverRegistration{kSheetlink};
    CRegisteredHost m_host;
    CTempFile m_command{"command.ini"};
    COleDispatchDriver m_driver;
    COleDispatchDriver m_application;
    DWORD m_server = 0;
    int m_saves = 0;
};
