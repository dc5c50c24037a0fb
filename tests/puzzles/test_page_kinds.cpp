// Every kind is registered once with everything about it: a kind without a
// rules-level state builder is built as a whole page by every walk over the
// pages (slower), so each such kind is listed here with the reason.
#include "engine/PageFactory.h"
#include "puzzles/PageTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The kinds built as whole pages, and why their state is not built by the
// rules: what their loader does to the grid and entries lives in the page
// class (or needs it) and has not been made a rules function.
const std::map<int, std::string> kWholePageKinds = {
    {0, "words by rows and columns: the loader empties the grid and places the given words through the page's "
        "line lists (AKNet::build, rebuild)"},
    {1, "hidden black cells: the loader counts the solution's black cells by line and empties them (ASNet::build)"},
    {2, "the vowels given: the loader hides the consonants and keeps each row's list (BSNet::hideConsonants)"},
    {3, "codeword: the loader reads each cell's code and keeps only the fixed entries' letters "
        "(BWNet::readCodes)"},
    {5, "fill-in of 6 to 8 letters with given words: the page's settings decide which words are given at load "
        "(O5Net::setUp, applyPlaced)"},
    {6, "neighbour letters: the loader turns the clue cells into shuffled neighbour clues (SMNet::buildClues)"},
    {7, "tetrominoes: the loader reads the pieces and replaces the entries with them (TENet::setUp)"},
    {8, "anagram crossword: the loader places the clues' letters and rebuilds the grid through the page "
        "(ANNet::load, rebuildGrid)"},
    {9, "fill-in by length: the page's settings decide which words are given at load (O5Net::setUp, applyPlaced)"},
    {10, "black cells by line: the loader keeps the fixed entries only and lays the panel out (MBNet::load)"},
    {12, "phrases with missing letters: the shown letters are the page's overlay of movable words "
         "(DNNet::letterGrid), not the grid alone"},
    {13, "words by crossings: the loader reads the crossings out of the clue texts and places the given words "
         "through the page (PENet::build, rebuild)"},
    {15, "three-word letter codes: the page's own reading of its entries has not been made a rules function "
         "(K3Net)"},
    {17, "two words from one set of pieces: the loader splits the pairs into pieces of the tray (VMNet::setUp)"},
    {18, "letters between crossings: the loader makes every letter a movable one (PPNet::load)"},
    {19, "two words from one set of pieces (second form): as 17, through the same tray (CHNet, VMNet::setUp)"},
    {20, "half-letter pairs: the loader derives the words and their slots in the page (VCNet::setUp)"},
    {21, "word snakes: the loader lays the squares and the tray out in the page (ZSNet::setUp)"},
};

TEST(PageKinds, EveryRegisteredKindHasAStateBuilderOrAReasonWhyNot) {
    // The program's registrations alone (other tests add kinds of their own).
    clearPageTypes();
    registerAllPageTypes();
    const std::vector<int> codes = registeredPageTypes();
    EXPECT_EQ(codes.size(), 24u) << "every kind of the newspaper";
    for (int code : codes) {
        SCOPED_TRACE(code);
        const auto reason = kWholePageKinds.find(code);
        if (stateBuilderOf(code)) {
            EXPECT_EQ(reason, kWholePageKinds.end()) << "has a state builder: take it off the list";
        } else {
            ASSERT_NE(reason, kWholePageKinds.end()) << "no state builder and no reason why not";
            EXPECT_FALSE(reason->second.empty());
        }
    }
    for (const auto& [code, reason] : kWholePageKinds)
        EXPECT_TRUE(isPageTypeKnown(code)) << code << " is listed but not registered";
    EXPECT_FALSE(stateBuilderOf(99)) << "an unknown code has none";
}

}  // namespace
