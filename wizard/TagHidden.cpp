/*
 * Writes a hidden tag's m_value to [Fill] under its tag text, while the two derived tags pass an
 * empty tag text and write nothing.
 */
#include "wizard/TagHidden.h"

#include "shared/PrivProfile.h"

CTagHidden::CTagHidden(const std::string& tagText) : CTag(tagText) {}

int CTagHidden::CreateControls(CTmDlgTemplate&) { return 1; }

void CTagHidden::SaveAnswer(CTmPrivProfile& commandFile) { commandFile.WriteString("Fill", m_tagText, m_value); }

int CTagHidden::GetPanel() { return -1; }

CTagUser::CTagUser() : CTagHidden(std::string()) {}

void CTagUser::SaveAnswer(CTmPrivProfile&) {}

CTagDT::CTagDT() : CTagHidden(std::string()) {}

void CTagDT::SaveAnswer(CTmPrivProfile&) {}
