#pragma once

#include "framework/View.h"

// The document has nothing to show.
class CSheetlinkView : public CView {
protected:
    void OnDraw(HDC) override {}
};
