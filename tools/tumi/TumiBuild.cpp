// Description -> issue file bytes.
#include "tools/tumi/Tumi.h"

#include "issue/RawDeflate.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"

#include <cstdint>
#include <limits>

namespace tumi {

// Turns a JSON description into the bytes of an issue file. inflatedIssue writes the header and
// then a length-prefixed record per page, whose data comes from pageDataAt, and buildIssueFile
// deflates the result. The put functions append to one output string, so the order of the calls is
// the file layout. A Place travels down beside the JSON value, so a failed check throws an Error
// that names the path to it. Texts go through byteOfChar, where a negative result means that the
// character has no byte.
int byteOfChar(wchar_t c) { return c == 0x98 ? 0x98 : tum::cp1251::fromChar(c); }
wchar_t charOfByte(unsigned char b) { return b == 0x98 ? wchar_t(0x98) : tum::cp1251::toChar(b); }

namespace {

// The place in the description being read, for messages.
class Place {
public:
    explicit Place(std::string where = "") : where_(std::move(where)) {}
    // At the top the path is empty, so the first key gets no dot: key("pages").at(1).key("grid")
    // reads pages[1].grid. Both calls return a new Place and leave this one usable for its other
    // children.
    Place key(const std::string& k) const { return Place(where_.empty() ? k : where_ + "." + k); }
    Place at(size_t i) const { return Place(where_ + "[" + std::to_string(i) + "]"); }
    // Marked noreturn so that integer() can end in a call to it without returning a value. An
    // empty path is reported as "issue".
    [[noreturn]] void fail(const std::string& what) const {
        throw Error((where_.empty() ? std::string("issue") : where_) + ": " + what);
    }

private:
    std::string where_;
};

// The result refers into obj, so obj must outlive it.
const Json& member(const Json& obj, const char* key, const Place& place) {
    if (!obj.is_object()) place.fail("expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) place.fail(std::string("\"") + key + "\" is missing");
    return *it;
}

// Callers pass a hi that is not negative, because it is converted to unsigned for the first
// comparison. Numbers with a fraction or exponent are stored as floating point and fall through to
// the failure, even 1.0.
int64_t integer(const Json& v, int64_t lo, int64_t hi, const Place& place) {
    // This test comes first because is_number_integer is true for unsigned values too. Comparing
    // as uint64_t keeps a number above the int64_t range from wrapping to a negative one and
    // passing.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u <= uint64_t(hi) && int64_t(u) >= lo) return int64_t(u);
    } else if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i >= lo && i <= hi) return i;
    } else if (v.is_boolean() && lo <= 0 && hi >= 1) {
        // A boolean is taken where both 0 and 1 are in range, so "fixed": true stores 1.
        return v.get<bool>() ? 1 : 0;
    }
    place.fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

// The fallback stands for an absent key and is not checked against the range. A key that is
// present with null still goes to integer() and fails.
int64_t integerOr(const Json& obj, const char* key, int64_t fallback, int64_t lo, int64_t hi, const Place& place) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : integer(*it, lo, hi, place.key(key));
}

// A JSON text to Windows-1251 bytes, one a character.
std::string codePageBytes(const Json& v, const Place& place) {
    if (!v.is_string()) place.fail("expected a text");
    const std::string& utf8 = v.get_ref<const std::string&>();
    // The length is passed explicitly so that a zero character inside the text does not end it.
    const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    std::string out;
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++i) {
        int b = byteOfChar(wchar_t(*it));
        // The index counts characters, not UTF-8 bytes, so "中" as the first character is reported
        // as character 0.
        if (b < 0) place.fail("character " + std::to_string(i) + " has no Windows-1251 byte");
        out.push_back(char(b));
    }
    return out;
}

// Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped, so callers check the
// range beforehand.
void putU16(std::string& out, uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
// The low half goes first, which makes the whole word little-endian: 0x00020000 becomes 00 00 02
// 00.
void putU32(std::string& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

void putString(std::string& out, const Json& v, const Place& place) {
    std::string bytes = codePageBytes(v, place);
    // Checked before the count is written, since a longer text would wrap the 16-bit count and
    // shift everything after it. The limit applies to the converted bytes, not to the UTF-8
    // length.
    if (bytes.size() > 0xFFFF) place.fail("longer than 65535 bytes");
    putU16(out, uint32_t(bytes.size()));
    out += bytes;
}

// A missing key still writes a zero count, because the string has a fixed position in the layout
// and leaving it out would misalign the following fields.
void putStringOr(std::string& out, const Json& obj, const char* key, const Place& place) {
    auto it = obj.find(key);
    if (it == obj.end())
        putU16(out, 0);
    else
        putString(out, *it, place.key(key));
}

std::string hexBytes(const Json& v, const Place& place) {
    if (!v.is_string()) place.fail("expected hexadecimal digits");
    const std::string& s = v.get_ref<const std::string&>();
    std::string digits;
    for (char c : s)
        if (c != ' ') digits.push_back(c);
    // Counted after the spaces are gone, so spaces may stand anywhere, and "0a 0B" has four digits
    // and gives two bytes.
    if (digits.size() % 2) place.fail("odd number of hexadecimal digits");
    std::string out;
    for (size_t i = 0; i < digits.size(); i += 2) {
        int v1 = 0;
        for (int k = 0; k < 2; ++k) {
            char c = digits[i + size_t(k)];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) place.fail("not a hexadecimal digit: '" + std::string(1, c) + "'");
            // The first digit of a pair ends up as the high half: for "2b", 2 and then 2 * 16 + 11
            // = 43.
            v1 = v1 * 16 + d;
        }
        out.push_back(char(v1));
    }
    return out;
}

// Declared ahead of its definition because putGridItem below needs it.
std::vector<std::string> readRows(const Json& rows, size_t wantRows, long wantWidth, bool digits, const Place& place);

// A letter grid of a page's own data in the common grid encoding: columns,
// rows, the cells column by column, then a layer of zero marks.
void putGridItem(std::string& out, const Json& rows, const Place& place) {
    // An empty array is refused here because the width is taken from cells[0].
    if (!rows.is_array() || rows.empty()) place.fail("expected at least one row");
    const std::vector<std::string> cells = readRows(rows, 0, -1, false, place);
    const size_t h = cells.size(), w = cells[0].size();
    // Both sizes are stored in one byte. The width can be 0 here, when the rows are empty strings.
    if (w < 1 || w > 255 || h > 255) place.fail("a grid has 1 to 255 columns and rows");
    out.push_back(char(w));
    out.push_back(char(h));
    for (size_t x = 0; x < w; ++x)
        for (size_t y = 0; y < h; ++y) out.push_back(cells[y][x]);
    out.append(w * h, '\0');
}

void putOwnItem(std::string& out, const Json& item, const Place& place) {
    // Exactly one key is required because the first key is taken as the type, and a second one
    // would be dropped silently.
    if (!item.is_object() || item.size() != 1) place.fail("expected one typed item such as {\"u8\": 3}");
    const std::string& kind = item.begin().key();
    const Json& v = item.begin().value();
    // integer() checks the range for this place, so the narrowing casts below lose nothing.
    // Negative values are stored in two's complement: an i16 of -2 becomes 0xFFFE, written as FE
    // FF.
    const Place at = place.key(kind);
    if (kind == "u8")
        out.push_back(char(integer(v, 0, 255, at)));
    else if (kind == "i8")
        out.push_back(char(integer(v, -128, 127, at)));
    else if (kind == "u16")
        putU16(out, uint32_t(integer(v, 0, 0xFFFF, at)));
    else if (kind == "i16")
        putU16(out, uint32_t(integer(v, -32768, 32767, at)) & 0xFFFF);
    else if (kind == "u32")
        putU32(out, uint32_t(integer(v, 0, 0xFFFFFFFFLL, at)));
    else if (kind == "i32")
        putU32(out, uint32_t(integer(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), at)));
    else if (kind == "str")
        putString(out, v, at);
    else if (kind == "hex")
        out += hexBytes(v, at);
    else if (kind == "grid")
        putGridItem(out, v, at);
    else
        place.fail("unknown item type \"" + kind + "\" (u8, i8, u16, i16, u32, i32, str, hex, grid)");
}

