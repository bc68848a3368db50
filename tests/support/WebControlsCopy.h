#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include <vector>
#include "tests/support/ControlCopy.h"

// The browser control stand-in's class and its key under HKEY_CLASSES_ROOT,
// the class of its event interface, and the same for the progress-bar
// control stand-in.
extern const CLSID kWebControlClsid;
extern const char kWebControlKey[];
extern const IID kWebControlEventsIid;
extern const CLSID kProgressControlClsid;
extern const char kProgressControlKey[];

// The browser control's dispatch ids, and those of its events.
namespace webctl {
constexpr DISPID kGoBack = 100, kGoForward = 101, kGoHome = 102, kNavigate = 104, kRefresh = -550,
                 kRefresh2 = 105, kStop = 106, kLeft = 206, kTop = 207, kWidth = 208, kHeight = 209,
                 kLocationName = 210, kLocationUrl = 211, kBusy = 212, kVisible = 402;
constexpr DISPID kBeforeNavigate = 100, kNavigateComplete = 101, kDownloadComplete = 104, kDownloadBegin = 106,
                 kProgressChange = 108, kWindowResize = 110;
}  // namespace webctl

// A copy of the browser control stand-in (webctl.dll) in a folder of its
// own, registered from there for the object's lifetime (the class key put
// back afterwards), with its settings file webctl.ini and its journal
// webctl.log beside it.
//
// The journal has one line per call and per event fired, in order:
//   "create", "destroy"                      the object's life
//   "call Navigate <url>", "call GoBack", "call GoBack -> E_FAIL",
//   "call GoForward", "call GoHome", "call Refresh", "call Refresh2",
//   "call Stop"                              methods (a failure says so)
//   "put Left 10", "put Visible 0", ...      property puts, the value given
//   "event BeforeNavigate <url>", "event DownloadBegin",
//   "event ProgressChange <p> <max>", "event DownloadComplete",
//   "event NavigateComplete <url>", "event WindowResize"
//                                            events, as each is fired
//   "page <url> <title>"                     what a navigation showed
//   "click <url>"                            a link clicked on the page
//   "cancelled <url>"                        a sink cancelled BeforeNavigate
// (plus the in-place calls of every stand-in control: "DoVerb -5", ...).
class CWebControlCopy {
public:
    CWebControlCopy();

    // Copied and registered.
    bool Ok() const { return m_copy.Ok(); }
    // The ProgressChange events of each navigation, as "p/max,p/max,...":
    // exactly these are fired between DownloadBegin and DownloadComplete
    // (a closing "-1/max" only when the list has it; an empty text fires
    // none). Without it the control fires "30/100,60/100,100/100,-1/100".
    void SetProgressSteps(const std::string& steps);
    void ClearJournal() { m_copy.ClearJournal(); }
    // Every line of the journal, none while there is no journal.
    std::vector<std::string> Journal() const { return m_copy.Journal(); }
    const std::string& Folder() const { return m_copy.Folder(); }
    const std::string& Path() const { return m_copy.Path(); }

private:
    CControlCopy m_copy;
};

// Both controls the news window hosts: the browser control above and the
// progress-bar control (progressctl.dll, journal progressctl.log beside it,
// one line per put: "<tick count> <member> <value>").
class CWebControlsCopy {
public:
    CWebControlsCopy();

    // Both copied and registered.
    bool Ok() const { return m_web.Ok() && m_progress.Ok(); }
    CWebControlCopy& Web() { return m_web; }
    const CWebControlCopy& Web() const { return m_web; }
    void SetProgressSteps(const std::string& steps) { m_web.SetProgressSteps(steps); }
    // Both journals emptied.
    void ClearJournals();
    std::vector<std::string> WebJournal() const { return m_web.Journal(); }
    std::vector<std::string> ProgressJournal() const { return m_progress.Journal(); }
    const std::string& ProgressFolder() const { return m_progress.Folder(); }

private:
    CWebControlCopy m_web;
    CControlCopy m_progress;
};
