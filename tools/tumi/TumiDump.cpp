// Issue file bytes -> description.
#include "tools/tumi/Tumi.h"

#include "issue/RawDeflate.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"

#include <cstdio>

namespace tumi {

namespace {

// Turns inflated issue bytes back into a description that builds to the same bytes. dumpIssue
// reads the header and cuts out the page records, and describePage tries to show a record as grid,
// marks, entries and own items. Where that fails, the page is kept as hexadecimal data, so nothing
// is lost. Damage to the header or the record structure throws an Error instead, because there is
// no description for it.
std::string utf8Of(const uint8_t* p, size_t n) {
    std::wstring w;
    for (size_t i = 0; i < n; ++i) w.push_back(charOfByte(p[i]));
    const wxString text(w);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());  // a zero byte is part of the text
}

// A page string with every byte of its count (a zero byte included).
bool rawString(tum::ByteReader& r, std::string& utf8) {
    uint16_t n = 0;
    const uint8_t* p = nullptr;
    // The bytes are not copied here: p points into the reader's data and is converted at once.
    if (!r.u16(n) || !r.bytes(n, p)) return false;
    utf8 = utf8Of(p, n);
    return true;
}

std::string hexOf(const uint8_t* p, size_t n) {
    std::string s;
    // Two digits and the terminating zero.
    char buf[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", p[i]);
        s += buf;
    }
    return s;
}

// The offset is where the reader stands when the failure is noticed, and base shifts it for a
// reader that begins inside larger data.
[[noreturn]] void damaged(const tum::ByteReader& r, size_t base, const std::string& what) {
    throw Error("offset " + std::to_string(base + r.offset()) + ": " + what);
}

// The common part and own items of a page, or false when the bytes do not
// hold a common part (the page is then dumped as raw data).
bool describePage(const std::vector<uint8_t>& data, Json& page) {
    tum::ByteReader r(data.data(), data.size());
    int8_t w = 0, h = 0;
    // The sizes are signed, so a first byte of FF reads as -1 and the page falls back to raw data.
    if (!r.i8(w) || !r.i8(h) || w < 1 || h < 1) return false;
    const size_t n = size_t(w) * size_t(h);
    const uint8_t *cells = nullptr, *marks = nullptr;
    if (!r.bytes(n, cells) || !r.bytes(n, marks)) return false;
    uint16_t count = 0;
    if (!r.u16(count)) return false;
    Json entries = Json::array();
    for (unsigned i = 0; i < count; ++i) {
        int8_t x = 0, y = 0;
        uint8_t dir = 0, fixed = 0;
        std::string answer, text;
        // Giving up in the middle is harmless because page is not touched until all entries have
        // been read. The raw form then has no "grid" beside its "data", a pair the builder
        // refuses.
        if (!r.i8(x) || !r.i8(y) || !r.u8(dir) || !r.u8(fixed) || !rawString(r, answer) || !rawString(r, text))
            return false;
        entries.push_back(Json{{"x", x}, {"y", y}, {"dir", dir}, {"fixed", fixed}, {"answer", answer}, {"text", text}});
    }
    Json grid = Json::array(), markRows = Json::array();
    bool anyMark = false, digits = true;
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> row, rowMarks;
        for (int x = 0; x < w; ++x) {
            // Cells are stored column by column: with h = 2, the cell x = 1, y = 0 is at index 2.
            // The loops run by rows because the description lists rows.
            row.push_back(cells[size_t(x) * size_t(h) + size_t(y)]);
            uint8_t m = marks[size_t(x) * size_t(h) + size_t(y)];
            rowMarks.push_back(m);
            anyMark = anyMark || m != 0;
            // Stays false once a mark exceeds 9, so rows before that point have been written as
            // digit strings and later ones as arrays.
            digits = digits && m <= 9;
        }
        grid.push_back(utf8Of(row.data(), row.size()));
        if (digits) {
            std::string s;
            for (uint8_t m : rowMarks) s.push_back(char('0' + m));
            markRows.push_back(s);
        } else {
            markRows.push_back(rowMarks);
        }
    }
    page["grid"] = grid;
    // Marks that are all zero are left out, since the builder writes the same zero layer when the
    // key is missing.
    if (anyMark) {
        // Turns the earlier strings into arrays: with the rows "01" and [0, 12], the first becomes
        // [0, 1].
        if (!digits)  // one form for every row
            for (size_t y = 0; y < markRows.size(); ++y)
                if (markRows[y].is_string()) {
                    Json numbers = Json::array();
                    for (char c : markRows[y].get<std::string>()) numbers.push_back(c - '0');
                    markRows[y] = numbers;
                }
        page["marks"] = markRows;
    }
    if (count) page["entries"] = entries;
    // The bytes do not tell the types of the own items, so the rest of the record becomes one hex
    // item, which builds to the same bytes.
    if (!r.atEnd()) page["own"] = Json::array({Json{{"hex", hexOf(r.here(), r.remaining())}}});
    return true;
}

}  // namespace

