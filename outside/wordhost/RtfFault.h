#pragma once

#include <stdexcept>

// What keeps the word-processor host from reading or changing a document:
// what() says it for the document's user ("the group opened at byte 12 is
// never closed").
class CRtfFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
