// The page factory: builds the page object of an issue's page from its type
// code and data. Each kind registers everything about it once, at start-up
// (puzzles' registerAllPageTypes()): its loader and the builder of its
// rules-level state; a code without a registration yields no page.
#pragma once

#include "engine/PageTraits.h"
#include "engine/rules/PageState.h"

#include <wx/bitmap.h>

#include <cstddef>
#include <memory>
#include <vector>

class tumDo;
class tumNet;
class tumNumber;
class wxDC;
class wxString;
class wxWindow;
namespace tum {
class ByteReader;
}

// A loader constructs its page with the kind's traits (the page's base reads
// the common part of the data), reads its own data from the same reader and
// returns the page, or null to refuse it. It never deletes the history.
// A page whose reader failed (data past the end, or the loader called
// fail() on finding the data inconsistent) is refused by the factory.
using PageLoader = tumNet* (*)(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas,
                               const PageTraits& traits);
// The same with one more argument, fixed at registration.
using PageLoaderWithArg = tumNet* (*)(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas,
                                      const PageTraits& traits, int arg);

// One registration carries everything the engine knows of a kind: its
// loader, its traits (what every page of the kind does) and its
// `stateBuilder`, which, when the kind has one, builds the page as its rules
// see it (engine/rules/PageState.h), so that walks over the pages (the
// solved share, the thumbnails) need not build the whole page; null: they
// build it whole.
void registerPageType(int code, PageLoader loader, const PageTraits& traits, StateBuilder stateBuilder);
void registerPageType(int code, PageLoaderWithArg loader, int arg, const PageTraits& traits,
                      StateBuilder stateBuilder);
// Forgets every registration (tests).
void clearPageTypes();
// Whether a loader is registered for the type code.
bool isPageTypeKnown(int code);
// What the user is told about a page of a type without a loader (a kind of
// puzzle newer than this program), the page named as the caller names it
// ("Страница «Кроссворд»"), and about an issue without any page.
wxString unknownPageTypeText(const wxString& page);
wxString issueWithoutPagesText();
// The registered type codes, in order.
std::vector<int> registeredPageTypes();
// The traits registered for the type code; null for none.
const PageTraits* traitsOf(int code);
// The state builder registered for the type code; null for none.
StateBuilder stateBuilderOf(int code);
// The state of the issue's page `pageIndex` built by its kind's builder;
// null when the kind has none or the page refuses it.
std::unique_ptr<PageState> buildPageState(tumNumber& issue, size_t pageIndex);

// Builds the page of the issue's current page; null for an unknown type or
// a page that fails to build (nothing else changes then). Without a canvas
// the page's history is read-only, the page never draws and never talks to
// the user. Messages raised while the page is built are shown once it is
// complete (without a canvas they are dropped).
tumNet* createPage(wxWindow* canvas, tumNumber& issue);
// The same for the issue's page `pageIndex` (issue.current is left alone).
tumNet* createPage(wxWindow* canvas, tumNumber& issue, size_t pageIndex);

// One thumbnail per page for the page chooser, `width` x `height` (twice as
// wide for grids of more than 40 columns). A page that cannot be built gets
// a thumbnail with its name only. Writes no file. Each thumbnail is kept and
// drawn again only when its page's moves changed (or the issue was read
// again, or the size or the font changed); a page drawn anew also gives the
// issue its solved share (tumNumber::rememberPageShare). `shownPage`, the
// page of issue.current on the canvas, is drawn from itself.
std::vector<wxBitmap> buildThumbnails(tumNumber& issue, int width, int height, tumNet* shownPage = nullptr);
// Thumbnails drawn so far (tests: what is kept is not drawn again).
size_t thumbnailsDrawn();
// Drops the kept thumbnails (the page style changed).
void forgetThumbnails();
// A page name as a thumbnail shows it in lines of at most `width` pixels,
// broken at spaces: the whole name in up to two lines of the caption font,
// else in up to three of a smaller one; only a name too long for both ends
// its last line in "...". Leaves the DC's font at the one chosen. Only the
// first (lines x (`width` + 1)) characters are ever measured for each font.
struct ThumbnailCaption {
    std::vector<wxString> lines;
    int points = 0;      // the font size chosen
    int lineHeight = 0;  // pixels from one line to the next
};
ThumbnailCaption thumbnailCaption(wxDC& dc, const wxString& name, int width);
// Characters measured by thumbnailCaption so far (tests: the cost stays
// linear in what can be shown, whatever the name's length).
size_t thumbnailCaptionCharsMeasured();

// Saves the history of the issue's page that is shown on a canvas, so that
// walks over the pages see its latest moves.
void saveShownPageOf(tumNumber& issue);
