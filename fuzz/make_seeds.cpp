// Writes the seed corpus of every fuzz target from the sample issue and the
// demo site's news page: fuzz_make_seeds SAMPLE.json NEWS.html OUTDIR
// [MORE.json...] makes OUTDIR/<target>/<seed> files; the pages of further
// sample issues become page seeds too. Built and run with the fuzz targets, so the
// seeds follow the formats as they change.
#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/PageCommon.h"
#include "issue/RawDeflate.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "platform/ByteReader.h"
#include "platform/Folders.h"
#include "platform/HandOver.h"
#include "tools/tumi/Tumi.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The stream is tested after the read, so a failed open and a failed read both end the run with
// status 1. An empty file passes and gives an empty text.
std::string readText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return text.str();
}

class Seeds {
public:
    explicit Seeds(std::string root) : root_(std::move(root)) {}
    // The target becomes a folder under the root, made with its parents when absent. A seed of the
    // same name is overwritten, so names must differ within one target.
    void put(const std::string& target, const std::string& name, const std::string& bytes) {
        const std::string folder = root_ + "/" + target;
        wxFileName::Mkdir(wxString::FromUTF8(folder), 0755, wxPATH_MKDIR_FULL);
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
            std::exit(1);
        }
    }

private:
    std::string root_;
};

