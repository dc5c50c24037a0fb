#include "site/SiteClient.h"

#include "options/roOptions.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ReadOnly.h"
#include "platform/UserPrompt.h"
#include "site/SiteDialogs.h"
#include "site/SiteRequest.h"

#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>

namespace {

const wchar_t* const kConnecting = L"Соединение с сайтом";
const wchar_t* const kGettingList = L"Получение списка доступных номеров";

void tellError(const wxString& text) { tum::prompt().tell(text, L"Ошибка", tum::PromptIcon::Error); }

// The third "-"-separated piece of a file name, read as a decimal number
// (its leading digits).
long thirdNumber(const wxString& fileName) {
    const wxArrayString pieces = wxSplit(fileName, '-', '\0');
    if (pieces.size() <= 2) return 0;
    long n = 0;
    for (wxUniChar c : pieces[2]) {
        if (c < '0' || c > '9' || n > 99999999) break;
        n = n * 10 + long(c.GetValue() - '0');
    }
    return n;
}

}  // namespace

wxString SiteClient::storedNewsStamp(const wxString& stamp) {
    roOptions probe;
    probe.LastCheckedNews = stamp;
    const wxString text = probe.fileText();
    probe.LastCheckedNews.clear();
    probe.loadText(std::string(text.utf8_str()));
    return probe.LastCheckedNews;
}

bool SiteClient::fetchCatalogue(std::vector<IssueRecord>& siteIssues, AccountStates& states,
                                const CatalogueHooks& hooks) {
    if (options_.Login.empty() || options_.Pass.empty()) {
        tum::prompt().tell(wxString(L"У вас не заполнены данные авторизации. Укажите логин и пароль, "
                                    L"под которыми вы зарегистрированы на сайте.\n") +
                               L"Данные всегда можно изменить, нажав \"Профиль\" в окне выбора номера",
                           L"Пустой профиль", tum::PromptIcon::Info);
        dialogs_.editProfile(options_);
    }
    std::unique_ptr<SiteProgress> progress = dialogs_.progress(kConnecting, kGettingList, 100);
    siteIssues.clear();
    const wxString ext = options_.issueExtension();

    // The issue list.
    options_.beginRequest("/auto/price_list.php");
    options_.addRequestField("ext", ext);
    options_.addRequestField("plain", "1");
    options_.addRequestField("lastnews", options_.LastCheckedNews);
    wxString siteNewsStamp = options_.LastCheckedNews;
    {
        wxXmlDocument list;
        const TransferStatus status =
            requestXml(options_, false, list, {siteLimits::kXmlAnswer, progress.get()});
        if (status == TransferStatus::Cancelled) return false;
        if (!list.GetRoot()) {
            // Without the list the refresh ends here: the account's issues
            // could not be matched to anything, and a second request to an
            // unreachable site would only repeat its failure.
            progress.reset();
            tellError(L"Не могу соединиться с сайтом!");
            return false;
        }
        siteNewsStamp = siteProtocol::newsStamp(*list.GetRoot(), options_.LastCheckedNews);
        if (!progress->setMessage(L"Чтение списка доступных номеров")) return false;
        siteIssues = siteProtocol::catalogueIssues(*list.GetRoot(), "." + ext);
    }

    // The account's issues.
    if (!options_.Login.empty() && !options_.Pass.empty()) {
        options_.beginRequest("/auto/check_bought.php");
        options_.addRequestField("ext", ext);
        wxXmlDocument account;
        const TransferStatus status =
            requestXml(options_, true, account, {siteLimits::kXmlAnswer, progress.get()});
        if (status == TransferStatus::Cancelled) return false;
        siteProtocol::AccountLists lists;
        if (account.GetRoot() && siteProtocol::accountLists(*account.GetRoot(), lists)) {
            for (long n : lists.ever) states.raise(n, AccountStates::HeldBefore);
            std::vector<long> collected;
            for (long n : lists.bought) {
                if (states.state(n) >= AccountStates::Available) continue;
                collected.push_back(n);
                states.raise(n, AccountStates::Available);
            }
            std::vector<IssueRecord> toDownload;
            for (const IssueRecord& issue : siteIssues) {
                const long number = long(issue.issueNumber());
                if (std::find(collected.begin(), collected.end(), number) != collected.end())
                    toDownload.push_back(issue);
            }
            // Only issues the list offers can be downloaded: no question
            // about nothing.
            if (!toDownload.empty() && downloadIssues(toDownload, true).accepted) {
                if (hooks.rescanLocalIssues) hooks.rescanLocalIssues();
                progress.reset();
                // The raised states keep these numbers from being offered again.
                return fetchCatalogue(siteIssues, states, hooks);
            }
        }
    }
    progress.reset();
    if (hooks.siteIssuesReady) hooks.siteIssuesReady();

    // The news, when the site's stamp differs from the stored one. The
    // stamp advances only once the news were had. It is compared in the
    // form the options file gives back: a stamp the file cannot keep as
    // sent would otherwise never match and bring the news back every time.
    const wxString storable = storedNewsStamp(siteNewsStamp);
    if (storable != options_.LastCheckedNews) showNews(storable);
    return true;
}

