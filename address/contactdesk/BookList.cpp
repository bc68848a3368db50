/*
 * Packs names into one block: "A" and "BC" give five bytes, A NUL B C NUL, and no names give an
 * empty block.
 */
#include "address/contactdesk/BookList.h"

std::string TmJoinBookNames(const std::vector<std::string>& names) {
    std::string block;
    for (const std::string& name : names) {
        block += name;
        block += '\0';
    }
    return block;
}
