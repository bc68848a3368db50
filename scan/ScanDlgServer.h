#pragma once

#include <windows.h>
#include <string>
#include "framework/CmdTarget.h"

// The automation object "Imagegrab.ScanDlg": ids 1 PermanentFile, 2
// BmpFileName (plain variables), 3 DoModal. It keeps the program running
// while it exists.
class CScanDlgServer : public CCmdTarget {
public:
    CScanDlgServer();
    ~CScanDlgServer() override;

    // The scan dialog owned by that window: 1 with BmpFileName naming the
    // saved bitmap, 2 on Cancel, -1 when it cannot be shown.
    long DoModal(long parentWindow);

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CVariant GetPermanentFile();
    void SetPermanentFile(const CVariant& value);
    CVariant GetBmpFileName();
    void SetBmpFileName(const CVariant& value);

    BOOL m_permanentFile = FALSE;
    std::string m_bmpFileName;
};
