#pragma once

#include "framework/Document.h"

// doclink's document: creatable by automation, with no members of its own.
class CDoclinkDoc : public CDocument {};
