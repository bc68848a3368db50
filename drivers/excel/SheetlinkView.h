#pragma once

#include "drivers/common/BlankView.h"

// sheetlink's view: its document has nothing to show.
class CSheetlinkView : public CBlankView {};
