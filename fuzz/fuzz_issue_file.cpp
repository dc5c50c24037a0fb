// The issue file reader on arbitrary bytes, whole and header-only, and the
// common part of every page it lists. The first byte chooses the form of the
// rest: even, the file as stored; odd, the inflated content, which is
// deflated here so that the fuzzer reaches the structure behind the
// compression.
#include "FuzzSupport.h"

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/IssueRecord.h"
#include "issue/PageCommon.h"
#include "issue/RawDeflate.h"
#include "issue/tumNumber.h"

#include <cstdint>
#include <string>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    if (size < 1) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) bytes = deflateRaw(bytes, 6);
    const wxString path = fuzzsupport::scratchDir() + "/1-1-1.tumi";
    fuzzsupport::writeFile(path, bytes);

    IssueRecord whole = IssueRecord::fromFileName("1-1-1.tumi");
    tumNumber issue;
    const bool read = issue.readFrom(path, whole, true, true);
    check(read == (issue.status() == IssueReadStatus::Ok), "result and status agree");

    IssueRecord head = IssueRecord::fromFileName("1-1-1.tumi");
    tumNumber headOnly;
    const bool headRead = headOnly.readFrom(path, head, false, true);
    check(headRead == (headOnly.status() == IssueReadStatus::Ok), "header: result and status agree");
    check(headOnly.pages.empty(), "a header-only read lists no pages");
    check(fuzzsupport::takeToldCount() == 0, "a quiet read tells nothing");

    if (!read) {
        check(issue.pages.empty() && issue.data.empty(), "a failed read keeps nothing");
        return 0;
    }
    // What reads whole reads by its header, with the same header.
    check(headRead, "a whole file reads header-only");
    check(head.date == whole.date && head.name == whole.name, "same header both ways");
    check(issue.pages.size() <= 255, "at most 255 pages");
    size_t pageBytes = 0;
    for (const IssuePage& page : issue.pages) pageBytes += page.data.size();
    check(pageBytes <= issue.data.size(), "pages lie inside the file");

    issue.startingPage();
    check(issue.currentPage() != nullptr || issue.pages.empty(), "the starting page exists");

    for (const IssuePage& page : issue.pages) {
        tum::ByteReader reader(page.data.data(), page.data.size());
        CroFile grid;
        EntryList entries;
        if (!readPageCommon(reader, page.type, grid, entries)) {
            check(!reader.ok(), "a refused page fails its reader");
            continue;
        }
        check(grid.width >= 1 && grid.height >= 1, "a read grid is not empty");
        check(grid.cells.size() == size_t(grid.width) * size_t(grid.height), "cells fill the grid");
        check(grid.marks.size() == grid.cells.size() && grid.numbers.size() == grid.cells.size(),
              "marks and numbers fill the grid");
        check(reader.offset() <= page.data.size(), "reader within the page");
    }
    return 0;
}
