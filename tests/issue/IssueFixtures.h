// Issue files for the tests, made with the tumi builder.
#pragma once

#include "issue/RawDeflate.h"
#include "tools/tumi/Tumi.h"

#include <string>

namespace tumtest {

// A small issue n1-n2-n3 with `pages` crossword pages of 3x3 cells.
inline tumi::Json issueJson(unsigned n1, unsigned n2, unsigned n3, int pages = 2) {
    tumi::Json issue = tumi::parseSource(R"({"date": "30.12.14", "name": "Кроссворды", "pages": []})");
    issue["n1"] = n1;
    issue["n2"] = n2;
    issue["n3"] = n3;
    for (int i = 0; i < pages; ++i)
        issue["pages"].push_back(tumi::parseSource(
            R"({"type": 16, "name": "Страница", "grid": ["+++", "+ +", "+++"],
                "entries": [{"x": 0, "y": 0, "answer": "кот", "text": "1. Зверь"}],
                "own": [{"u8": )" + std::to_string(i) + "}]}"));
    return issue;
}

// The issue's stored bytes after changing its inflated bytes.
template <class Change>
std::string changedIssue(const tumi::Json& issue, Change change) {
    std::string inflated = tumi::inflatedIssue(issue);
    change(inflated);
    return deflateRaw(inflated);
}

}  // namespace tumtest
