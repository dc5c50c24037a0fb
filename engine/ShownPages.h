// The pages that are on a canvas now. Walks over an issue's pages (thumbnails,
// solved share) build each page again from the solution file, so the work
// of a shown page is saved first.
#pragma once

#include <wx/string.h>

class tumNetBase;

namespace ShownPages {

void add(tumNetBase* page);
void remove(tumNetBase* page);
// Saves the history of every shown page whose solution file is this one.
void saveAll(const wxString& solutionPath);

}  // namespace ShownPages
