// Issue records made from the site's issue list.
#include "issue/IssueRecord.h"

#include <wx/xml/xml.h>

// Reading never fails: each attribute the element lacks just leaves a default behind.
IssueRecord IssueRecord::fromSiteElement(const wxXmlNode& element) {
    IssueRecord r;
    // The field's own initial value is the fallback, so an element without "ext" keeps it.
    r.ext = element.GetAttribute("ext", r.ext);
    r.date = element.GetAttribute("date");
    r.n1 = element.GetAttribute("n1");
    r.n2 = element.GetAttribute("n2");
    r.n3 = element.GetAttribute("n3");
    r.path = element.GetAttribute("path");
    r.section = element.GetAttribute("section");
    r.name = element.GetAttribute("name");
    // An absent and an empty name both end up as the section.
    if (r.name.empty()) r.name = r.section;
    r.fromFile = false;
    return r;
}
