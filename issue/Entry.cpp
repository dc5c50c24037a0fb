#include "issue/Entry.h"

void padAnswer(wxString& answer) {
    // One cut and one append: a long run of "+" costs its length once.
    const size_t last = answer.find_last_not_of(wxUniChar('+'));
    answer.erase(last == wxString::npos ? 0 : last + 1);
    answer += wxUniChar('+');
}

void EntryList::padAnswer(Entry& e) const {
    if (answerPadded) ::padAnswer(e.answer);
}
