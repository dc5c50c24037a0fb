// The rules of the codeword (page type 3) that need no drawing.
#pragma once

#include "issue/CroFile.h"

#include <string>

namespace rules::codeword {

// Codes 0..32: the 32 letters and one spare, each with its place in the
// code table.
constexpr int kMaxCode = 32;

// Whether a codeword page stands, the one rule its page class, the issue
// checker and the walks over the pages judge it by: the mark of every letter
// cell is its code, and every code has its place in the table. The page has
// no own data after the common part; `why` (if given) says what refuses it.
bool codesFit(const CroFile& grid, std::string* why = nullptr);

}  // namespace rules::codeword
