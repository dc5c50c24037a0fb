// The histories of the pages that are on a canvas now. Walks over an issue's
// pages (thumbnails, solved share) build each page again from the solution
// file, so the work of a shown page is saved first.
#pragma once

#include <wx/string.h>

class tumDo;

namespace ShownPages {

void add(tumDo* history);
void remove(tumDo* history);
// Saves every shown history whose solution file is this one.
void saveAll(const wxString& solutionPath);

}  // namespace ShownPages
