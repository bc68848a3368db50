#pragma once

#include <string>
#include "framework/CmdTarget.h"

class CBrowserWindow;

// The automation class "newsview.Browser": its own TargetUrl, and
// BrowseTargetUrl opening it in the process's one window. Its type
// information comes from the program's type library.
class CBrowser : public CCmdTarget {
public:
    explicit CBrowser(CBrowserWindow& window);
    ~CBrowser() override;

    // Cuts every living object off from its clients (their later calls
    // fail at once): the program is ending.
    static void DisconnectAll();

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CVariant GetTargetUrl();
    void SetTargetUrl(const CVariant& value);
    CVariant BrowseTargetUrl(const CDispArgs& args);

    CBrowserWindow& m_window;
    // Wide: an address with characters outside the code page goes on whole.
    std::wstring m_targetUrl;
};
