#pragma once

#include <string>
#include "framework/CmdTarget.h"

// What the CTmAppDriver of every driver program shares: the server
// application locked for the object's lifetime, and the dispatch interface,
// ids 1 to 7 in the order of the members below with their argument and
// result types. Each program's CTmAppDriver does the work for its host.
class CTmAppDriverBase : public CCmdTarget {
public:
    CTmAppDriverBase();
    ~CTmAppDriverBase() override;

    virtual long CreateTemplate(const std::string& commandFile) = 0;
    virtual long EditTemplate(const std::string& commandFile) = 0;
    virtual long FillTemplate(const std::string& commandFile) = 0;
    virtual long GetApplicationHwnd() = 0;
    virtual long GetTags(const std::string& commandFile) = 0;
    // 1 in every driver, whatever the argument.
    long GetDriverCaps(long unused);
    virtual long InsertClipArt(const std::string& picturePath) = 0;

protected:
    const CDispatchMap& GetDispatchMap() const final;
};
