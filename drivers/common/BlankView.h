#pragma once

#include "framework/View.h"

// The view of a driver's document, which has nothing to show.
class CBlankView : public CView {
protected:
    void OnDraw(HDC) override {}
};
