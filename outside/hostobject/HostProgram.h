#pragma once

#include "framework/CommandLineInfo.h"

// A host program's WinMain: its command line parsed, OLE up, serve run, and
// the process ended a few seconds after serve returns even when OLE's
// uninitialisation hangs, as it has been seen to after the clients went.
// Returns serve's exit code, 1 when OLE or the parse fails.
int RunHostProgram(int (*serve)(const CCommandLineInfo& info));
