#pragma once

#include <string>
#include "drivers/common/TmAppDriverBase.h"
#include "drivers/word/DoclinkWordHost.h"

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
    // 1 when the picture went into Word; 0 after a message. A failed start
    // or connection goes back to the caller as an automation error.
    long InsertClipArt(const std::string& picturePath) override;

private:
    // Word as this object connected it, kept between calls.
    CDoclinkWordHost m_word;
};