std::string inflateIssueFile(const std::string& fileBytes) {
    if (fileBytes.size() > tumNumber::kMaxFileSize) throw Error("larger than 32 MiB");
    std::string out;
    // The limit stops a small file from expanding without bound. Other failures share one message.
    switch (inflateRaw(fileBytes.data(), fileBytes.size(), out, tumNumber::kMaxInflatedSize)) {
    case InflateResult::Ok:
        return out;
    case InflateResult::TooLarge:
        throw Error("inflates to more than 64 MiB");
    default:
        throw Error("not a complete raw deflate stream");
    }
}

Json dumpIssue(const std::string& inflated) {
    tum::ByteReader r(inflated.data(), inflated.size());
    uint32_t version = 0, numbers[3] = {0, 0, 0}, reserved[4] = {0, 0, 0, 0};
    std::string date, name;
    // These reads go unchecked because a failure stays with the reader and shows up when the page
    // count is read below.
    r.u32(version);
    for (uint32_t& n : numbers) r.u32(n);
    rawString(r, date);
    rawString(r, name);
    for (uint32_t& v : reserved) r.u32(v);
    uint8_t count = 0;
    if (!r.u8(count)) damaged(r, 0, "the header is incomplete");
    Json issue;
    issue["version"] = version;
    issue["n1"] = numbers[0];
    issue["n2"] = numbers[1];
    issue["n3"] = numbers[2];
    issue["date"] = date;
    issue["name"] = name;
    // Left out when all four are zero, which is what the builder writes without the key.
    if (reserved[0] || reserved[1] || reserved[2] || reserved[3])
        issue["reserved"] = Json::array({reserved[0], reserved[1], reserved[2], reserved[3]});
    Json pages = Json::array();
    for (unsigned i = 0; i < count; ++i) {
        const size_t start = r.offset();
        uint32_t length = 0;
        uint8_t type = 0;
        std::string pageName;
        if (!r.u32(length) || !r.u8(type) || !rawString(r, pageName))
            damaged(r, 0, "page " + std::to_string(i) + ": the record head is incomplete");
        const size_t head = r.offset() - start;
        const uint8_t* p = nullptr;
        // The first comparison must come first: a length below the head would wrap in the
        // subtraction and ask for a huge block.
        if (length < head || !r.bytes(size_t(length - head), p))
            throw Error("page " + std::to_string(i) + ": the record length " + std::to_string(length) +
                        " does not fit the data");
        Json page;
        page["type"] = type;
        page["name"] = pageName;
        std::vector<uint8_t> data(p, p + (length - head));
        if (!describePage(data, page)) page["data"] = hexOf(data.data(), data.size());
        pages.push_back(page);
    }
    issue["pages"] = pages;
    // Bytes after the last page have no place in a description, and dropping them would break the
    // exact round trip, so this is an Error here although the checker merely warns.
    if (!r.atEnd()) throw Error(std::to_string(r.remaining()) + " bytes follow the last page");
    return issue;
}

}  // namespace tumi
