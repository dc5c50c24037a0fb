/*
 * Builds the menu bar and keeps its items in step with the shown page. The constructor fills the
 * menus once; later calls find items by command id, to enable or grey them from a bit mask and to
 * attach the reason the checks are off.
 */
#include "app/tumMenuBar.h"

#include "app/ProgramInfo.h"
#include "app/CommandIds.h"
#include "platform/UserPrompt.h"

tumMenuBar::tumMenuBar() {
    // The shortcuts are those the frame's key handler takes (by the key's
    // place, so they work in the Russian layout too); shown here as well.
    auto* file = new wxMenu;
    file->Append(ID_CHOOSE_ISSUE, L"Выбор номера…\tCtrl+O");
    file->Append(ID_CHOOSE_PAGE, L"Выбор страницы…");
    file->AppendSeparator();
    file->Append(ID_PRINT, L"Печать…\tCtrl+P");
    file->AppendSeparator();
    file->Append(wxID_EXIT, L"Выход\tCtrl+Q");
    // The bar owns the menu from here on and deletes it with itself.
    Append(file, L"&Файл");

    auto* edit = new wxMenu;
    edit->Append(ID_UNDO, L"Отменить\tCtrl+Z");
    edit->Append(ID_REDO, L"Повторить\tCtrl+Y");
    edit->AppendSeparator();
    edit->Append(ID_CHECK_WORD, L"Проверить слово\tCtrl+E");
    edit->Append(ID_CHECK_PAGE, L"Проверить страницу\tCtrl+Shift+E");
    edit->Append(ID_REVEAL_LETTER, L"Открыть букву\tCtrl+H");
    edit->Append(ID_REVEAL_WORD, L"Открыть слово\tCtrl+Shift+H");
    edit->AppendSeparator();
    edit->Append(ID_DELETE_SOLUTION, L"Удалить решение страницы");
    Append(edit, L"&Правка");

    auto* page = new wxMenu;
    page->Append(ID_NEXT_PAGE, L"Следующая\tCtrl+PgDn");
    page->Append(ID_PREVIOUS_PAGE, L"Предыдущая\tCtrl+PgUp");
    page->AppendSeparator();
    page->Append(ID_FONTS, L"Шрифты…");
    Append(page, L"&Страница");

    auto* help = new wxMenu;
    help->Append(ID_RULES, L"Правила\tF1");
    help->Append(ID_HELP, L"Справка");
    help->AppendSeparator();
    help->Append(wxID_ABOUT, L"О программе");
    // The mnemonic is the fourth letter, since С already opens the page menu.
    Append(help, L"Спр&авка");
}

// With bits 9 (1 + 8), page choice, stepping, rules and printing are on; undo, redo, deletion and
// checks are grey.
void tumMenuBar::enableFor(unsigned bits) {
    Enable(ID_CHOOSE_PAGE, bits & 1);
    Enable(ID_UNDO, bits & 2);
    Enable(ID_REDO, bits & 4);
    // Shares the undo bit, so deletion is offered only while a move can be undone.
    Enable(ID_DELETE_SOLUTION, bits & 2);
    Enable(ID_PRINT, bits & 8);
    Enable(ID_RULES, bits & 1);
    Enable(ID_NEXT_PAGE, bits & 1);
    Enable(ID_PREVIOUS_PAGE, bits & 1);
    // Every id listed needs an item appended in the constructor, because wxMenuBar asserts on an
    // unknown id.
    for (int id : kCheckCommands) Enable(id, bits & 16);
}

void tumMenuBar::explainChecks(const wxString& reason) {
    for (int id : kCheckCommands) SetHelpString(id, reason);
}

void showAboutBox() {
    tum::prompt().tell(programinfo::aboutText(), L"О программе", tum::PromptIcon::Info);
}
