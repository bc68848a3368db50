#include "tests/wizard/WizardRun.h"

bool IsMessageBox(const SeenDialog& seen) {
    for (const auto& item : seen.items) {
        if (item.id == ui::kMessageBoxTextId) return true;
    }
    return false;
}
