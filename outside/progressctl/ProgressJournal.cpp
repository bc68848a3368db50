/*
 * Stamps a property put with the tick count and passes it to the module's journal.
 */
#include "outside/progressctl/ProgressJournal.h"

#include <windows.h>
#include "outside/olecontrol/ControlModule.h"

void JournalPut(const std::string& member, const std::string& value) {
    ControlModuleJournal(std::to_string(GetTickCount()) + " " + member + " " + value);
}
