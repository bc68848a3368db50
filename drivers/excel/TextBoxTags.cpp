/*
 * Receives one text box's tags as the scanner completes them, adding each to the caller's list
 * and, when answers are present, returning the answer and placing pictures.
 */
#include "drivers/excel/TextBoxTags.h"

#include "drivers/excel/FillAnswers.h"
#include "drivers/excel/PicturePlacer.h"
#include "framework/WinApp.h"

CTextBoxTags::CTextBoxTags(std::vector<CExcelTag>& tags, CFillAnswers* answers, COleDispatchDriver& sheet,
                           COleDispatchDriver& box, long index, std::set<long>& boxesToDelete)
    : m_tags(tags), m_answers(answers), m_sheet(sheet), m_box(box), m_index(index), m_boxesToDelete(boxesToDelete) {}

std::string CTextBoxTags::OnTag(const CExcelTag& tag) {
    m_tags.push_back(tag);
    if (!m_answers) return std::string();
    const std::string answer = m_answers->Answer(tag);
    const TagKind kind = Classify(tag.text);
    if (kind == kTagGraphic || kind == kTagUserLogo) {
        // The box is only noted here, even for an empty answer, because PlacePicture still needs
        // it; the set holds its index once however many picture tags it has.
        m_boxesToDelete.insert(m_index);
        if (!answer.empty()) PlacePicture(m_sheet, m_box, answer);
    }
    return answer;
}

void CTextBoxTags::OnParseError(const std::string& boxText) {
    AfxMessageBox(CTextBoxScanner::kParseErrorMessage + boxText, MB_OK);
}