// Rows of text ("+ +") or of numbers ([0, 12]), W cells each, to bytes.
std::vector<std::string> readRows(const Json& rows, size_t wantRows, long wantWidth, bool digits, const Place& place) {
    if (!rows.is_array()) place.fail("expected an array of rows");
    // A wantRows of 0 accepts any number of rows, and a negative wantWidth lets the first row set
    // the width for the rest.
    if (wantRows && rows.size() != wantRows)
        place.fail("has " + std::to_string(rows.size()) + " rows, the grid has " + std::to_string(wantRows));
    std::vector<std::string> out;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Place at = place.at(r);
        std::string bytes;
        // A row of numbers is accepted in both modes, so grid cells can also be given as byte
        // values, and the two forms may be mixed from row to row.
        if (rows[r].is_array()) {
            for (size_t c = 0; c < rows[r].size(); ++c) bytes.push_back(char(integer(rows[r][c], 0, 255, at.at(c))));
        } else if (digits) {
            if (!rows[r].is_string()) at.fail("expected digits or an array of numbers");
            // Each character is a cell of its own: "12" gives the marks 1 and 2. A mark above 9
            // needs the array form.
            for (char c : rows[r].get<std::string>()) {
                if (c < '0' || c > '9') at.fail("expected digits or an array of numbers");
                bytes.push_back(char(c - '0'));
            }
        } else {
            bytes = codePageBytes(rows[r], at);
        }
        // Tested before the width is taken over, so the first row of a free grid passes. With "++"
        // and then "+", the first sets the width to 2 and the second fails with 1 cell.
        if (wantWidth >= 0 && long(bytes.size()) != wantWidth)
            at.fail("has " + std::to_string(bytes.size()) + " cells, expected " + std::to_string(wantWidth));
        if (wantWidth < 0) wantWidth = long(bytes.size());
        out.push_back(bytes);
    }
    return out;
}

std::string commonPart(const Json& page, const Place& place) {
    const Place gridPlace = place.key("grid");
    const Json& gridRows = member(page, "grid", place);
    if (!gridRows.is_array() || gridRows.empty()) gridPlace.fail("expected at least one row");
    std::vector<std::string> cells = readRows(gridRows, 0, -1, false, gridPlace);
    const size_t h = cells.size(), w = cells[0].size();
    // The limit is 127, not 255 as for a grid among the own items, because these two sizes are
    // read back as signed bytes.
    if (w < 1 || w > 127 || h > 127) gridPlace.fail("a grid has 1 to 127 columns and rows");
    // Without "marks" a full layer of zeros is still written, since a reader takes w * h mark
    // bytes before the entry count.
    std::vector<std::string> marks(h, std::string(w, '\0'));
    // The grid's size is passed in, so marks of another shape are refused and the layer loop below
    // stays inside the rows.
    if (auto it = page.find("marks"); it != page.end()) marks = readRows(*it, h, long(w), true, place.key("marks"));

    std::string out;
    out.push_back(char(w));
    out.push_back(char(h));
    for (const auto* layer : {&cells, &marks})
        for (size_t x = 0; x < w; ++x)
            for (size_t y = 0; y < h; ++y) out.push_back((*layer)[y][x]);  // column-major

    // Needs a name of its own so that the reference below has something to refer to when the key
    // is absent.
    const Json empty = Json::array();
    auto eit = page.find("entries");
    const Json& entries = eit == page.end() ? empty : *eit;
    const Place entriesPlace = place.key("entries");
    if (!entries.is_array()) entriesPlace.fail("expected an array");
    // The entry count has 16 bits and would wrap beyond this.
    if (entries.size() > 0xFFFF) entriesPlace.fail("more than 65535 entries");
    putU16(out, uint32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Json& e = entries[i];
        const Place at = entriesPlace.at(i);
        if (!e.is_object()) at.fail("expected an object");
        out.push_back(char(integer(member(e, "x", at), -128, 127, at.key("x"))));
        out.push_back(char(integer(member(e, "y", at), -128, 127, at.key("y"))));
        // An entry with just x and y gets dir 1, fixed 0 and two empty strings, eight bytes in
        // all.
        out.push_back(char(integerOr(e, "dir", 1, 0, 255, at)));
        out.push_back(char(integerOr(e, "fixed", 0, 0, 255, at)));
        putStringOr(out, e, "answer", at);
        putStringOr(out, e, "text", at);
    }
    // The own items get no count or type tags. They fill the record up to its end, so a dump
    // cannot tell where one stops and the next begins.
    if (auto it = page.find("own"); it != page.end()) {
        const Place ownPlace = place.key("own");
        if (!it->is_array()) ownPlace.fail("expected an array of typed items");
        for (size_t i = 0; i < it->size(); ++i) putOwnItem(out, (*it)[i], ownPlace.at(i));
    }
    return out;
}

