#pragma once

// The server application's lock: each automation object and each client
// lock of a class factory holds it. When the last one goes and the program
// has no main window open, the program ends.
void AfxOleLockApp();
void AfxOleUnlockApp();
