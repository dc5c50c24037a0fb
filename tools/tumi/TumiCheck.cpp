// What is wrong with an issue file, by the rules the program reads it with.
#include "tools/tumi/Tumi.h"

#include "engine/rules/PageValidity.h"
#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/IssueRecord.h"
#include "issue/PageCommon.h"
#include "issue/RawDeflate.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"

#include <wx/filename.h>

#include <cstdio>

namespace tumi {

namespace {

// The text takes 10 characters and the closing zero, so it fits the buffer for every 32-bit value:
// 131072 gives 0x00020000.
std::string hex32(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

std::string utf8(const wxString& s) { return std::string(s.utf8_str()); }

}  // namespace

// Walks the file in the order it is stored and collects findings. A fault that leaves the next
// position unknown ends the walk at once, while a wrong number or a bad page is noted and the walk
// goes on, so that one run reports as much as possible.
std::vector<Finding> checkIssueFile(const std::string& fileBytes, const wxString& fileName) {
    std::vector<Finding> found;
    auto error = [&](const std::string& t) { found.push_back({true, t}); };
    auto warning = [&](const std::string& t) { found.push_back({false, t}); };

    if (fileBytes.empty()) {
        error("the file is empty");
        return found;
    }
    if (fileBytes.size() > tumNumber::kMaxFileSize) {
        error("the file is larger than 32 MiB");
        return found;
    }
    std::string data;
    // The limit is passed in so that inflating stops there, and a small file can't fill the memory
    // first.
    InflateResult inflated = inflateRaw(fileBytes.data(), fileBytes.size(), data, tumNumber::kMaxInflatedSize);
    if (inflated == InflateResult::TooLarge) {
        error("the file inflates to more than 64 MiB");
        return found;
    }
    if (inflated != InflateResult::Ok) {
        // The count of bytes that came out before the stream broke hints at where the damage is.
        error("the file is not a complete raw deflate stream (" + std::to_string(data.size()) + " bytes inflated)");
        return found;
    }

    tum::ByteReader r(data.data(), data.size());
    uint32_t version = 0, numbers[3] = {0, 0, 0};
    if (!r.u32(version)) {
        error("the header is incomplete: no version word");
        return found;
    }
    // Tested before anything else is read, because a newer format may arrange the rest differently
    // and would only give misleading errors.
    if (version > tumNumber::kNewestVersion) {
        error("format version " + hex32(version) + " is newer than the program reads (" +
              hex32(tumNumber::kNewestVersion) + ")");
        return found;
    }
    // The results are not looked at here. A failed read leaves the reader not ok, and the chain
    // below asks once for all three.
    for (uint32_t& n : numbers) r.u32(n);
    wxString date, name;
    // The conditions do the reading, so their order is the order of the fields in the file. The
    // first failure stops the chain and gives the one message. The 16 bytes are the version and
    // the three numbers.
    if (!r.ok()) error("the header is incomplete: the three numbers need 16 bytes");
    else if (!r.pageString(date)) error("the date text runs past the end of the data");
    else if (!r.pageString(name)) error("the name text runs past the end of the data");
    else if (!r.skip(16)) error("the header is incomplete: 16 reserved bytes are missing");
    if (!r.ok()) return found;

    // The program compares the header's numbers with the file's name.
    IssueRecord fromName = IssueRecord::fromFileName(wxFileName(fileName).GetFullName());
    unsigned long expected[3] = {0, 0, 0};
    bool named = true;
    // The call stands before the flag, so all three numbers are asked for even after one is
    // missing.
    for (int i = 0; i < 3; ++i) named = fromName.hasIdentityNumber(i, expected[i]) && named;
    if (!named) error("the file name does not have the form n1-n2-n3.tumi");
    // Skipped for an unusable name, where the expected numbers would be plain zeros and give false
    // mismatches.
    for (int i = 0; named && i < 3; ++i)
        if (expected[i] != numbers[i])
            error("n" + std::to_string(i + 1) + " is " + std::to_string(numbers[i]) + " in the header but " +
                  std::to_string(expected[i]) + " in the file name");

    uint8_t count = 0;
    if (!r.u8(count)) {
        error("the page count is missing");
        return found;
    }
    for (unsigned i = 0; i < count; ++i) {
        const std::string page = "page " + std::to_string(i);
        // A record's length counts from here and includes its own four bytes, the type and the
        // name.
        const size_t start = r.offset();
        uint32_t length = 0;
        uint8_t type = 0;
        wxString pageName;
        if (!r.u32(length) || !r.u8(type) || !r.pageString(pageName)) {
            error(page + ": the record head runs past the end of the data");
            // Without a whole head there is no length to reach the next record by, so the walk
            // ends.
            return found;
        }
        const uint64_t head = r.offset() - start;
        // Has to come before the subtraction below, which is unsigned: a length of 3 with a head
        // of 10 would wrap round to a huge size.
        if (uint64_t(length) < head) {
            error(page + ": the record length " + std::to_string(length) + " is shorter than its head and name");
            return found;
        }
        // The page gets a reader limited to its own bytes. Whatever goes wrong inside it, the
        // outer reader stands at the next record.
        tum::ByteReader pageBytes = r.sub(size_t(uint64_t(length) - head));
        if (!r.ok()) {
            error(page + ": the record of " + std::to_string(length) + " bytes runs past the end of the data");
            return found;
        }
        const std::string label = page + " \"" + utf8(pageName) + "\" (type " + std::to_string(type) + ")";
        // Not an error, and the grid and entries are still checked below, so such a page can get
        // an error as well.
        if (type > 23) warning(label + ": no page class has this type code; the page cannot be shown");
        CroFile grid;
        EntryList entries;
        std::string why;
        // The order counts: this takes the grid and entries from the page's reader, the next check
        // reads the data special to the type, and only after both does the remainder mean unread
        // bytes. For a type above 23 the remainder is not reported, as no class would have read
        // it.
        if (!readPageCommon(pageBytes, type, grid, entries, kMaxShownEntryText))
            error(label + ": the grid and entries do not fit in the page's " + std::to_string(pageBytes.size()) +
                  " bytes, or the grid is empty");
        else if (!pageStands(type, grid, entries, pageBytes, &why))
            error(label + ": " + why + "; the program refuses the page");
        else if (type <= 23 && !pageBytes.atEnd())
            warning(label + ": " + std::to_string(pageBytes.remaining()) +
                    " bytes follow what the page's kind reads and are not read");
    }
    // Reached only when all the records could be walked, so the remainder really lies behind the
    // last page.
    if (!r.atEnd()) warning(std::to_string(r.remaining()) + " bytes follow the last page and are not read");
    return found;
}

}  // namespace tumi
