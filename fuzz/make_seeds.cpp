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
    // Lives until main returns, so wxWidgets stays initialised for the folder and file name calls
    // below.
    wxInitializer init;
    tum::setAppNames();
    // A sample that does not parse ends the run with status 1; seeds written before it stay on
    // disk.
    try {
        const tumi::Json sample = tumi::parseSource(readText(argv[1]));
        Seeds seeds(argv[3]);
        issueSeeds(seeds, sample);
        pageSeeds(seeds, sample);
        solutionSeeds(seeds, sample);
        siteSeeds(seeds, readText(argv[2]));
        for (int i = 4; i < argc; ++i) {
            const tumi::Json more = tumi::parseSource(readText(argv[i]));
            // Numbers 12, 3 and 345 give the stem "12-3-345". Two samples with the same numbers
            // would write to the same seed names.
            const std::string stem = std::to_string(more["n1"].get<int>()) + "-" + std::to_string(more["n2"].get<int>()) +
                                     "-" + std::to_string(more["n3"].get<int>());
            issueSeeds(seeds, more, stem);
            pageSeeds(seeds, more, stem);
            solutionSeeds(seeds, more, stem);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
