#include "options/roOptions.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "platform/SecretStore.h"
#include "platform/TextLines.h"
#include "platform/UserPrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// load() states this limit as 1 MB in its message to the user; change both together.
const size_t kMaxIniSize = 1 << 20;

// Process-wide, so two passwords that fail in the same way cause one message, not two.
bool g_toldSecretFailure = false;
bool g_toldUnopened = false;

}  // namespace

// --- items ------------------------------------------------------------------

long roOptionsItem_Long::leadingNumber(const wxString& text) {
    // No blanks are skipped: " 5" and "-" give 0, "12abc" gives 12.
    size_t i = 0;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        // Stops growing once past 2^32, which keeps a long run of digits from overflowing: for
        // "99999999999" the value reaches 9999999999, the eleventh digit is read but ignored, and
        // the clamp returns 2147483647.
        if (value <= 4294967296LL) value = value * 10 + (text[i] - '0');
    }
    if (!any) return 0;
    if (negative) value = -value;
    return long(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

wxString roOptionsItem_Long::toString() { return wxString::Format("%ld", field_); }

void roOptionsItem_Long::fromString(const wxString& text) {
    // Text without a number counts as 0 before the item's own range applies, so with a range of 1
    // to 9 "abc" becomes 1.
    field_ = std::clamp(leadingNumber(text), min_, max_);
}

void roOptionsItem_Secret::fromString(const wxString& text) {
    tum::secret::Stored how = tum::secret::Stored::Clear;
    field_ = tum::secret::unprotect(text, &how);
    storedToken_.clear();  // clear text: protected at the next save
    storedClear_.clear();
    unopenedToken_.clear();
    switch (how) {
    case tum::secret::Stored::Clear:
        break;
    case tum::secret::Stored::Opened:
        storedToken_ = text;
        storedClear_ = field_;
        break;
    case tum::secret::Stored::Unopened:
        // The password is empty until the user enters it again; the token
        // stays in the file meanwhile (a key put back opens it again).
        unopenedToken_ = text;
        if (!g_toldUnopened) {
            g_toldUnopened = true;
            const wxString problem = tum::secret::keyProblem();
            if (problem.empty())  // a key was read or made: not the one the password was sealed with
                tum::prompt().tell(L"Сохранённый пароль не удалось прочитать:\nключ " + tum::secret::keyFile() +
                                       L"\nутерян или повреждён.\nВведите пароль заново в личном профиле.",
                                   L"Ошибка", tum::PromptIcon::Error);
            else
                tum::prompt().tell(L"Сохранённый пароль не удалось прочитать: ключ\n" + tum::secret::keyFile() +
                                       L"\nне читается (" + problem +
                                       L").\nПароль остаётся в файле настроек без изменений и будет прочитан, "
                                       L"когда ключ будет исправлен.\nЕсли ключ удалить, программа создаст "
                                       L"новый, и пароль нужно будет ввести заново в личном профиле.",
                                   L"Ошибка", tum::PromptIcon::Error);
        }
        break;
    }
}

void roOptionsItem_Secret::resetNotices() {
    g_toldUnopened = false;
    g_toldSecretFailure = false;
}

wxString roOptionsItem_Secret::toString() {
    if (field_.empty()) return unopenedToken_;
    if (!storedToken_.empty() && field_ == storedClear_) return storedToken_;
    wxString token;
    if (tum::secret::protect(field_, token)) {
        storedToken_ = token;
        storedClear_ = field_;
        return token;
    }
    if (!g_toldSecretFailure) {
        g_toldSecretFailure = true;
        tum::prompt().tell(L"Не могу защитить пароль, поэтому он не будет сохранён: ключ\n" +
                               tum::secret::keyFile() + L"\nне читается (" + tum::secret::keyProblem() + L")." +
                               (unopenedToken_.empty() ? wxString()
                                                       : wxString(L"\nВ файле настроек остаётся прежний пароль.")),
                           L"Ошибка", tum::PromptIcon::Error);
    }
    // Never in clear; a sealed value read from the file is written back as
    // it was, for the key put right to open it again.
    return unopenedToken_;
}

// --- store ------------------------------------------------------------------

roOptions::roOptions() {
    addString("Login", Login);
    addSecret("Pass", Pass);
    addLong("LastNumber", LastNumber);
    addString("LastIssue", LastIssue);
    addBool("UseCurl", UseCurl);
    addBool("UseProxy", UseProxy);
    addString("Proxy", Proxy);
    addString("ProxyPort", ProxyPort);
    addString("ProxyLogin", ProxyLogin);
    addSecret("ProxyPassword", ProxyPassword);
    addString("LastCheckedNews", LastCheckedNews);
    addBool("MaximizeFileDialog", MaximizeFileDialog);
    addBool("YearFolding", YearFolding);
}

roOptions::~roOptions() = default;

void roOptions::add(const wxString& key, roOptionsItem* item) { items_[key].reset(item); }

roOptionsItem* roOptions::item(const wxString& key) {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second.get();
}

void roOptions::setUp() {
    wxString why;
    const bool folder = tum::ensureDataDir(nullptr, &why);
    folderTold_ = !folder;
    if (!folder) {
        // Nothing the user does can be kept: say so at once, with the path.
        tum::prompt().tell(L"Не могу создать папку данных программы\n" + tum::dataDir() + L"\n(" + why +
                               L").\nНомера, решения и настройки не будут сохранены.\n"
                               L"Проверьте папку и переменные HOME и XDG_DATA_HOME.",
                           L"Ошибка", tum::PromptIcon::Error);
    }
    // The first start is decided by whoever made the data folder in this
    // process (the instance lock makes it before the options exist).
    if (folder && tum::dataDirIsNew()) copySampleIssues(tum::resourceDirs());
    iniPath_ = tum::dataDir() + "/tum.ini";
}

void roOptions::copySampleIssues(const std::vector<wxString>& folders) const {
    // A new reader gets every sample issue shipped with the program, from
    // the first folder that has any, so that every puzzle kind is there.
    for (const wxString& dir : folders) {
        wxArrayString found;
        if (!wxDir::Exists(dir)) continue;
        wxDir::GetAllFiles(dir, &found, "*." + issueExtension_, wxDIR_FILES);
        if (found.empty()) continue;
        found.Sort();
        for (const wxString& sample : found) {
            const wxString target = tum::dataDir() + "/" + wxFileName(sample).GetFullName();
            if (!wxFileName::FileExists(target)) tum::copyFileAtomic(sample, target);
        }
        // Ends the search even if each file was already in the data folder; later folders are not
        // mixed in.
        break;
    }
}

wxString roOptions::fileText() {
    wxString text;
    // Not a plain getter: toString() of a password may seal it and may show a message. The " = "
    // is what loadText() splits on.
    for (auto& kv : items_) text << kv.first << " = " << tum::oneLine(kv.second->toString()) << "\r\n";
    return text;
}

bool roOptions::save() {
    if (iniPath_.empty() || keepFile_) return false;
    const wxString text = fileText();  // the buffer below points into it
    wxScopedCharBuffer utf8 = text.utf8_str();
    // Mode 0600 gives access to the owner alone, as the text holds the login and the password
    // tokens.
    return tum::writeFileAtomic(iniPath_, utf8.data(), utf8.length(), 0600);
}

void roOptions::load() {
    keepFile_ = false;
    std::string bytes;
    const tum::ReadResult r = tum::readFileBounded(iniPath_, bytes, kMaxIniSize);
    wxString why;
    switch (r) {
    case tum::ReadResult::Missing:
        // Written at once (a first start): a folder that takes no file (a
        // full disk) is told now, not found out when work is lost.
        if (!save() && !iniPath_.empty() && !folderTold_) {
            const wxString why = tum::folderErrorText(errno);
            tum::prompt().tell(L"Не могу записать в папку данных программы\n" + wxFileName(iniPath_).GetPath() +
                                   L"\n(" + why + L").\nНомера, решения и настройки не будут сохранены.",
                               L"Ошибка", tum::PromptIcon::Error);
        }
        return;
    case tum::ReadResult::Ok:
        // A file with nothing in it holds nothing to lose.
        if (loadText(bytes) > 0 || bytes.find_first_not_of(" \t\r\n") == std::string::npos) return;
        why = L"в нем нет ни одной понятной строки";
        break;
    case tum::ReadResult::TooLarge:
        why = L"он больше 1 МБ";
        break;
    case tum::ReadResult::NotRegular:
        why = L"это не обычный файл";
        break;
    case tum::ReadResult::Error:
        why = L"его не удалось прочитать";
        break;
    }
    // The file may hold the user's login and passwords in a form this
    // program does not read: it is never replaced by the defaults.
    keepFile_ = true;
    tum::prompt().tell(L"Не могу прочитать файл настроек\n" + iniPath_ + L"\n(" + why +
                           L").\nПрограмма работает с настройками по умолчанию.\n"
                           L"Файл останется без изменений: новые настройки в нем не сохранятся.",
                       L"Ошибка", tum::PromptIcon::Error);
}

int roOptions::loadText(const std::string& raw) {
    int understood = 0;
    for (const wxString& line : tum::textFileLines(raw)) {
        // Splits at the first separator, so "Proxy = a = b" gives the key "Proxy" and the value "a
        // = b", while "Proxy=a" is skipped. If a key occurs twice, the later line wins and both
        // are counted.
        size_t sep = line.find(" = ");
        if (sep == wxString::npos) continue;
        if (roOptionsItem* it = item(line.Left(sep))) {
            it->fromString(line.Mid(sep + 3));
            ++understood;
        }
    }
    return understood;
}

// --- pending site request -----------------------------------------------------

void roOptions::beginRequest(const wxString& path) {
    request_.path = tum::cp1251::encode(path, '?');
    request_.fields.clear();
    request_.files.clear();
}

void roOptions::addRequestField(const wxString& name, const wxString& value) {
    request_.fields.emplace(tum::cp1251::encode(name, '?'), tum::cp1251::encode(value, '?'));
}

void roOptions::addRequestFile(const wxString& name, const wxString& filePath) {
    request_.files.emplace(tum::cp1251::encode(name, '?'), tum::nativePath(filePath));
}

roOptions::PendingRequest roOptions::takeRequest() {
    PendingRequest taken;
    taken.path = request_.path;
    // Swapping with the new object's empty maps moves the parts out without copying and empties
    // request_; a second call returns the same path with no parts.
    taken.fields.swap(request_.fields);
    taken.files.swap(request_.files);
    return taken;
}
