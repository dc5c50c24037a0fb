/*
 * Builds the keyword row from a template and the numbered grid cells, then draws it or lists it
 * for partial repaint. buildMarkOrder turns the mark layer into a sorted map, which either fill
 * function joins with the template into a vector of KeywordCell. drawKeywordRow and
 * addKeywordRowPieces both take that vector and place it through keywordCellAt, so the repaint
 * areas match what is drawn. The row is a snapshot: a changed grid letter shows only once it is
 * built again.
 */
#include "puzzles/KeywordRow.h"

#include "engine/GridLayout.h"
#include "issue/CroFile.h"
#include "platform/Cp1251.h"

#include <wx/dc.h>

MarkOrder buildMarkOrder(const CroFile& grid) {
    MarkOrder order;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) order[grid.mark(x, y)] = wxPoint(x, y);
    return order;
}

wchar_t keywordLetterAt(const CroFile& grid, wxPoint cell) {
    if (!grid.inside(cell.x, cell.y)) return 0;
    const uint8_t b = grid.cell(cell.x, cell.y);
    return b >= 0x80 ? tum::cp1251::toChar(b) : wchar_t(b);
}

std::vector<KeywordCell> keywordInOrder(const wxString& pattern, const MarkOrder& order,
                                        const CroFile& grid) {
    std::vector<KeywordCell> row;
    auto p = order.begin();
    for (wxUniChar c : pattern) {
        KeywordCell cell;
        if (c == '*') {
            cell.framed = true;
            // The step comes before the read, which is what skips the smallest mark. With marks 0,
            // 1 and 2 the template "*A**" gives the letter of mark 1, an A, the letter of mark 2
            // and then "+".
            if (p != order.end()) ++p;
            cell.ch = p != order.end() ? keywordLetterAt(grid, p->second) : wchar_t('+');
        } else {
            cell.ch = wchar_t(c.GetValue());
        }
        row.push_back(cell);
    }
    return row;
}

std::vector<KeywordCell> keywordByPosition(const wxString& pattern, const MarkOrder& order,
                                           const CroFile& grid) {
    std::vector<wchar_t> chars;
    for (wxUniChar c : pattern) chars.push_back(wchar_t(c.GetValue()));
    // With marks 0, 1 and 3 and a two-character template only mark 1 lands in the row; the second
    // position keeps its template character.
    for (const auto& [k, cell] : order)
        if (k >= 1 && size_t(k) <= chars.size()) chars[size_t(k) - 1] = keywordLetterAt(grid, cell);
    std::vector<KeywordCell> row;
    for (wchar_t ch : chars) {
        KeywordCell cell;
        cell.ch = ch;
        cell.framed = ch == '+' || unsigned(ch) > 128;
        row.push_back(cell);
    }
    return row;
}

namespace {

wxPoint keywordCellAt(const GridGeometry& cells, int n, int i, KeywordPlace place) {
    if (place == KeywordPlace::Right) return cells.cellTopLeft(cells.columns + 1 + i, 0);
    // For 10 columns and 5 letters the row starts at column (10 - 5 + 1) / 2 = 3; for 5 columns
    // and 8 letters it starts at column -1.
    return cells.cellTopLeft((cells.columns - n + 1) / 2 + i, -2);
}

}  // namespace

void addKeywordRowPieces(ShownPieces& pieces, const GridGeometry& cells, const std::vector<KeywordCell>& row,
                         KeywordPlace place) {
    const int n = int(row.size());
    for (int i = 0; i < n; ++i)
        pieces.push_back({wxRect(keywordCellAt(cells, n, i, place), wxSize(cells.cellSize + 1, cells.cellSize + 1)),
                          wxString::Format("%d %d", int(row[size_t(i)].ch), int(row[size_t(i)].framed))});
}

void drawKeywordRow(wxDC& dc, const GridGeometry& cells, const GridLayout& look,
                    const std::vector<KeywordCell>& row, KeywordPlace place) {
    const int n = int(row.size());
    for (int i = 0; i < n; ++i) {
        const wxPoint cell = keywordCellAt(cells, n, i, place);
        if (row[size_t(i)].framed && look.cellPicture(CellStyle::Marked).IsOk()) dc.DrawBitmap(look.cellPicture(CellStyle::Marked), cell);
        const wchar_t ch = row[size_t(i)].ch;
        look.drawLetter(dc, cell.x, cell.y, cells.cellSize + 1, CellStyle::Marked, ch, 0);  // 0 shows the number 0
    }
}