std::string pageDataAt(const Json& page, const Place& place) {
    if (!page.is_object()) place.fail("expected an object");
    if (auto it = page.find("data"); it != page.end()) {
        // Raw data replaces the entire page content, so the keys that would build that content are
        // refused rather than ignored.
        for (const char* k : {"grid", "marks", "entries", "own"})
            if (page.contains(k)) place.fail(std::string("\"data\" and \"") + k + "\" exclude each other");
        // The bytes are taken as they are, with no check that they start with a usable grid. That
        // lets the tests build pages the checker refuses.
        return hexBytes(*it, place.key("data"));
    }
    return commonPart(page, place);
}

}  // namespace

Json parseSource(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw Error(std::string("not valid JSON: ") + e.what());
    }
}

// Leaves out the record length, type and name that inflatedIssue puts in front, and messages start
// with "page" because no index is known.
std::string pageData(const Json& page) { return pageDataAt(page, Place("page")); }

std::string inflatedIssue(const Json& issue) {
    const Place top;
    if (!issue.is_object()) top.fail("expected an object");
    std::string out;
    putU32(out, uint32_t(integerOr(issue, "version", 0x00020000, 0, 0xFFFFFFFFLL, top)));
    // The three numbers must be present, while the version above falls back to 0x00020000.
    for (const char* k : {"n1", "n2", "n3"}) putU32(out, uint32_t(integer(member(issue, k, top), 0, 0xFFFFFFFFLL, top.key(k))));
    putString(out, member(issue, "date", top), top.key("date"));
    putString(out, member(issue, "name", top), top.key("name"));
    // Four words or sixteen zeros: both branches write the same number of bytes, so the page count
    // keeps its position.
    if (auto it = issue.find("reserved"); it != issue.end()) {
        const Place at = top.key("reserved");
        if (!it->is_array() || it->size() != 4) at.fail("expected four numbers");
        for (size_t i = 0; i < 4; ++i) putU32(out, uint32_t(integer((*it)[i], 0, 0xFFFFFFFFLL, at.at(i))));
    } else {
        out.append(16, '\0');
    }
    const Place pagesPlace = top.key("pages");
    const Json& pages = member(issue, "pages", top);
    if (!pages.is_array()) pagesPlace.fail("expected an array");
    // The page count is a single byte.
    if (pages.size() > 255) pagesPlace.fail("an issue has at most 255 pages");
    out.push_back(char(pages.size()));
    for (size_t i = 0; i < pages.size(); ++i) {
        const Json& page = pages[i];
        const Place at = pagesPlace.at(i);
        if (!page.is_object()) at.fail("expected an object");
        // The page is built separately because its length stands in front of it and is known only
        // afterwards.
        std::string record;
        record.push_back(char(integer(member(page, "type", at), 0, 255, at.key("type"))));
        putStringOr(record, page, "name", at);
        record += pageDataAt(page, at);
        // The length includes its own four bytes. A page without a name and with the grid "+" has
        // 1 byte of type, 2 of name count and 6 of data, so 13 is stored.
        putU32(out, uint32_t(4 + record.size()));
        out += record;
    }
    return out;
}

std::string buildIssueFile(const Json& issue) { return deflateRaw(inflatedIssue(issue)); }

wxString writeIssueFixture(const wxString& folder, const Json& issue) {
    // Building comes first because it checks that the three numbers exist and fit 32 bits before
    // they are put into the file name. The name must agree with the header, as checkIssueFile
    // compares them.
    const std::string bytes = buildIssueFile(issue);
    const wxString path = folder + "/" +
                          wxString::Format("%llu-%llu-%llu.tumi", (unsigned long long)issue.at("n1").get<uint64_t>(),
                                           (unsigned long long)issue.at("n2").get<uint64_t>(),
                                           (unsigned long long)issue.at("n3").get<uint64_t>());
    if (!tum::writeFileAtomic(path, bytes)) throw Error("cannot write " + std::string(path.utf8_str()));
    return path;
}

}  // namespace tumi
