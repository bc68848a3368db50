#pragma once

#include <string>

class CPanelSlots;
class CTemplateInfo;

// Adds the panels the template's information file and the command file's
// [Settings] offer: order information (1), comments and tips (2), border
// (11) and calculator (12), each on a page of its own.
void AssembleInfoPanels(CPanelSlots& slots, CTemplateInfo& info, const std::string& commandFile);