bool SiteClient::showNews() { return showNews(options_.LastCheckedNews); }

bool SiteClient::showNews(const wxString& siteNewsStamp) {
    std::unique_ptr<SiteProgress> progress = dialogs_.progress(kConnecting, kGettingList, 100);
    options_.beginRequest("/auto/news.php");
    options_.addRequestField("from", options_.LastCheckedNews);
    const SiteAnswer answer =
        requestText(options_, false, {siteLimits::kNewsAnswer, progress.get()});
    progress.reset();
    if (!answer.ok()) return false;
    auto storeStamp = [&] {
        options_.LastCheckedNews = siteNewsStamp;
        options_.save();
    };
    if (answer.body.empty()) {  // no news
        storeStamp();
        return true;
    }

    std::string html;
    if (!siteProtocol::inflateNews(answer.body, html, siteLimits::kNewsAnswer)) return false;
    const wxString page = tum::dataDir() + "/lastnews.html";
    if (!tum::writeFileAtomic(page, html, 0600)) return false;
    // The stamp is stored before the page is shown: news that cannot be
    // shown (the program ends while showing them) do not come back by
    // themselves at every start.
    storeStamp();
    if (!html.empty()) dialogs_.showNewsPage(page);
    return true;
}

SiteClient::DownloadResult SiteClient::downloadIssues(const std::vector<IssueRecord>& issues,
                                                      bool askFirst) {
    DownloadResult result;
    if (askFirst &&
        !tum::prompt().ask(L"На сайте есть купленные номера. Загрузить их?", L"Сообщение"))
        return result;
    result.accepted = true;

    std::unique_ptr<SiteProgress> progress =
        dialogs_.progress(L"Загрузка", L"Загрузка номеров с сайта", int(issues.size()));
    bool firstWritten = false;
    const IssueRecord* toSelect = nullptr;
    int done = 0;
    for (const IssueRecord& issue : issues) {
        const siteProtocol::DownloadFields fields =
            siteProtocol::downloadFields(issue.downloadReference());
        // The file name decides where the answer is written: only the
        // requested issue's own name is accepted.
        if (siteProtocol::isIssueFileName(fields.fn, options_.issueExtension()) &&
            fields.fn == issue.fileName()) {
            options_.beginRequest("/auto/download_bought.php");
            options_.addRequestField("fn", fields.fn);
            options_.addRequestField("arh", fields.arh);
            const SiteAnswer answer =
                requestText(options_, true, {siteLimits::kDownloadAnswer, progress.get()});
            if (answer.status == TransferStatus::Cancelled) break;
            wxString target;
            if (!answer.body.empty() && storeDownload(issue, fields.fn, answer.body, target)) {
                result.written.push_back(target);
                if (!firstWritten) {
                    firstWritten = true;
                    if (thirdNumber(fields.fn) > 0) toSelect = &issue;
                }
            }
        }
        if (!progress->update(++done, wxString())) break;
    }
    if (toSelect) options_.rememberLastIssue(toSelect->numbers(), long(toSelect->issueNumber()));
    return result;
}

bool SiteClient::storeDownload(const IssueRecord& issue, const wxString& fileName,
                               const std::string& bytes, wxString& target) {
    target = tum::dataDir() + "/" + fileName;
    if (!tum::ensureDataDir()) {
        tellError(L"Не могу создать файл " + target);
        return false;
    }
    // The answer is checked in a file of its own, so that an error page or a
    // damaged answer never replaces a good issue.
    const wxString incoming = target + ".download";
    if (!tum::writeFileAtomic(incoming, bytes, 0644)) {
        tellError(L"Не могу создать файл " + target);
        return false;
    }
    IssueRecord probe = issue;
    tumNumber check;
    // A file of a newer format is kept: opening it tells the user to update.
    if (!check.readFrom(incoming, probe, true, true) &&
        check.status() != IssueReadStatus::NewerFormat) {
        wxRemoveFile(incoming);
        tellError(L"Файл с сайта повреждён: " + fileName);
        return false;
    }
    if (wxFileExists(target)) tum::clearReadOnly(target);
    if (std::rename(tum::nativePath(incoming).c_str(), tum::nativePath(target).c_str()) != 0) {
        wxRemoveFile(incoming);
        tellError(L"Не могу создать файл " + target);
        return false;
    }
    return true;
}
