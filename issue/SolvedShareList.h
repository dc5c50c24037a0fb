// The solved-share list "solution.sav" in the data folder: one line per
// issue, its three numbers ("5-2-7"), a blank and a text such as
// "решено: 50%". The issue chooser shows the text beside the issue. Lines of
// older versions name the issue by its third number alone ("7 решено: 50%");
// they are read and kept, and each is taken as the line of the one issue
// present with that number (see adoptOlderSolvedShares).
#pragma once

#include <wx/string.h>

#include <map>
#include <tuple>
#include <vector>

struct IssueRecord;

// The key of a line: an issue's three numbers, or for an older line its
// third number alone (`n1` and `n2` 0).
struct SolvedShareKey {
    unsigned long n1 = 0, n2 = 0, n3 = 0;
    bool thirdOnly = false;

    SolvedShareKey(unsigned long first, unsigned long second, unsigned long third)
        : n1(first), n2(second), n3(third) {}
    // An older line's key.
    static SolvedShareKey olderLine(unsigned long third) {
        SolvedShareKey key(0, 0, third);
        key.thirdOnly = true;
        return key;
    }
    // The key of an issue record, and of the issue file at a path (named by
    // its numbers, "n1-n2-n3.tumi").
    static SolvedShareKey of(const IssueRecord& record);
    static SolvedShareKey ofIssueFile(const wxString& path);

    // Older lines first, then by the numbers.
    bool operator<(const SolvedShareKey& o) const {
        return std::make_tuple(!thirdOnly, n1, n2, n3) < std::make_tuple(!o.thirdOnly, o.n1, o.n2, o.n3);
    }
    bool operator==(const SolvedShareKey& o) const {
        return thirdOnly == o.thirdOnly && n1 == o.n1 && n2 == o.n2 && n3 == o.n3;
    }
};

// An issue's text in the list: "решено: 60%", and when some of its pages
// are solved correctly "решено: 60% · решено верно: 2 из 5", or when all
// of them are "решено: 100% · решено верно".
wxString solvedShareText(double percent, size_t solvedCorrectly, size_t pages);

// The list, read from the data folder on first use (and again when the data
// folder changed since).
std::map<SolvedShareKey, wxString>& solvedShareList();
// Forgets the list read, so that its next use reads the file again (the
// list's file was replaced from outside: tests and the fuzzer).
void forgetSolvedShareList();
// Writes the list back whole, older lines first, then in ascending order of
// the numbers, through the write queue (platform/WriteQueue.h; a failed
// write keeps the old file).
bool writeSolvedShareList();
// Takes each older line as the line of the one issue of `present` whose
// issue number (IssueRecord::issueNumber) is the line's number (a line the
// issue has of its own is newer and stays); an older line of a number that
// no issue or several issues present have stays as it is. Changes the list
// in memory only: the next write writes the adopted lines in the new form.
void adoptOlderSolvedShares(const std::vector<IssueRecord>& present);
