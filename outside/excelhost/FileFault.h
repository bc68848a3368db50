#pragma once

#include <stdexcept>

// What keeps the host from holding a file it reads, past the sizes of its
// sheets and cells: what() says it for the file's user ("it has more rows
// than the 1048576 of a sheet").
class CFileFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
