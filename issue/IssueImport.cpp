// Importing an issue file from elsewhere into the data folder, and deleting
// issue files.
#include "issue/IssueRecord.h"

#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ReadOnly.h"
#include "platform/UserPrompt.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>

namespace {

// The leading decimal number of a text (0 when there is none).
long leadingNumber(const wxString& text) {
    std::string s(text.utf8_str());
    return std::strtol(s.c_str(), nullptr, 10);
}

void tellCannotCreate(const wxString& target) {
    tum::prompt().tell(L"Не могу создать файл " + target, L"Ошибка", tum::PromptIcon::Error);
}

bool startsWithDigit(const wxString& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

}  // namespace

wxString issueFileNameRule() {
    return L"Имя файла номера должно состоять из трёх чисел через дефис, например 12-3-345.tumi";
}

bool isImportableIssueName(const wxString& fileName) {
    // The numbers come from the name: "12-3-345.tumi", or a copy's name such
    // as "12-3-345 (1).tumi". Any other extension ("n-n-n.tums", a backup's
    // "n-n-n.tumi.bak") is not an issue file, whatever it holds.
    const wxFileName name(fileName);
    if (name.GetExt().CmpNoCase("tumi") != 0) return false;
    const wxArrayString parts = wxSplit(name.GetName(), '-', '\0');
    return parts.size() >= 3 && startsWithDigit(parts[0]) && startsWithDigit(parts[1]) && startsWithDigit(parts[2]);
}

wxString importIssueFile(const wxString& sourcePath) {
    wxFileName source(sourcePath);
    if (!isImportableIssueName(source.GetFullName())) {
        tum::prompt().tell(issueFileNameRule(), L"Ошибка", tum::PromptIcon::Error);
        return wxString();
    }
    wxArrayString parts = wxSplit(source.GetName(), '-', '\0');

    IssueRecord record;
    record.n1 = wxString::Format("%ld", leadingNumber(parts[0]));
    record.n2 = wxString::Format("%ld", leadingNumber(parts[1]));
    record.n3 = wxString::Format("%ld", leadingNumber(parts[2]));
    record.ext = ".tumi";

    if (!tum::ensureDataDir()) {
        tellCannotCreate(record.fullPath());
        return wxString();
    }
    const wxString target = record.fullPath();
    // The data folder's own file: nothing to copy, and removing the target
    // first would remove the only copy.
    if (tum::sameFile(sourcePath, target)) return target;

    // Read the source once: these bytes are checked and these bytes copied.
    std::string bytes;
    tumNumber issue;
    IssueRecord check = record;
    if (!issue.readFrom(sourcePath, check, true, true, &bytes)) {
        if (issue.status() == IssueReadStatus::NewerFormat)
            tum::prompt().tell(tumNumber::newerFormatMessage(), L"Ошибка!", tum::PromptIcon::Error);
        else if (issue.status() == IssueReadStatus::WrongNumbers)
            // A good issue whose name is not its numbers: told as the folder
            // scan tells it, with the name to give it.
            tum::prompt().tell(issue.wrongNumbersText(sourcePath) + L".\nНомер не добавлен: дайте файлу имя " +
                                   issue.headerFileName() + L" и откройте его снова.",
                               L"Ошибка", tum::PromptIcon::Warning);
        else
            tum::prompt().tell(L"Не могу открыть файл!\n" + sourcePath, L"Ошибка!", tum::PromptIcon::Error);
        return wxString();
    }

    if (wxFileExists(target)) {
        // The same issue again (downloaded twice, opened once more from the
        // file manager): nothing to replace and nothing to ask.
        std::string present;
        if (tum::readFileBounded(target, present, tumNumber::kMaxFileSize) == tum::ReadResult::Ok &&
            present == bytes)
            return target;
        // Kept the issue that is there: that issue is the one to open.
        if (!tum::prompt().ask(L"Вы уверены,\nчто хотите заменить этот номер?", L"Файл уже существует", true))
            return target;
        tum::clearReadOnly(target);  // the user agreed to replace it
    }
    // A temporary file renamed over the target: the old issue stays until the
    // new one is complete. A read-only source still gives a writable copy.
    if (!tum::writeFileAtomic(target, bytes, 0644)) {
        tellCannotCreate(target);
        return wxString();
    }
    if (tum::isReadOnly(target)) tum::clearReadOnly(target);
    return target;
}

void removeIssueFile(const wxString& path) {
    if (!wxFileExists(path)) return;
    tum::clearReadOnly(path);
    wxRemoveFile(path);
}
