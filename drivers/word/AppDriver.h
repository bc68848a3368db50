#pragma once

#include <string>
#include "drivers/common/TmAppDriverBase.h"

// doclink's automation class: asks Word to work on a template. Each method
// but InsertClipArt reports its own failures in a message box.
class CTmAppDriver : public CTmAppDriverBase {
public:
    // Its type information from the program's type library.
    CTmAppDriver();

    // Says the method is not supported; 0.
    long CreateTemplate(const std::string& commandFile) override;
    // These three: 0 when done, -1 after a reported failure.
    long EditTemplate(const std::string& commandFile) override;
    long FillTemplate(const std::string& commandFile) override;
    long GetTags(const std::string& commandFile) override;
    // Word's main window, waited for; 0 when the user gives up.
    long GetApplicationHwnd() override;
    // Catches nothing: failures go back to the caller as automation errors.
    long InsertClipArt(const std::string& picturePath) override;
};
