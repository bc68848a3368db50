#pragma once

#include "framework/View.h"

// imagegrab's view: its document has nothing to show.
class CImagegrabView : public CView {
protected:
    void OnDraw(HDC) override {}
};