// Low byte first, and only the low 16 bits are kept: 300 (0x012C) is written as 2C 01.
void putU16(std::string& out, unsigned v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

// Four bytes, lowest first. The cast to unsigned makes the shifts of a negative value give its
// two's complement bytes, so -1 becomes four FF bytes.
void putWord(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
}

// Five bytes a record, in the order code, b1 to b4. The braces build a string of exactly five
// characters, so zero bytes are kept.
std::string recordBytes(const std::vector<MoveRecord>& moves) {
    std::string out;
    for (const MoveRecord& m : moves) out += std::string{char(m.code), char(m.b1), char(m.b2), char(m.b3), char(m.b4)};
    return out;
}

// Moves a user could make on a page: a word selected and letters typed into
// the first letter cells, then an entry mark toggled.
std::vector<MoveRecord> playedMoves(const std::string& pageData, int type) {
    tum::ByteReader reader(pageData.data(), pageData.size());
    CroFile grid;
    EntryList entries;
    // A page whose common part cannot be read has no moves; its seeds are still written, with a
    // move count of 0.
    if (!readPageCommon(reader, type, grid, entries)) return {};
    tumDo history("/nonexistent/1-1-1.tumi", 0, 1, type, nullptr, true);
    history.grid = &grid;
    history.entries = &entries;
    // Each action below is preceded by its own beginMove, so the selection, each letter and the
    // mark stand in separate groups of the history.
    history.beginMove();
    history.selectEntry(0);
    int typed = 0;
    // Cells are tried column by column, from the top of each. Only cells still "+" are used, so
    // letters that came with the puzzle are passed over, and typing stops after six.
    for (int x = 0; x < grid.width && typed < 6; ++x)
        for (int y = 0; y < grid.height && typed < 6; ++y)
            if (grid.cell(x, y) == '+') {
                // The letters follow the alphabet from the first one: typed is 0 to 5, which gives
                // six different letters.
                history.beginMove();
                history.putGridLetter(x, y, wchar_t(L'а' + typed++));
            }
    history.beginMove();
    history.toggleEntryMark(0);
    return history.moves;
}

// The seeds of one sample issue are named after it ("sample" for the
// first, the issue's numbers for further ones), so that several samples
// seed one corpus side by side.
void issueSeeds(Seeds& seeds, const tumi::Json& sample, const std::string& stem = "sample") {
    const std::string stored = tumi::buildIssueFile(sample);
    const std::string inflated = tumi::inflatedIssue(sample);
    // The leading byte tells the two forms apart: 0 before the stored file, 1 before the inflated
    // contents. It is built by count because a "\0" literal would convert to an empty string.
    seeds.put("issue_file", stem + "-stored", std::string(1, '\0') + stored);
    seeds.put("issue_file", stem + "-inflated", std::string(1, '\1') + inflated);
    // The seeds below have fixed names without the stem, so a further sample would overwrite those
    // of the first.
    if (stem != "sample") return;
    tumi::Json headOnly = sample;
    headOnly["pages"] = tumi::Json::array();
    seeds.put("issue_file", "no-pages", std::string(1, '\1') + tumi::inflatedIssue(headOnly));

    // The download: the list's reference, then the answer.
    seeds.put("site_download", "sample", "/arh/samples/1-1-1.tumi\n" + stored);
    // The reference line stays whole and only the answer is cut: of 1000 stored bytes the first
    // 500 are kept.
    seeds.put("site_download", "damaged", "/arh/samples/1-1-1.tumi\n" + stored.substr(0, stored.size() / 2));
}

void pageSeeds(Seeds& seeds, const tumi::Json& sample, const std::string& stem = "sample") {
    int n = 0;
    for (const tumi::Json& page : sample["pages"]) {
        const int type = page["type"].get<int>();
        const std::string data = tumi::pageData(page);
        const std::vector<MoveRecord> moves = playedMoves(data, type);
        // Each page gives two seeds, one with its played moves and no canvas, one with a canvas
        // and no moves. The layout is type, canvas flag, data length, data, move count, records,
        // operations. With 300 data bytes and 8 moves the part before the operations is 1 + 1 + 2
        // + 300 + 2 + 40 = 346 bytes.
        for (int canvas = 0; canvas < 2; ++canvas) {
            std::string seed;
            seed.push_back(char(type));
            seed.push_back(char(canvas));
            putU16(seed, unsigned(data.size()));
            seed += data;
            putU16(seed, canvas ? 0u : unsigned(moves.size()));
            if (!canvas) seed += recordBytes(moves);
            // Paint, press a cell, type, move, step, undo, redo, tab.
            const unsigned char ops[] = {7, 120, 120, 8, 20, 20, 0, 3, 0, 1, 2, 1, 4, 1, 0,
                                         5, 0, 0, 6, 0, 0, 3, 1, 0, 0, 5, 0, 7, 120, 120};
            // The length is passed because the operations contain zero bytes, at which a plain C
            // string would end.
            seed.append(reinterpret_cast<const char*>(ops), sizeof ops);
            seeds.put("page", stem + "-" + std::to_string(n) + (canvas ? "-canvas" : "-history"), seed);
        }
        // With a canvas: paint, press and drag over the page, the ticks of
        // an animation, Enter, undo and redo.
        std::string drag;
        drag.push_back(char(type));
        drag.push_back(1);
        putU16(drag, unsigned(data.size()));
        drag += data;
        // The move count is written even when it is 0; without it the first two operation bytes
        // would stand in its place.
        putU16(drag, 0);
        const unsigned char ops[] = {7, 120, 120, 8, 60, 40, 9, 90, 40, 8, 64, 12, 9, 30, 12, 8, 70, 12, 11, 0, 0,
                                     11, 0, 0, 11, 0, 0, 11, 0, 0, 11, 0, 0, 3, 0, 0, 5, 0, 0, 6, 0, 0, 7, 120, 120};
        drag.append(reinterpret_cast<const char*>(ops), sizeof ops);
        seeds.put("page", stem + "-" + std::to_string(n) + "-drag", drag);
        ++n;
    }
}

// The head of a page input (fuzz/PageInput.h): type, flags, the data (a u32
// length when it does not fit a u16) and no records.
std::string pageInputHead(int type, int flags, const std::string& data) {
    std::string seed;
    seed.push_back(char(type));
    const bool big = data.size() > 0xFFFF;
    seed.push_back(char(flags | (big ? 4 : 0)));
    if (big) putWord(seed, int32_t(data.size()));
    else putU16(seed, unsigned(data.size()));
    seed += data;
    putU16(seed, 0);
    return seed;
}

// The print target's sizes: sheet, dpi step, window, thumbnail, what.
std::string printSizes(unsigned sheetW, unsigned sheetH, int dpiStep, unsigned winW, unsigned winH, int thumbW,
                       int thumbH, int what) {
    std::string out;
    putU16(out, sheetW);
    putU16(out, sheetH);
    out.push_back(char(dpiStep));
    putU16(out, winW);
    putU16(out, winH);
    out.push_back(char(thumbW));
    out.push_back(char(thumbH));
    out.push_back(char(what));
    return out;
}

// What the targets that build a page start from, beside the page seeds:
// the rules-level and agreement targets take the page seeds as they are,
// the print target each page with sheet, window and thumbnail sizes.
void pageTargetSeeds(Seeds& seeds, const tumi::Json& sample, const std::string& stem = "sample") {
    int n = 0;
    for (const tumi::Json& page : sample["pages"]) {
        const int type = page["type"].get<int>();
        const std::string data = tumi::pageData(page);
        const std::vector<MoveRecord> moves = playedMoves(data, type);
        std::string played;
        played.push_back(char(type));
        played.push_back(0);
        putU16(played, unsigned(data.size()));
        played += data;
        putU16(played, unsigned(moves.size()));
        played += recordBytes(moves);
        // Letters typed and cleared, undo, redo, a selection.
        const unsigned char ops[] = {0, 1, 1, 0, 2, 1, 1, 0, 0, 3, 0, 0, 4, 0, 0, 6, 1, 1, 2, 0, 0, 7, 0, 3};
        const std::string head = pageInputHead(type, 0, data);
        for (const char* target : {"page_state", "share_agrees"}) {
            seeds.put(target, stem + "-" + std::to_string(n) + "-played", played);
            seeds.put(target, stem + "-" + std::to_string(n) + "-play",
                      head + std::string(reinterpret_cast<const char*>(ops), sizeof ops));
        }
        // A4 at 150 dpi with the PDF, a small sheet at 72 dpi printed twice.
        seeds.put("page_print", stem + "-" + std::to_string(n) + "-a4",
                  head + printSizes(1240 - 16, 1754 - 16, 150 - 24, 1280 - 1, 1024 - 1, 200 - 1, 150 - 1, 0x31));
        seeds.put("page_print", stem + "-" + std::to_string(n) + "-label",
                  played + printSizes(300, 200, 72 - 24, 320 - 1, 1, 40, 20, 2));
        ++n;
    }
}

// Pages as big as the format allows: 127 x 127 cells, a scanword of 4,064
// clues and a crossword of 254 words of 127 letters, built by the tumi
// builder, for the page targets run with a large -max_len.
void bigPageSeeds(Seeds& seeds) {
    const int side = 127;
    tumi::Json scanRows = tumi::Json::array(), scanClues = tumi::Json::array();
    for (int y = 0; y < side; ++y) {
        std::string row;
        for (int x = 0; x < side; ++x) row += x % 4 == 0 ? " " : "+";
        scanRows.push_back(row);
        for (int x = 0; x + 1 < side; x += 4)
            scanClues.push_back({{"x", x + 1}, {"y", y}, {"dir", 18}, {"fixed", 0}, {"answer", ""},
                                 {"text", "Слово"}});
    }
    tumi::Json scanword = {{"type", 22}, {"name", "Большой"}, {"grid", scanRows}, {"entries", scanClues},
                           {"own", tumi::Json::array({tumi::Json{{"str", ""}}})}};
    tumi::Json crossRows = tumi::Json::array(), words = tumi::Json::array();
    std::string letters;
    for (int i = 0; i < side; ++i) letters += "а";
    for (int y = 0; y < side; ++y) crossRows.push_back(std::string(size_t(side), '+'));
    for (int i = 0; i < side; ++i) {
        words.push_back({{"x", 0}, {"y", i}, {"dir", 1}, {"fixed", 0}, {"answer", letters}, {"text", "Слово"}});
        words.push_back({{"x", i}, {"y", 0}, {"dir", 0}, {"fixed", 0}, {"answer", letters}, {"text", "Слово"}});
    }
    tumi::Json crossword = {{"type", 4}, {"name", "Большой"}, {"grid", crossRows}, {"entries", words}};
    const unsigned char ops[] = {7, 120, 120, 8, 20, 20, 0, 3, 0, 5, 0, 0, 6, 0, 0, 7, 120, 120};
    const std::string moves(reinterpret_cast<const char*>(ops), sizeof ops);
    for (const auto& [name, page] : {std::make_pair("big-scanword", scanword), std::make_pair("big-crossword", crossword)}) {
        const int type = page["type"].get<int>();
        const std::string data = tumi::pageData(page);
        for (const char* target : {"page", "page_state", "share_agrees"})
            seeds.put(target, name, pageInputHead(type, 1, data) + moves);
        seeds.put("page_print", name, pageInputHead(type, 0, data) + printSizes(1240, 1754, 126, 1279, 1023, 199, 149, 0));
    }
}

void smallParserSeeds(Seeds& seeds, const tumi::Json& sample) {
    const std::string list = "5 " + std::string("решено: 5%") + "\r\n345 решено: 100%\r\n";
    seeds.put("solution_sav", "list", std::string(1, '\0') + list);
    seeds.put("solution_sav", "refused", std::string(1, '\1') + list);
    seeds.put("solution_sav", "cp1251", std::string(1, '\0') + "7 \xf0\xe5\xf8\xe5\xed\xee: 50%\n");
    seeds.put("hand_over_message", "path", tum::handOverMessage(L"/home/user/Загрузки/1-1-1.tumi"));
    seeds.put("hand_over_message", "relative", tum::handOverMessage("1-1-1.tumi"));

    // The sample under its own name, under another one, a damaged file and
    // the cache.
    const std::string inflated = tumi::inflatedIssue(sample);
    std::string folder(1, char(4));
    auto file = [&folder](int code, int form, const std::string& bytes) {
        folder.push_back(char(code));
        folder.push_back(char(form));
        putU16(folder, unsigned(bytes.size()));
        folder += bytes;
    };
    file(0, 1, inflated);
    file(5, 1, inflated);
    file(1, 0, "damaged");
    file(255, 0, "1-1-1.tumi|Пробный номер|15.12.26\r\n2-1-1.tumi|Другой|01.01.27\r\n");
    seeds.put("data_folder_scan", "sample", folder);
}

// Builds a solution file by hand: the page count, then for each page its move count and records,
// then the last page. Counts and page number are four-byte words, so a page with 8 moves takes 4 +
// 40 = 44 bytes.
void solutionSeeds(Seeds& seeds, const tumi::Json& sample, const std::string& stem = "sample") {
    std::string file;
    const tumi::Json& pages = sample["pages"];
    putWord(file, int32_t(pages.size()));
    for (const tumi::Json& page : pages) {
        const std::vector<MoveRecord> moves = playedMoves(tumi::pageData(page), page["type"].get<int>());
        putWord(file, int32_t(moves.size()));
        file += recordBytes(moves);
    }
    // The last page is counted from 0, so 1 names the second page.
    putWord(file, 1);
    seeds.put("solution", stem + "-played", file);
    if (stem != "sample") return;
    // Three pages without moves and last page 2: five words, 20 bytes. The explicit length keeps
    // the zeros inside the literal.
    seeds.put("solution", "empty-pages", std::string("\3\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0", 20));
}

void siteSeeds(Seeds& seeds, const std::string& news) {
    seeds.put("site_list", "list",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<pricelist lastnews=\"15.12.2026\">\n"
              "  <section title=\"Образцы\">\n"
              "    <!-- 1-1-1.tumi -->\n"
              "    <issue n1=\"1\" n2=\"1\" n3=\"1\" date=\"15.12.26\" name=\"Пробный номер\" path=\"/arh/samples/\"/>\n"
              "    <issue n1=\"12\" n2=\"3\" n3=\"345\" date=\"01.01.24\" name=\"Номер\" path=\"/arh/\" price=\"10\"/>\n"
              "  </section>\n</pricelist>\n");
    // The windows-1251 letters are written as byte escapes, since the other literals here hold
    // UTF-8 text.
    seeds.put("site_list", "cp1251",
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?><pricelist><section title=\"\xce\xe1\">"
              "<issue n1=\"2\" n2=\"2\" n3=\"2\"/></section></pricelist>");
    seeds.put("site_account", "account",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<account>\n"
              "  <user ever=\"1:2:345\" bought=\"345::7\"/>\n</account>\n");
    seeds.put("site_account", "refused", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<account error=\"login\"/>\n");
    // The first byte is the inflating cap (in 64-byte steps).
    seeds.put("site_news", "gzip", std::string(1, '\xff') + deflateStream(news, 9, 31));
    seeds.put("site_news", "zlib", std::string(1, '\xff') + deflateStream(news, 9, 15));
    std::string cp1251 = "<html><head><meta charset=\"windows-1251\"></head><body>\xcd\xee\xe2\xee\xf1\xf2\xe8</body></html>";
    // The byte 2 gives a cap of 129 bytes, and this page of 75 bytes fits under it.
    seeds.put("site_news", "cp1251", std::string(1, '\x02') + deflateStream(cp1251, 9, 15));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: fuzz_make_seeds SAMPLE.json NEWS.html OUTDIR [SAMPLE.json...]\n");
        return 2;
    }
    wxInitializer init;
    tum::setAppNames();
    try {
        const tumi::Json sample = tumi::parseSource(readText(argv[1]));
        Seeds seeds(argv[3]);
        issueSeeds(seeds, sample);
        pageSeeds(seeds, sample);
        pageTargetSeeds(seeds, sample);
        bigPageSeeds(seeds);
        smallParserSeeds(seeds, sample);
        solutionSeeds(seeds, sample);
        siteSeeds(seeds, readText(argv[2]));
        for (int i = 4; i < argc; ++i) {
            const tumi::Json more = tumi::parseSource(readText(argv[i]));
            const std::string stem = std::to_string(more["n1"].get<int>()) + "-" + std::to_string(more["n2"].get<int>()) +
                                     "-" + std::to_string(more["n3"].get<int>());
            issueSeeds(seeds, more, stem);
            pageSeeds(seeds, more, stem);
            pageTargetSeeds(seeds, more, stem);
            solutionSeeds(seeds, more, stem);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
