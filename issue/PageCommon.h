// The common part that begins every page's data: the letter grid (W, H,
// cells, marks) and the entry list. One reader for the engine's pages, the
// issue checker and the fuzzers.
//
//   W, H       signed bytes, both at least 1
//   cells      W*H bytes, column-major
//   marks      W*H bytes, same order
//   N          unsigned 16-bit count of entries, then N entry records:
//              x, y (signed bytes), direction byte, fixed byte,
//              answer and text as page strings
#pragma once

#include "platform/ByteReader.h"

#include <cstddef>

class CroFile;
struct EntryList;

// Reads the common part into `grid` (cells, initial copy, marks, clue
// numbers) and `entries` (items appended). The page type decides how the
// direction byte is read (types 22 and 23 keep it whole as `kind`). Leaves
// the reader at the type's own data. False when the part does not fit in the
// bytes or the grid is empty; the reader is then failed. Entry texts longer
// than `maxTextChars` are cut as they are read (ByteReader::pageString).
bool readPageCommon(tum::ByteReader& reader, int pageType, CroFile& grid, EntryList& entries,
                    size_t maxTextChars = size_t(-1));

// Page types whose direction byte is a bit set rather than 1 for across.
inline bool keepsDirectionKind(int pageType) { return pageType == 22 || pageType == 23; }
