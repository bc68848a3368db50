#pragma once

#include "outside/hostobject/HostObject.h"

// "word.basic": the host's commands as WordBasic members, each working on
// the active document. Every object of the class is a view of the same
// host.
class CWordBasic : public CHostObject {
public:
    CVariant ToolsMacro(const CDispArgs& args);
    CVariant FileOpen(const CDispArgs& args);
    CVariant FileNew(const CDispArgs& args);
    CVariant InsertPicture(const CDispArgs& args);
    CVariant CountWindows(const CDispArgs& args);
    CVariant FileSaveAs(const CDispArgs& args);
    CVariant FileClose(const CDispArgs& args);
    CVariant FileName(const CDispArgs& args);
    CVariant FileExit(const CDispArgs& args);

protected:
    const CDispatchMap& GetDispatchMap() const override;
};
