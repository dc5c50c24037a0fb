#include "issue/Entry.h"

void padAnswer(wxString& answer) {
    while (answer.EndsWith("+")) answer.RemoveLast();
    answer += "+";
}

void EntryList::padAnswer(Entry& e) const {
    if (answerPadded) ::padAnswer(e.answer);
}
