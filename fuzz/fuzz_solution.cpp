// A solution file of arbitrary bytes beside the sample issue: parsed, each
// page that has moves built with them replayed into the page's rules-level
// state (as the solved share measures it), and one page played and saved,
// which must give a file that parses and keeps every other page's moves (a
// damaged file is kept aside first), or, when the input makes the disk
// refuse the write, leave the old file and the page unsaved and tell the
// user once. Needs no display.
#include "FuzzSupport.h"

#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/PageCommon.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/WriteQueue.h"
#include "tools/tumi/Tumi.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using fuzzsupport::check;

namespace {

wxString& issuePath() {
    static wxString path;
    return path;
}

std::vector<IssuePage>& samplePages() {
    static std::vector<IssuePage> pages;
    return pages;
}

void removeKeptFiles() {
    wxArrayString kept;
    wxDir::GetAllFiles(fuzzsupport::scratchDir() + "/data/tumar", &kept, "*.bad*", wxDIR_FILES);
    for (const wxString& f : kept) wxRemoveFile(f);
}

// The block's records come first; building a page may only open a new
// group after them (a page's selected word closes the group before it).
bool keepsBlock(const std::vector<MoveRecord>& moves, const std::vector<MoveRecord>& block) {
    if (moves.size() < block.size() || !std::equal(block.begin(), block.end(), moves.begin())) return false;
    for (size_t i = block.size(); i < moves.size(); ++i)
        if (moves[i].code != MOVE_MARKER) return false;
    return true;
}

// Whether the failed save of the solution file was told to the user and no
// save of it succeeded since (the history tells a failure once per file).
bool& failureTold() {
    static bool told = false;
    return told;
}

std::unique_ptr<tumNumber> sampleIssue() {
    auto issue = std::make_unique<tumNumber>();
    issue->path = issuePath();
    issue->pages = samplePages();
    return issue;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    std::ifstream source(TUMAR_SOURCE_DIR "/samples/sample.json");
    std::stringstream text;
    text << source.rdbuf();
    issuePath() = tumi::writeIssueFixture(fuzzsupport::scratchDir() + "/data/tumar", tumi::parseSource(text.str()));
    IssueRecord record = IssueRecord::fromFileName(wxFileName(issuePath()).GetFullName());
    tumNumber issue;
    if (!issue.readFrom(issuePath(), record, true, true) || issue.pages.empty()) fuzzsupport::fail("sample issue");
    samplePages() = issue.pages;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    const std::string original(reinterpret_cast<const char*>(data), size);
    const wxString path = solutionPathFor(issuePath());
    removeKeptFiles();
    fuzzsupport::writeFile(path, original);
    const int pageCount = int(samplePages().size());

    const SolutionFile parsed(path, pageCount);
    check(parsed.filePageCount() >= 0 && parsed.filePageCount() <= 255, "page count 0 to 255");
    check(parsed.lastPage() >= -1 && parsed.lastPage() < pageCount, "last page of the issue or none");
    if (!parsed.damaged()) {
        // What parsed whole is written back the same, but for a last page
        // the issue does not have.
        const std::string again = parsed.serialise();
        check(again.size() == original.size(), "a parsed file keeps its size");
        check(again.compare(0, size - 4, original, 0, size - 4) == 0, "a parsed file keeps its blocks");
    }

    // Every page that has moves, replayed as the solved share measures it.
    auto issue = sampleIssue();
    issue->startingPage();
    check(issue->current < issue->pages.size(), "the starting page is a page of the issue");
    for (size_t i = 0; i < issue->pages.size(); ++i) {
        if (parsed.movesOf(int(i)).empty()) continue;
        // The sample's kinds: crosswords (4, 11) and a scanword (22).
        const StateBuilder build = issue->pages[i].type == 22 ? &rules::state::scanword : &rules::state::crossword;
        std::unique_ptr<PageState> state = buildPageState(*issue, i, build);
        check(state != nullptr, "a sample page builds whatever its history");
        check(keepsBlock(state->history->moves, parsed.movesOf(int(i))), "the page's moves are its block");
        const double done = rules::completionPercent(state->grid);
        check(done >= 0 && done <= 100, "completion between 0 and 100");
    }

    // One page takes a move and is saved, through the issue's shared file;
    // the first byte's top bit makes the disk refuse the write.
    const size_t played = size ? data[0] % issue->pages.size() : 0;
    const bool writesFail = size && (data[0] & 0x80);
    fuzzsupport::setWritesFail(writesFail);
    const IssuePage& playedPage = issue->pages[played];
    std::vector<MoveRecord> inEffect;
    {
        tum::ByteReader reader(playedPage.data.data(), playedPage.data.size());
        CroFile grid;
        EntryList entries;
        check(readPageCommon(reader, playedPage.type, grid, entries), "a sample page reads");
        tumDo history(issuePath(), int(played), pageCount, playedPage.type, issue->solutionFile());
        history.grid = &grid;
        history.entries = &entries;
        history.replayAll();
        history.beginMove();
        // (The replay and the group marker already set `modified`: the
        // letter's own result tells whether it was typed.)
        bool typed = false;
        for (int x = 0; x < grid.width && !typed; ++x)
            for (int y = 0; y < grid.height && !typed; ++y)
                if (grid.isLetterCell(x, y) && !grid.isGiven(x, y)) typed = history.putGridLetter(x, y, L'ж');
        check(typed, "a letter was typed");
        if (typed) {
            // The letter undone and redone: undo keeps what it took back,
            // and only the moves in effect are saved.
            const size_t at = history.position;
            history.undo();
            check(history.canRedo(), "an undone letter can be redone");
            history.redo();
            check(history.position == at, "redo comes back to the typed letter");
        }
        fuzzsupport::takeToldCount();
        check(history.save(), "the played page is saved");
        inEffect.assign(history.moves.begin(), history.moves.begin() + std::ptrdiff_t(history.position));
        // The write's completion, as the event loop runs it.
        tum::finishWrites();
        if (writesFail) {
            check(history.modified, "a failed save leaves the page unsaved, so the next save retries");
            check(fuzzsupport::readFile(path) == original, "a failed save keeps the old file");
            // Told once until a save of the file succeeds again.
            check(fuzzsupport::takeToldCount() == (failureTold() ? 0 : 1), "a failed save is told once");
            failureTold() = true;
        } else {
            check(!history.modified, "a written save leaves the page saved");
            failureTold() = false;
        }
    }
    if (parsed.damaged()) {
        check(!issue->solutionFile()->keptDamagedAs().empty(), "a damaged file is kept aside");
        check(fuzzsupport::readFile(issue->solutionFile()->keptDamagedAs()) == original, "the kept file holds the old bytes");
    }
    if (writesFail) return 0;
    const SolutionFile written(path, pageCount);
    check(!written.damaged(), "a written file parses");
    check(written.lastPage() == int(played), "the played page is the last page");
    check(written.movesOf(int(played)) == inEffect, "the played page's moves are stored");
    for (int i = 0; i < parsed.filePageCount(); ++i)
        if (size_t(i) != played) check(written.movesOf(i) == parsed.movesOf(i), "other pages keep their moves");
    return 0;
}
