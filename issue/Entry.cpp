#include "issue/Entry.h"

void EntryList::padAnswer(Entry& e) const {
    if (!answerPadded) return;
    while (e.answer.EndsWith("+")) e.answer.RemoveLast();
    e.answer += "+";
}
