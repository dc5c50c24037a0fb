// A small page type for the engine tests (not registered in the program):
// it keeps the base behaviour, lets each test set the switches, and
// records what the engine asks of it. With `dragCells` set it is a dragging
// type: a left press on a letter cell picks the cell up and a release on
// another letter cell drops it there.
#pragma once

#include "engine/tumDragNet.h"
#include "engine/tumNet.h"
#include "tools/tumi/Tumi.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class tumNumber;
class wxFrame;
class wxWindow;

class TestPage : public tumNet, public tumDragNet {
public:
    static constexpr int kType = 99;
    // Applied by the loader after the common part was read.
    static std::function<void(TestPage&)> setUp;
    // Pages loaded so far (what a walk over the pages builds).
    static size_t built;
    // Registers the loader under kType (and nothing else).
    static void registerType();
    static tumNet* load(tumDo* history, tum::ByteReader& data, wxWindow* canvas, const PageTraits& traits);

    TestPage(tumDo* history, tum::ByteReader& data, wxWindow* canvas, const PageTraits& traits)
        : tumNet(history, data, canvas, traits) {}
    // The traits each test gives this kind (a real kind's are fixed).
    PageTraits& switches() { return traitsForTests(); }

    // Fails: the crossword renderer's first pictures, then an exception.
    enum class Print { Crossword, GridAndLines, WordList, WordColumns, Fails };
    Print print = Print::Crossword;
    int ownByte = -1;  // the one byte of the type's own data
    std::set<int> hidden;  // entries not shown in the panel

    int synced = 0, layoutChanges = 0, drawn = 0, entered = 0, tabbed = 0;
    std::vector<int> selected;                 // onEntrySelected
    std::vector<wxPoint> cellClicks;           // onCellClick
    std::vector<int> tabClicks, stripClicks;   // onTabsClick, onStripClick
    std::vector<wxPoint> otherClicks;          // onOtherClick
    std::vector<int> printedNumbers;           // printEntry
    std::vector<wxString> printedTexts;
    std::vector<size_t> picturesAtEntry;       // printPictures.size() at each printEntry
    int ticks = 0;                             // onTick
    bool dragCells = false;
    std::vector<std::pair<int, int>> drops;    // dropPiece: from, to (cell x + y * columns)
    std::vector<wxPoint> mouseUps;             // onMouseUp

    void syncFromHistory() override { ++synced; }
    bool isEntryShown(int i) override { return hidden.count(i) == 0; }
    void onCellClick(int col, int row, bool right) override {
        cellClicks.push_back({col, row});
        if (dragCells && !right && grid->isLetterCell(col, row)) {
            beginDrag(lastMouse.x, lastMouse.y);
            return;
        }
        if (!right) setCursor(false, col, row);
    }
    void onTick() override { ++ticks; }
    bool animating() const override { return ticks < animateTicks; }
    int animateTicks = 0;  // ticks wanted: an animation of that many steps
    void onMouseMove(int x, int y) override {
        if (followDrag(x, y))
            refresh();
        else
            tumNet::onMouseMove(x, y);
    }
    void onMouseUp(int x, int y) override {
        mouseUps.push_back({x, y});
        if (endDrag(x, y)) refresh();
    }
    wxRect dragArea() override { return layout.geometry().frame(); }
    int pieceAt(int x, int y) override {
        const wxPoint cell = layout.cellAt(x, y);
        return grid->isLetterCell(cell.x, cell.y) ? cell.x + cell.y * grid->width : -1;
    }
    wxPoint piecePosition(int piece, bool relative) override {
        const wxPoint p = layout.cellPixel(piece % grid->width, piece / grid->width);
        return relative ? p - dragArea().GetTopLeft() : p;
    }
    void dropPiece() override { drops.emplace_back(dragFrom, dragTo); }
    void drawDrag(wxDC&) override {}
    void drawPage(wxDC&) override {
        ++drawn;
        if (whileDrawing) whileDrawing();
    }
    std::function<void()> whileDrawing;  // called each time the page draws
    void onEntrySelected(int i) override { selected.push_back(i); }
    void onLayoutChanged() override { ++layoutChanges; }
    void onEnter() override { ++entered; }
    void onTab() override { ++tabbed; }
    void onTabsClick(int x) override { tabClicks.push_back(x); }
    void onStripClick(int index, bool right) override {
        stripClicks.push_back(index);
        tumNet::onStripClick(index, right);
    }
    void onOtherClick(int x, int y, bool) override { otherClicks.push_back({x, y}); }
    void printEntry(Entry& e, int number) override {
        printedNumbers.push_back(number);
        printedTexts.push_back(e.text);
        picturesAtEntry.push_back(printPictures.size());
    }
    void drawForPrint(int width, int height, int) override;
    // A print cell size of its own (0: the shared one), as types whose
    // cells keep their size on paper have.
    int fixedPrintCell = 0;
    int printCellSize(int width, int height, int dpi) override {
        return fixedPrintCell > 0 ? fixedPrintCell : tumNet::printCellSize(width, height, dpi);
    }
};

// A test page's description for the tumi builder: `rows` top to bottom.
tumi::Json testPageJson(const std::vector<std::string>& rows, const tumi::Json& entries = tumi::Json::array());

// An issue of test pages, kept in memory with its solution file in the
// temporary home; pages are built through the real factory.
class TestIssue {
public:
    explicit TestIssue(const std::vector<tumi::Json>& pages);
    ~TestIssue();
    TestIssue(const TestIssue&) = delete;
    TestIssue& operator=(const TestIssue&) = delete;
    // The issue (owned until released, e.g. to a canvas).
    tumNumber& issue() { return *issue_; }
    tumNumber* release() { return issue_.release(); }
    // Builds the current page; the test page setUp applies.
    std::unique_ptr<TestPage> build(wxWindow* canvas = nullptr);
    const wxString& solutionPath() const { return solutionPath_; }

private:
    std::unique_ptr<tumNumber> issue_;
    wxString solutionPath_;
};

// A frame with a child window of the given client size, standing in for
// the canvas of pages that draw.
class TestCanvas {
public:
    explicit TestCanvas(int width = 800, int height = 600);
    ~TestCanvas();
    wxWindow* window() const { return window_; }

private:
    wxFrame* frame_;
    wxWindow* window_;
};

// Paints a page into a fresh memory bitmap of the given size.
wxBitmap paintPage(tumNet& page, int width, int height);

// A page of test `rows` built through the real factory on a fresh 800x600
// canvas and painted once; `setUp` applies while it is built. `issue` and
// `canvas` receive what the page needs and must outlive it.
std::unique_ptr<TestPage> buildPaintedPage(std::unique_ptr<TestIssue>& issue, std::unique_ptr<TestCanvas>& canvas,
                                           std::function<void(TestPage&)> setUp,
                                           const std::vector<std::string>& rows,
                                           const tumi::Json& entries = tumi::Json::array());
// True when two bitmaps have the same size and pixels.
bool samePixels(const wxBitmap& a, const wxBitmap& b);
