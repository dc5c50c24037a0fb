// Making and inspecting issue files from a readable JSON description. The
// `tumi` command line tool and the tests (for their fixtures) use this.
//
// {"version": 131072, "n1": 1, "n2": 1, "n3": 1, "date": "01.01.24", "name": "...",
//  "reserved": [0, 0, 0, 0],                       (optional: the 16 uninterpreted bytes)
//  "pages": [{"type": 16, "name": "...",
//             "grid": ["+++", "+ +"],               rows top to bottom, a character a cell:
//                                                   "-" no cell, " " block, "+" empty, letters
//             "marks": ["010", [0, 12, 0]],         (optional) digits or numbers per row
//             "entries": [{"x": 0, "y": 0, "dir": 1, "fixed": 0, "answer": "+++", "text": "..."}],
//             "own": [{"u8": 3}, {"i8": -1}, {"u16": 500}, {"i16": -2}, {"u32": 7}, {"i32": -3},
//                     {"str": "текст"}, {"hex": "0a0b"},
//                     {"grid": ["аб", "вг"]}]},     (a letter grid: columns, rows, cells
//                                                   column by column, zero marks)
//            {"type": 3, "name": "...", "data": "0a0b..."}]}   (raw page data instead)
#pragma once

#include <nlohmann/json.hpp>
#include <wx/string.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tumi {

using Json = nlohmann::ordered_json;

// A description or a file that cannot be turned into the other; the message
// names the place of the fault ("pages[1].grid[2]: ...").
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// JSON text to a description; syntax errors name the line and column.
Json parseSource(const std::string& text);

// The issue file's inflated bytes / the file as stored (raw deflate).
std::string inflatedIssue(const Json& issue);
std::string buildIssueFile(const Json& issue);
// The data bytes of one page (common part and own items, or "data").
std::string pageData(const Json& page);
// Writes the issue file as "n1-n2-n3.tumi" into `folder`; returns its path.
wxString writeIssueFixture(const wxString& folder, const Json& issue);

// Inflated bytes back to a description; build() of it gives the same bytes.
Json dumpIssue(const std::string& inflated);
// A stored file's bytes inflated (Error when it is not a raw deflate stream).
std::string inflateIssueFile(const std::string& fileBytes);

// What is wrong with an issue file: errors make the program refuse the file
// or a page of it; warnings do not.
struct Finding {
    bool error;
    std::string text;
};
std::vector<Finding> checkIssueFile(const std::string& fileBytes, const wxString& fileName);

// A solution file in words; `ok` is false when it does not parse.
std::string describeSolution(const std::string& bytes, bool& ok);

// Characters of cells and texts: Windows-1251, with the byte 0x98 (which
// the code page leaves undefined) as U+0098 so that every byte survives.
int byteOfChar(wchar_t c);
wchar_t charOfByte(unsigned char b);

}  // namespace tumi
