/*
 * Steps through a tag list by index. It refers to the list without copying it, so the list must
 * outlive it, and Current needs AtEnd to be false.
 */
#pragma once

#include <vector>
#include "drivers/excel/ExcelTag.h"

// A forward walk over a template's tag list.
class CExcelTagIterator {
public:
    explicit CExcelTagIterator(const std::vector<CExcelTag>& tags) : m_tags(tags) {}

    void First() { m_position = 0; }
    void Next() { ++m_position; }
    bool AtEnd() const { return m_position >= m_tags.size(); }
    const CExcelTag& Current() const { return m_tags[m_position]; }

private:
    const std::vector<CExcelTag>& m_tags;
    size_t m_position = 0;
};
