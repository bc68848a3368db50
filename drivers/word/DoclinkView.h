#pragma once

#include "drivers/common/BlankView.h"

// doclink's view: its document has nothing to show.
class CDoclinkView : public CBlankView {};
