// The issue chooser, shown for real under Xvfb: how the tree files local
// and site issues, how items are found again, and what choosing, adding,
// deleting and closing do to files and options.
#include "SiteTestSupport.h"

#include "issue/PageAids.h"
#include "issue/SolvedShareList.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"
#include "site/CurlPost.h"
#include "site/roNumberTree.h"
#include "site/tumFileDlg.h"
#include "tools/tumi/Tumi.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dataview.h>
#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/imaglist.h>

#include <algorithm>

using tumtest::DemoSite;

namespace {

// Serves two purposes: tests count logged requests by this path, and the failing-fetch test
// appends it to "error500@" to name the request the site must refuse.
const char* const kPriceList = "/auto/price_list.php";
const char* const kDownload = "/auto/download_bought.php";

// A date `days` before today as issue files write it.
std::string daysAgo(int days) {
    // The year has two digits, so 5 March 2025 becomes "05.03.25". Counting from today keeps an
    // issue dated daysAgo(0) in the current year whenever the tests run.
    return std::string((wxDateTime::Today() - wxDateSpan::Days(days)).Format("%d.%m.%y").utf8_str());
}

// The three numbers also make the file name: 5, 1, 30 is found later as "5-1-30.tumi". The pages
// are identical 2 by 2 grids without entries, so `pages` changes nothing but their count.
tumi::Json issueJson(int n1, int n2, int n3, const std::string& name, const std::string& date, int pages = 1) {
    tumi::Json list = tumi::Json::array();
    for (int i = 0; i < pages; ++i)
        list.push_back({{"type", 16}, {"name", "Страница"}, {"grid", {"++", "++"}}, {"entries", tumi::Json::array()}});
    return {{"n1", n1}, {"n2", n2}, {"n3", n3}, {"date", date}, {"name", name}, {"pages", list}};
}

class Chooser : public ::testing::Test {
protected:
    Chooser() {
        options.setUp();
        // Loading comes before the assignments below, so that what it reads cannot replace them.
        // Login and Pass match the account in siteCatalogue(). LastNumber 0 stands for no last
        // issue, in which case the newest one is selected.
        options.load();
        options.Login = L"вася";
        options.Pass = L"пароль";
        options.LastNumber = 0;
        CurlPost::setTimeouts({5, 2});
    }
    // The timeouts are set through a static function and would outlast the fixture, so the
    // destructor hands back a default set for the tests that follow.
    ~Chooser() override { CurlPost::setTimeouts({}); }

    wxString write(int n1, int n2, int n3, const std::string& name, const std::string& date, int pages = 1) {
        return tumi::writeIssueFixture(home.dataDir(), issueJson(n1, n2, n3, name, date, pages));
    }
    void pointAt(const DemoSite& site) {
        // The fixture holds the variable until the test ends, so a fetch that runs later from a
        // queued event still reaches the test's site.
        siteUrl_ = std::make_unique<tumtest::ScopedEnv>("TUMAR_SITE_URL", site.url().c_str());
    }

    // The child of `parent` labelled `label` (an invalid item when none).
    static wxTreeListItem child(const roNumberTree& tree, wxTreeListItem parent, const wxString& label) {
        // Looks at direct children only and takes the first match, so tests walk down one level at
        // a time: the section, then "2019", then the issue.
        for (wxTreeListItem c = tree.GetFirstChild(parent); c.IsOk(); c = tree.GetNextSibling(c))
            if (tree.GetItemText(c) == label) return c;
        return wxTreeListItem();
    }
    static std::vector<wxString> labels(const roNumberTree& tree, wxTreeListItem parent) {
        std::vector<wxString> out;
        // Follows the sibling links of the control, which need not be the order of the rows on
        // screen. The test of the shown order therefore asks the view itself.
        for (wxTreeListItem c = tree.GetFirstChild(parent); c.IsOk(); c = tree.GetNextSibling(c))
            out.push_back(tree.GetItemText(c));
        return out;
    }
    static size_t countIssues(const roNumberTree& tree, wxTreeListItem parent) {
        size_t n = 0;
        // An issue has a key of at least 1. A folder adds nothing itself but is searched as well,
        // so a section holding a year folder with two issues gives 2.
        for (wxTreeListItem c = tree.GetFirstChild(parent); c.IsOk(); c = tree.GetNextSibling(c))
            n += (tree.keyOf(c) >= 1 ? 1 : 0) + countIssues(tree, c);
        return n;
    }
    // The picture an item shows, as its place in the tree's image list; -1
    // when it shows none of them.
    static int imageOf(roNumberTree& tree, wxTreeListItem item) {
        // wxTreeListCtrl can set an item's image but has no getter for it. The picture is
        // therefore read from the data view model behind column 0, whose value is one of two types
        // depending on whether the items carry check boxes.
        wxVariant value;
        tree.GetDataView()->GetModel()->GetValue(value, wxDataViewItem(item.GetID()), 0);
        wxBitmapBundle bundle;
        if (value.GetType() == "wxDataViewCheckIconText") {
            wxDataViewCheckIconText iconText;
            iconText << value;
            bundle = iconText.GetBitmapBundle();
        } else {
            wxDataViewIconText iconText;
            iconText << value;
            bundle = iconText.GetBitmapBundle();
        }
        const wxBitmap shown = bundle.GetBitmap(wxDefaultSize);
        if (!shown.IsOk()) return -1;
        const wxImage a = shown.ConvertToImage();
        for (int i = 0; i < tree.GetImageList()->GetImageCount(); ++i) {
            const wxImage b = tree.GetImageList()->GetBitmap(i).ConvertToImage();
            // The sizes must be compared first: std::equal reads 3 bytes per pixel from both
            // buffers, 768 for a 16 by 16 picture, and would run past a smaller second one.
            // Transparency is not compared, so the pictures in the list have to differ in their
            // colours.
            if (a.GetSize() == b.GetSize() &&
                std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData()))
                return i;
        }
        return -1;
    }
    // Runs what was queued for after the current event (the site fetch).
    static void settle() {
        // A handler run by one Yield may queue more work, hence several rounds. The argument true
        // makes a nested call return quietly instead of raising an assertion.
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    }

    // Members are built in this order and destroyed in reverse, so the temporary home exists
    // before the options are set up and outlives them and the dialogs.
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    roOptions options;
    tumtest::FakeDialogs dialogs;

private:
    std::unique_ptr<tumtest::ScopedEnv> siteUrl_;
};

nlohmann::json siteCatalogue() {
    // The account lists refer to issues by their third number: 12 is the issue 1-2-12. "ever"
    // without "bought" gives an issue its flag but no offer to download; tests that need the offer
    // replace "bought". The two sections share a title and differ in path, which lets a test see
    // them merged.
    return {{"lastnews", "01.01.1970"},
            {"accounts", {{{"login", "вася"}, {"pass", "пароль"}, {"ever", {12}}, {"bought", nlohmann::json::array()}}}},
            {"sections",
             {{{"title", "Кроссворды"},
               {"path", "/arh//2024/"},
               {"issues",
                {{{"n1", 1}, {"n2", 2}, {"n3", 12}, {"date", "05.01.24"}, {"name", "Кроссворд"}, {"file", "1-2-12.tumi"}},
                 {{"n1", 2}, {"n2", 2}, {"n3", 15}, {"date", "12.01.24"}, {"name", "Кроссворд"}, {"file", "2-2-15.tumi"}}}}},
              {{"title", "Кроссворды"},
               {"path", "/"},
               {"issues", {{{"n1", 0}, {"n2", 1}, {"n3", 16}, {"date", "13.01.24"}, {"name", "Сборник"}}}}}}}};
}

}  // namespace

TEST_F(Chooser, LocalIssuesAreFiledBySectionAndYear) {
    const int thisYear = wxDateTime::GetCurrentYear();
    write(3, 1, 40, "Кроссворды", daysAgo(0));
    write(5, 1, 30, "Кроссворды", "10.06.19");
    write(6, 1, 31, "Кроссворды", "11.06.19");
    write(0, 1, 20, "Сканворды", "01.06.18");  // n1 0: the title is the name alone
    // Put into the list in memory before a dialog exists, since the tree reads the share while it
    // is being filled. The key is made of all three numbers.
    solvedShareList()[SolvedShareKey(5, 1, 30)] = L"решено: 40%";
    options.LastNumber = 31;

    // The same files are shown with and without year folders, with a new dialog for each setting
    // because the tree is built in its constructor.
    for (bool folding : {true, false}) {
        SCOPED_TRACE(folding);
        options.YearFolding = folding;
        tumFileDlg dialog(nullptr, options);
        roNumberTree& tree = *dialog.tree();
        const wxTreeListItem computer = tree.computerGroup();
        EXPECT_EQ(tree.GetItemText(computer), L"Номера на компьютере");
        EXPECT_EQ(tree.GetItemText(tree.siteGroup()), L"Номера на сайте");
        EXPECT_TRUE(tree.IsExpanded(computer));
        EXPECT_EQ(imageOf(tree, computer), roNumberTree::PicturesImage);
        EXPECT_EQ(imageOf(tree, tree.siteGroup()), roNumberTree::GlobeImage);

        const wxTreeListItem section = child(tree, computer, L"Кроссворды");
        ASSERT_TRUE(section.IsOk());
        // The folder of the newest issue shows its date and the new-folder picture.
        EXPECT_EQ(tree.GetItemText(section, 1), wxString::FromUTF8(daysAgo(0)));
        EXPECT_EQ(imageOf(tree, section), roNumberTree::NewFolderImage);
        EXPECT_TRUE(child(tree, section, wxString(L"Кроссворды № 3")).IsOk());

        // Without year folders the issues hang directly below the section, so the section stands
        // in for the folder and the checks further down serve both settings.
        const wxTreeListItem older = folding ? child(tree, section, "2019") : section;
        ASSERT_TRUE(older.IsOk());
        if (folding) {
            EXPECT_EQ(tree.GetItemText(older, 1), "11.06.19");  // the later of its two
            EXPECT_EQ(imageOf(tree, older), roNumberTree::FolderImage);
            // The current year gets no folder: issue 40, dated today, was found directly in the
            // section above.
            EXPECT_FALSE(child(tree, section, wxString::Format("%d", thisYear)).IsOk());
        } else {
            // Issues 40, 30 and 31 are all direct children here.
            EXPECT_EQ(labels(tree, section).size(), 3u);
        }
        const wxTreeListItem issue30 = child(tree, older, L"Кроссворды № 5");
        ASSERT_TRUE(issue30.IsOk());
        EXPECT_EQ(tree.keyOf(issue30), 30);
        EXPECT_EQ(tree.GetItemText(issue30, 1), "10.06.19");
        EXPECT_EQ(tree.GetItemText(issue30, 2), L"решено: 40%");
        EXPECT_EQ(imageOf(tree, issue30), roNumberTree::PicturesImage);

        const wxTreeListItem other = child(tree, computer, L"Сканворды");
        ASSERT_TRUE(other.IsOk());
        EXPECT_TRUE(child(tree, folding ? child(tree, other, "2018") : other, L"Сканворды").IsOk());

        // The last issue is selected.
        ASSERT_NE(tree.selectedIssue(), nullptr);
        EXPECT_EQ(tree.selectedIssue()->fileName(), "6-1-31.tumi");
    }
}

// Beside its share an issue says how many of its pages are solved
// correctly, as the issue measured last found them in its aids.
TEST_F(Chooser, AnIssueSolvedCorrectlyIsShownApartFromAFilledOne) {
    // `solved` holds page indexes counted from 0, out of three pages. Two marked pages give "2 из
    // 3"; with all three marked the count is dropped, and with none the whole remark is.
    const struct {
        std::vector<int> solved;
        const wchar_t* shown;
    } cases[] = {
        {{}, L"решено: 100%"},
        {{0, 2}, L"решено: 100% · решено верно: 2 из 3"},
        {{0, 1, 2}, L"решено: 100% · решено верно"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const wxString path = write(5, 1, 30, "Кроссворды", daysAgo(1), 3);
        // Starts empty in each round, so marks from the round before are overwritten together with
        // the issue file.
        IssueAids aids;
        aids[1].seconds = 40;  // worked on, not solved: counts for nothing
        for (int page : c.solved) aids[page].solvedCorrectly = true;
        writeIssueAids(path, aids);
        {
            // The order matters: the aids are already on disk when the issue is read, and its
            // share is stored before the dialog builds its tree. All pages get 100, so the cases
            // differ only in the part about correct solutions.
            tumNumber issue;
            IssueRecord record = IssueRecord::fromFileName("5-1-30.tumi");
            ASSERT_TRUE(issue.read(record, true, true));
            for (size_t i = 0; i < issue.pages.size(); ++i) issue.rememberPageShare(i, 100.0);
            issue.storeSolvedShare();
        }
        tumFileDlg dialog(nullptr, options);
        roNumberTree& tree = *dialog.tree();
        // Found by number rather than by labels, so it makes no difference whether yesterday's
        // date puts the issue into a folder for last year, as it may on 1 January.
        ASSERT_TRUE(tree.selectIssueNumber(tree.computerGroup(), 30));
        EXPECT_EQ(tree.GetItemText(tree.GetSelection(), 2), wxString(c.shown));
    }
}

TEST_F(Chooser, SiteIssuesAreFiledBySectionAndPathWithTheirAccountState) {
    DemoSite site(siteCatalogue());
    pointAt(site);
    write(2, 2, 15, "Кроссворд", "12.01.24");  // also on the computer
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    roNumberTree& tree = *dialog.tree();
    const wxTreeListItem siteGroup = tree.siteGroup();
    // Constructing the dialog asks the site for nothing; the list is fetched on demand.
    EXPECT_FALSE(tree.GetFirstChild(siteGroup).IsOk());

    tree.Select(siteGroup);
    // Calling the handler directly makes the fetch finish before the next line. Through a toolkit
    // event it would be put off until later.
    tree.itemSelected(siteGroup);  // the empty group fetches the list

    // The group is asked for again instead of using the item taken before the fetch, which changed
    // the tree.
    const wxTreeListItem group = tree.siteGroup();
    ASSERT_EQ(tree.siteIssues().size(), 3u);
    EXPECT_EQ(site.requests(kPriceList).size(), 1u);
    EXPECT_EQ(labels(tree, tree.GetRootItem()),
              (std::vector<wxString>{L"Номера на компьютере", L"Номера на сайте"}));
    // Both sections share one folder; "/arh//2024/" gives arh and 2024.
    EXPECT_EQ(labels(tree, group), std::vector<wxString>{L"Кроссворды"});
    const wxTreeListItem section = child(tree, group, L"Кроссворды");
    const wxTreeListItem year = child(tree, child(tree, section, "arh"), "2024");
    ASSERT_TRUE(year.IsOk());
    EXPECT_EQ(tree.GetItemText(year, 1), "12.01.24");
    const wxTreeListItem held = child(tree, year, L"Кроссворд № 1");
    const wxTreeListItem local = child(tree, year, L"Кроссворд № 2");
    // The path "/" has no parts, so no folder comes between, and n1 is 0, so the label is the bare
    // name without a number.
    const wxTreeListItem absent = child(tree, section, L"Сборник");
    ASSERT_TRUE(held.IsOk() && local.IsOk() && absent.IsOk());
    // The three states in turn: 12 is in the account's "ever" list, 15 has a file on this
    // computer, and 16 has neither.
    EXPECT_EQ(imageOf(tree, held), roNumberTree::FlagImage);
    EXPECT_EQ(imageOf(tree, local), roNumberTree::PicturesImage);
    EXPECT_EQ(imageOf(tree, absent), roNumberTree::GlobeImage);
    EXPECT_TRUE(tree.GetItemText(held, 2).empty());

    // The group has children now: selecting it again only opens or closes it.
    const bool open = tree.IsExpanded(group);
    tree.itemSelected(group);
    EXPECT_NE(tree.IsExpanded(group), open);
    EXPECT_EQ(site.requests(kPriceList).size(), 1u);
}

// After a fetch that failed the empty site group is still selected, so
// selecting it again changes nothing: Enter or a double click fetches again.
// On a group with issues they open or close it.
TEST_F(Chooser, ActivatingAGroupOpensItOrFetchesAgain) {
    // The fault makes the request for the list fail with a server error, which leaves the site
    // group empty but still selected.
    DemoSite site(siteCatalogue(), {"--fault", std::string("error500@") + kPriceList});
    pointAt(site);
    write(2, 2, 15, "Кроссворд", "12.01.24");
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    roNumberTree& tree = *dialog.tree();
    tree.Select(tree.siteGroup());
    tree.itemSelected(tree.siteGroup());
    ASSERT_EQ(site.requests(kPriceList).size(), 1u);
    ASSERT_FALSE(tree.GetFirstChild(tree.siteGroup()).IsOk()) << "the fetch failed";
    ASSERT_TRUE(tree.GetSelection() == tree.siteGroup());
    tree.itemActivated(tree.siteGroup());
    EXPECT_EQ(site.requests(kPriceList).size(), 2u);

    const bool open = tree.IsExpanded(tree.computerGroup());
    // Activated twice, so that both directions are seen: the first call flips the state and the
    // second brings it back.
    tree.itemActivated(tree.computerGroup());
    EXPECT_NE(tree.IsExpanded(tree.computerGroup()), open);
    tree.itemActivated(tree.computerGroup());
    EXPECT_EQ(tree.IsExpanded(tree.computerGroup()), open);
}

// With no last issue remembered (a first start) the newest issue is
// selected, not the group.
TEST_F(Chooser, AFirstStartSelectsTheNewestIssue) {
    write(3, 1, 40, "Кроссворды", "05.01.24");
    write(3, 1, 42, "Кроссворды", "07.03.24");
    write(3, 1, 41, "Кроссворды", "06.02.24");
    // 0 means nothing was remembered and 99 is a number no issue here has; both fall back to the
    // newest date. Issue 42 is written second of three, so neither the first nor the last file
    // written can pass for it by chance.
    for (long last : {0L, 99L}) {
        options.LastNumber = last;
        tumFileDlg dialog(nullptr, options);
        ASSERT_NE(dialog.tree()->selectedIssue(), nullptr) << last;
        EXPECT_EQ(dialog.tree()->selectedIssue()->fileName(), "3-1-42.tumi") << last;
    }
    // A remembered number that exists wins over the date, although 40 is the oldest of the three.
    options.LastNumber = 40;
    tumFileDlg dialog(nullptr, options);
    ASSERT_NE(dialog.tree()->selectedIssue(), nullptr);
    EXPECT_EQ(dialog.tree()->selectedIssue()->fileName(), "3-1-40.tumi");
}

TEST_F(Chooser, TheComparatorPutsGroupsFirstThenLargerKeysThenLabelsInReverse) {
    tumFileDlg dialog(nullptr, options);
    roNumberTree& tree = *dialog.tree();
    roNumberTree::roComparator order;
    const wxTreeListItem g = tree.computerGroup();
    auto add = [&](const wxString& label, int key) {
        // The tree takes ownership of the client data and deletes it with the item. The two -1
        // arguments mean no picture, and a key of -1 marks a folder.
        return tree.AppendItem(g, label, -1, -1, new roNumberTree::roClientData(key));
    };
    const wxTreeListItem issue9 = add("a", 9), issue3b = add("b", 3), issue3a = add("a", 3);
    const wxTreeListItem folderA = add("2019", -1), folderB = add("2020", -1);
    // Larger keys come first, so 9 stands before 3 and an issue before a folder with -1. With
    // equal keys the labels run backwards: "b" before "a", "2020" before "2019". An item compared
    // with itself gives 0.
    const struct {
        wxTreeListItem first, second;
        int sign;
    } cases[] = {
        {tree.computerGroup(), tree.siteGroup(), -1}, {tree.siteGroup(), tree.computerGroup(), 1},
        {issue9, issue3a, -1},   {issue3a, issue9, 1},   {issue3b, issue3a, -1},
        {issue3a, folderA, -1},  {folderB, folderA, -1}, {folderA, folderA, 0},
    };
    for (const auto& c : cases) {
        const int r = order.Compare(&tree, 0, c.first, c.second);
        // Only the sign counts, as a comparator may return any positive or negative number: -5
        // becomes 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << tree.GetItemText(c.first) << " / " << tree.GetItemText(c.second);
    }
}

TEST_F(Chooser, TheTreeShowsItsItemsInTheComparatorsOrder) {
    write(3, 1, 40, "Кроссворды", daysAgo(0));
    write(5, 1, 30, "Кроссворды", "10.06.19");
    write(6, 1, 31, "Кроссворды", "11.06.19");
    write(0, 1, 20, "Вырь", "01.06.18");
    tumFileDlg dialog(nullptr, options);
    roNumberTree& tree = *dialog.tree();
    dialog.SetSize(800, 700);
    dialog.Show();
    // Rows inside a closed group are not on screen and could not be hit, so everything is opened
    // first.
    for (wxTreeListItem i = tree.GetFirstItem(); i.IsOk(); i = tree.GetNextItem(i)) tree.Expand(i);
    // Until the view has laid out its rows down to the last one.
    wxDataViewCtrl* view = tree.GetDataView();
    // The site group sorts after the computer group and has no children here, which makes it the
    // bottom row; once it can be hit, the rows above it are in place too.
    const wxDataViewItem last(tree.siteGroup().GetID());
    ASSERT_TRUE(tumtest::runEventsUntil([&] {
        const wxRect r = view->GetItemRect(last);
        if (r.IsEmpty()) return false;
        wxDataViewItem item;
        wxDataViewColumn* column = nullptr;
        view->HitTest(wxPoint(40, r.y + r.height / 2), item, column);
        return item == last;
    }));

    // The rows from the top, as the view finds them under the pointer.
    std::vector<wxString> rows;
    // Steps of 3 pixels are smaller than a row, so none is skipped, and repeated hits on one row
    // are recorded once. Neighbouring rows with equal labels would merge, but "2018" separates the
    // section "Вырь" from its issue of the same name.
    for (int y = 0; y < view->GetClientSize().GetHeight(); y += 3) {
        wxDataViewItem item;
        wxDataViewColumn* column = nullptr;
        view->HitTest(wxPoint(40, y), item, column);
        if (item.IsOk() && (rows.empty() || rows.back() != tree.GetItemText(wxTreeListItem(
                                                static_cast<wxTreeListModelNode*>(item.GetID())))))
            rows.push_back(tree.GetItemText(wxTreeListItem(static_cast<wxTreeListModelNode*>(item.GetID()))));
    }
    // Traced by the comparator: "Кроссворды" precedes "Вырь" because labels run backwards. In it
    // issue 40 stands before the folder 2019, and inside that folder 31 (№ 6) before 30 (№ 5). The
    // year rows rely on YearFolding being on in freshly loaded options.
    EXPECT_EQ(rows, (std::vector<wxString>{L"Номера на компьютере", L"Кроссворды", L"Кроссворды № 3", "2019",
                                           L"Кроссворды № 6", L"Кроссворды № 5", L"Вырь", "2018", L"Вырь",
                                           L"Номера на сайте"}));
    dialog.Hide();
}

TEST_F(Chooser, FocusingTheShownTreeChangesNeitherSelectionNorGroups) {
    write(3, 1, 40, "Кроссворды", "05.01.24");
    // 3 is the first number of the issue, not the one LastNumber refers to, so it matches nothing.
    for (long last : {40L, 3L}) {  // the last issue is there / is not
        SCOPED_TRACE(last);
        options.LastNumber = last;
        tumFileDlg dialog(nullptr, options);
        roNumberTree& tree = *dialog.tree();
        const wxTreeListItem selected = tree.GetSelection();
        dialog.Show();
        tree.GetDataView()->SetFocus();
        // The focus arrives through events, so it has to be waited for before the state is
        // compared.
        ASSERT_TRUE(tumtest::runEventsUntil([&] { return wxWindow::FindFocus() == tree.GetDataView(); }));
        EXPECT_TRUE(tree.IsExpanded(tree.computerGroup()));
        // If nothing was selected before, the view may take its first row, the computer group,
        // when it gets the focus. Any other change of selection fails the test.
        EXPECT_TRUE(tree.GetSelection() == selected || (!selected.IsOk() && tree.GetSelection() == tree.computerGroup()));
        dialog.Hide();
    }
}

TEST_F(Chooser, IssuesWithTheSameNumberAreTakenByTheirFiles) {
    // n3 0 and n1 not 0: both have issue number 1.
    write(3, 1, 0, "Первый", "01.02.24");
    const wxString second = write(4, 1, 0, "Второй", "02.02.24");
    tumFileDlg dialog(nullptr, options);
    roNumberTree& tree = *dialog.tree();

    // Selecting by number could not tell these two apart, so the file name decides here, and the
    // same holds for opening and deleting below.
    ASSERT_TRUE(tree.selectIssueFile(tree.computerGroup(), "4-1-0.tumi"));
    ASSERT_NE(tree.selectedIssue(), nullptr);
    EXPECT_EQ(tree.selectedIssue()->name, L"Второй");
    dialog.chooseIssue();
    auto* opened = dynamic_cast<tumNumber*>(dialog.openedIssue());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->path, second);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);

    ASSERT_TRUE(tree.selectIssueFile(tree.computerGroup(), "4-1-0.tumi"));
    prompt.answers = {true};
    dialog.deleteSelectedIssue();
    EXPECT_FALSE(wxFileExists(second));
    EXPECT_TRUE(wxFileExists(home.dataDir() + "/3-1-0.tumi"));
    ASSERT_EQ(tree.localIssues().size(), 1u);
    EXPECT_EQ(tree.localIssues()[0].fileName(), "3-1-0.tumi");
}

TEST_F(Chooser, DeletingRemovesTheFilesTheItemAndFoldersLeftEmpty) {
    const wxString older = write(5, 1, 30, "Кроссворды", "10.06.19");
    const wxString newer = write(4, 1, 31, "Кроссворды", daysAgo(0));
    // The solution lies beside the issue, with the last letter of the name changed: "5-1-30.tumi"
    // becomes "5-1-30.tums".
    const wxString solution = older.Left(older.length() - 1) + "s";
    // The length is passed because the data contains zero bytes; without it the string would end
    // at the first one.
    tumtest::writeAll(solution, std::string("\1\0\0\0\0\0\0\0\0\0\0\0", 12));
    IssueAids aids;
    aids[0].solvedCorrectly = true;
    writeIssueAids(older, aids);
    solvedShareList()[SolvedShareKey(5, 1, 30)] = L"решено: 100%";
    solvedShareList()[SolvedShareKey(4, 1, 31)] = L"решено: 20%";
    ASSERT_TRUE(writeSolvedShareList());
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    std::vector<wxString> closed;
    // Collects the paths the dialog announces, so the test can see that a refused deletion
    // announces nothing and a confirmed one exactly its own file.
    dialog.setIssueDeleting([&](const wxString& path) {
        EXPECT_TRUE(wxFileExists(path));  // told before the file goes
        closed.push_back(path);
    });
    roNumberTree& tree = *dialog.tree();
    const wxTreeListItem computer = tree.computerGroup();

    // No: nothing happens.
    ASSERT_TRUE(tree.selectIssueNumber(computer, 30));
    prompt.answers = {false};
    dialog.deleteSelectedIssue();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, L"Вы уверены,\nчто хотите удалить номер?");
    EXPECT_EQ(prompt.asked[0].caption, L"Удаление");
    EXPECT_TRUE(wxFileExists(older));
    EXPECT_TRUE(closed.empty());

    // Yes: the issue, its solution and its year folder go; the section stays.
    prompt.answers = {true};
    // The refusal left the selection as it was, so the same issue is deleted without selecting it
    // again.
    dialog.deleteSelectedIssue();
    EXPECT_FALSE(wxFileExists(older));
    EXPECT_FALSE(wxFileExists(solution));
    EXPECT_FALSE(wxFileExists(aidsPathFor(older))) << "a copy fetched again is not solved";
    EXPECT_EQ(closed, std::vector<wxString>{older});
    // Its solved share goes too: a copy fetched again shows no old figure.
    EXPECT_EQ(solvedShareList().count(SolvedShareKey(5, 1, 30)), 0u);
    EXPECT_EQ(tumtest::readAll(home.dataDir() + "/solution.sav"), "4-1-31 решено: 20%\r\n");
    const wxTreeListItem section = child(tree, computer, L"Кроссворды");
    ASSERT_TRUE(section.IsOk());
    // The folder 2019 held one issue and went with it. Issue 31, dated today, hangs directly below
    // the section and keeps that alive.
    EXPECT_EQ(labels(tree, section), std::vector<wxString>{L"Кроссворды № 4"});

    // The last issue of the section takes the section with it, not the group.
    ASSERT_TRUE(tree.selectIssueNumber(computer, 31));
    prompt.answers = {true};
    dialog.deleteSelectedIssue();
    EXPECT_FALSE(wxFileExists(newer));
    EXPECT_TRUE(labels(tree, tree.computerGroup()).empty());
    // The two top groups stay even when they are empty.
    EXPECT_EQ(labels(tree, tree.GetRootItem()).size(), 2u);
    EXPECT_TRUE(tree.localIssues().empty());

    // Nothing is asked for a group.
    tree.Select(tree.computerGroup());
    dialog.deleteSelectedIssue();
    // The refusal and the two confirmed deletions make three questions; the call on the group adds
    // none.
    EXPECT_EQ(prompt.asked.size(), 3u);
}

TEST_F(Chooser, ASiteItemNeverDeletesTheLocalFile) {
    DemoSite site(siteCatalogue());
    pointAt(site);
    const wxString local = write(2, 2, 15, "Кроссворд", "12.01.24");
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    roNumberTree& tree = *dialog.tree();
    ASSERT_TRUE(tree.fetchCatalogue());
    ASSERT_TRUE(tree.selectIssueFile(tree.siteGroup(), "2-2-15.tumi"));
    // A yes lies ready, so if a question were asked after all, the local file would be at stake
    // and the checks below would notice.
    prompt.answers = {true};
    dialog.deleteSelectedIssue();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(wxFileExists(local));
}

TEST_F(Chooser, AfterARefreshTheKeysGoToTheTree) {
    DemoSite site(siteCatalogue());
    pointAt(site);
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    dialog.Show();
    wxWindow* close = dialog.FindWindow(wxID_CLOSE);
    ASSERT_NE(close, nullptr);
    // The focus is first put on another control and waited for, otherwise the tree might have had
    // it all along and the last check would prove nothing.
    close->SetFocus();
    ASSERT_TRUE(tumtest::runEventsUntil([&] { return wxWindow::FindFocus() == close; }));
    ASSERT_TRUE(dialog.tree()->fetchCatalogue());
    EXPECT_TRUE(tumtest::runEventsUntil([&] { return wxWindow::FindFocus() == dialog.tree()->GetDataView(); }));
}

// Issues that share their third number (5-2-7 and 1-1-7) keep a solved
// share and a "last opened" mark each, by all three numbers. The older
// forms (a share line and LastNumber by the third number alone) are still
// read for an issue whose number no other issue present has.
TEST_F(Chooser, IssuesSharingTheirThirdNumberKeepTheirOwnShareAndLastMark) {
    write(5, 2, 7, "Кроссворды", "05.01.24");
    write(1, 1, 7, "Кроссворды", "06.01.24");
    write(3, 1, 9, "Кроссворды", "07.01.24");  // the newest
    const wxString list = home.dataDir() + "/solution.sav";
    // Two lines carry all three numbers. The line "9" fits 3-1-9 alone and is taken for it, while
    // "7" fits two issues and is given to neither, so 99% must not appear in the tree.
    tumtest::writeAll(list, "5-2-7 решено: 10%\r\n1-1-7 решено: 20%\r\n9 решено: 30%\r\n7 решено: 99%\r\n");

    // LastIssue counts only while its third number agrees with LastNumber. In the last case
    // "1-1-7" ends in 7 but LastNumber is 9, so the number decides and 3-1-9 is selected.
    const struct {
        const char* lastIssue;
        long lastNumber;
        const char* selected;
    } cases[] = {
        {"1-1-7", 7, "1-1-7.tumi"},
        {"5-2-7", 7, "5-2-7.tumi"},
        {"", 9, "3-1-9.tumi"},       // an older options file: its number is the issue's alone
        {"", 7, "3-1-9.tumi"},       // ... a number two issues have: the newest instead
        {"1-1-7", 9, "3-1-9.tumi"},  // an older version chose another issue since
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lastIssue) + " " + std::to_string(c.lastNumber));
        options.LastIssue = c.lastIssue;
        options.LastNumber = c.lastNumber;
        tumFileDlg dialog(nullptr, options);
        roNumberTree& tree = *dialog.tree();
        ASSERT_NE(tree.selectedIssue(), nullptr);
        EXPECT_EQ(tree.selectedIssue()->fileName(), c.selected);

        const struct {
            const char* file;
            const wchar_t* share;
        } shares[] = {{"5-2-7.tumi", L"решено: 10%"}, {"1-1-7.tumi", L"решено: 20%"}, {"3-1-9.tumi", L"решено: 30%"}};
        for (const auto& share : shares) {
            ASSERT_TRUE(tree.selectIssueFile(tree.computerGroup(), share.file));
            EXPECT_EQ(tree.GetItemText(tree.GetSelection(), 2), share.share) << share.file;
        }
    }

    // Closing remembers the issue by all three numbers, and by the number
    // older versions read.
    {
        tumFileDlg dialog(nullptr, options);
        ASSERT_TRUE(dialog.tree()->selectIssueFile(dialog.tree()->computerGroup(), "5-2-7.tumi"));
        dialog.closeDialog();
    }
    EXPECT_EQ(options.LastIssue, "5-2-7");
    EXPECT_EQ(options.LastNumber, 7);
    const std::string ini = tumtest::readAll(options.iniPath());
    EXPECT_NE(ini.find("LastIssue = 5-2-7\r\n"), std::string::npos);
    EXPECT_NE(ini.find("LastNumber = 7\r\n"), std::string::npos);

    // Deleting 1-1-7 takes its own line only. The list is written in the
    // new form; the older line of 7, which neither issue could claim, stays.
    tumFileDlg dialog(nullptr, options);
    ASSERT_TRUE(dialog.tree()->selectIssueFile(dialog.tree()->computerGroup(), "1-1-7.tumi"));
    prompt.answers = {true};
    dialog.deleteSelectedIssue();
    // The list is written through a queue, so the file is read back only after its pending writes
    // are done.
    tum::waitForWrites(list);
    // The former line "9" now reads "3-1-9", because that issue claimed it when the tree was
    // filled.
    EXPECT_EQ(tumtest::readAll(list), "7 решено: 99%\r\n3-1-9 решено: 30%\r\n5-2-7 решено: 10%\r\n");
}

TEST_F(Chooser, ChoosingALocalIssueOpensItAtItsLastPageAndRemembersIt) {
    const wxString path = write(1, 2, 30, "Кроссворды", "05.01.24", 3);
    // Three pages with no moves, page 2 written last.
    tumtest::writeAll(path.Left(path.length() - 1) + "s",
                      std::string("\3\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0", 20));
    options.LastNumber = 30;
    tumFileDlg dialog(nullptr, options);
    ASSERT_NE(dialog.tree()->selectedIssue(), nullptr);  // the last issue is selected at the start

    // ShowModal blocks, so the choice is queued beforehand; it runs inside the modal loop and ends
    // it with wxID_OK.
    dialog.CallAfter([&dialog] { dialog.chooseIssue(); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // Ownership passes to the caller, so the issue can outlive the dialog.
    std::unique_ptr<tumNumber> issue = dialog.takeIssue();
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(issue->pages.size(), 3u);
    // Pages are counted from 0: this is the third page, as recorded in the solution file.
    EXPECT_EQ(issue->current, 2u);
    EXPECT_EQ(options.LastNumber, 30);
    EXPECT_NE(tumtest::readAll(options.iniPath()).find("LastNumber = 30"), std::string::npos);
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(Chooser, ADamagedLocalIssueIsReportedAndKept) {
    const wxString damaged = home.dataDir() + "/1-2-30.tumi";
    tumtest::writeAll(damaged, "damaged");
    // The issue file cannot be read, so its line in the list supplies the title and date under
    // which the tree shows it.
    tumtest::writeAll(home.dataDir() + "/numbers.lst", "1-2-30.tumi|Кроссворды|05.01.24\r\n");
    tumFileDlg dialog(nullptr, options);
    // Set to a known value first, so that the check at the end shows that a failed choice does not
    // close the dialog as accepted.
    dialog.SetReturnCode(wxID_CANCEL);
    ASSERT_TRUE(dialog.tree()->selectIssueNumber(dialog.tree()->computerGroup(), 30));

    dialog.chooseIssue();

    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, L"Номер повреждён!");
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка");
    EXPECT_EQ(dialog.openedIssue(), nullptr);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(wxFileExists(damaged));
}

TEST_F(Chooser, ChoosingASiteIssueDownloadsAndOpensIt) {
    // The site's files are kept outside the data folder, so an issue that turns up there can only
    // have come by download.
    const wxString siteDir = home.path() + "/site-issues";
    tum::makeDirs(siteDir, 0700);
    tumi::writeIssueFixture(siteDir, issueJson(1, 2, 12, "Кроссворд", "05.01.24", 2));
    tumi::writeIssueFixture(siteDir, issueJson(2, 2, 15, "Кроссворд", "12.01.24"));
    nlohmann::json catalogue = siteCatalogue();
    // With 12 bought but not on the computer, fetching the list asks whether to download it.
    catalogue["accounts"][0]["bought"] = {12};
    DemoSite site(catalogue, {}, siteDir);
    pointAt(site);
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    roNumberTree& tree = *dialog.tree();

    tree.Select(tree.siteGroup());
    tree.itemSelected(tree.siteGroup());  // the offer to download it is declined
    EXPECT_EQ(prompt.asked.size(), 1u);
    ASSERT_TRUE(tree.selectIssueFile(tree.siteGroup(), "1-2-12.tumi"));
    dialog.chooseIssue();

    // The declined offer downloaded nothing, so this single request comes from choosing the issue.
    ASSERT_EQ(site.requests(kDownload).size(), 1u);
    EXPECT_TRUE(wxFileExists(home.dataDir() + "/1-2-12.tumi"));
    auto* opened = dynamic_cast<tumNumber*>(dialog.openedIssue());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->pages.size(), 2u);
    EXPECT_EQ(options.LastNumber, 12);
    // The computer group lists the downloaded issue.
    EXPECT_EQ(tree.localIssues().size(), 1u);
    EXPECT_EQ(countIssues(tree, tree.computerGroup()), 1u);
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(Chooser, BoughtIssuesAreOfferedAndShownOnTheComputerOnceDownloaded) {
    const wxString siteDir = home.path() + "/site-issues";
    tum::makeDirs(siteDir, 0700);
    tumi::writeIssueFixture(siteDir, issueJson(1, 2, 12, "Кроссворд", "05.01.24"));
    tumi::writeIssueFixture(siteDir, issueJson(2, 2, 15, "Кроссворд", "12.01.24"));
    nlohmann::json catalogue = siteCatalogue();
    catalogue["accounts"][0]["bought"] = {12, 15};
    DemoSite site(catalogue, {}, siteDir);
    pointAt(site);
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    roNumberTree& tree = *dialog.tree();
    // One yes is enough: the question covers all bought issues together, though each is then
    // downloaded by a request of its own.
    prompt.answers = {true};

    tree.Select(tree.siteGroup());
    tree.itemSelected(tree.siteGroup());

    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, L"На сайте есть купленные номера. Загрузить их?");
    EXPECT_EQ(site.requests(kDownload).size(), 2u);
    EXPECT_EQ(countIssues(tree, tree.computerGroup()), 2u);
    EXPECT_EQ(countIssues(tree, tree.siteGroup()), 3u);
    // The first downloaded issue is the last one now, and selected.
    ASSERT_NE(tree.selectedIssue(), nullptr);
    EXPECT_EQ(tree.selectedIssue()->fileName(), "1-2-12.tumi");
    // The site's own entry for 2-2-15 changes its picture too, now that a copy is on the computer.
    EXPECT_EQ(imageOf(tree, child(tree, child(tree, child(tree, child(tree, tree.siteGroup(), L"Кроссворды"), "arh"),
                                              "2024"),
                                  L"Кроссворд № 2")),
              roNumberTree::PicturesImage);
}

TEST_F(Chooser, SelectingTheEmptySiteGroupFetchesAfterTheEvent) {
    DemoSite site(siteCatalogue());
    pointAt(site);
    tumFileDlg dialog(nullptr, options);
    dialog.setSiteDialogs(&dialogs);
    roNumberTree& tree = *dialog.tree();
    tree.Select(tree.siteGroup());
    // As the toolkit reports a click: from the view inside the tree.
    wxDataViewEvent selected(wxEVT_DATAVIEW_SELECTION_CHANGED, tree.GetDataView(),
                             wxDataViewItem(tree.siteGroup().GetID()));
    // The event is sent to the inner view, so it takes the same route through the tree control as
    // a real click.
    tree.GetDataView()->ProcessWindowEvent(selected);
    // Nothing may be fetched while the selection event is still being handled; the request appears
    // once settle() has run the queued call.
    EXPECT_TRUE(site.requests(kPriceList).empty());
    settle();
    EXPECT_EQ(site.requests(kPriceList).size(), 1u);
    EXPECT_EQ(countIssues(tree, tree.siteGroup()), 3u);
    EXPECT_EQ(tree.GetSelection(), tree.siteGroup());
}

TEST_F(Chooser, AnAddedFileIsImportedUnderItsNameAndSelected) {
    const wxString elsewhere = home.path() + "/downloads";
    tum::makeDirs(elsewhere, 0700);
    const wxString source = tumi::writeIssueFixture(elsewhere, issueJson(7, 1, 250, "Новый", "05.01.24"));
    // Holds the same bytes as the valid file, so the refusal below can only be due to the name,
    // which lacks the three numbers.
    tumtest::writeAll(elsewhere + "/issue.tumi", tumtest::readAll(source));
    tumFileDlg dialog(nullptr, options);

    EXPECT_FALSE(dialog.addIssueFile(elsewhere + "/issue.tumi"));
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка");

    ASSERT_TRUE(dialog.addIssueFile(source));
    // The import copies the file unchanged, byte for byte.
    EXPECT_EQ(tumtest::readAll(home.dataDir() + "/7-1-250.tumi"), tumtest::readAll(source));
    ASSERT_NE(dialog.tree()->selectedIssue(), nullptr);
    EXPECT_EQ(dialog.tree()->selectedIssue()->fileName(), "7-1-250.tumi");
    EXPECT_TRUE(dialog.tree()->selectionIsBelow(dialog.tree()->computerGroup()));
}

TEST_F(Chooser, ClosingRemembersOnlyALocalSelection) {
    DemoSite site(siteCatalogue());
    pointAt(site);
    write(2, 2, 15, "Кроссворд", "12.01.24");
    {
        tumFileDlg dialog(nullptr, options);
        dialog.setSiteDialogs(&dialogs);
        ASSERT_TRUE(dialog.tree()->fetchCatalogue());
        ASSERT_TRUE(dialog.tree()->selectIssueFile(dialog.tree()->siteGroup(), "1-2-12.tumi"));
        dialog.closeDialog();
        // The selected site issue has number 12, yet the remembered number stays 0, because it was
        // chosen in the site group.
        EXPECT_EQ(options.LastNumber, 0);
    }
    tumFileDlg dialog(nullptr, options);
    ASSERT_TRUE(dialog.tree()->selectIssueNumber(dialog.tree()->computerGroup(), 15));
    // Sends what the window's own close button would send, from inside the modal loop. The dialog
    // ends as cancelled but still saves the selected local issue.
    dialog.CallAfter([&dialog] {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog.GetId());
        close.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(close);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(options.LastNumber, 15);
    EXPECT_NE(tumtest::readAll(options.iniPath()).find("LastNumber = 15"), std::string::npos);
}

TEST_F(Chooser, TheDialogHasItsButtonsAndTree) {
    tumFileDlg dialog(nullptr, options);
    EXPECT_EQ(dialog.GetTitle(), L"Выбор номера");
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dialog.HasFlag(wxMAXIMIZE_BOX));
    EXPECT_EQ(dialog.FindWindow(roFileDlg::ID_TREE), dialog.tree());
    const struct {
        int id;
        const wchar_t* label;
    } buttons[] = {{1101, L"Выбрать"}, {1103, L"Профиль"}, {1104, L"Добавить"}, {1105, L"Удалить"},
                   {wxID_CLOSE, L"Закрыть"}};
    for (const auto& b : buttons) {
        wxWindow* w = dialog.FindWindow(b.id);
        ASSERT_NE(w, nullptr) << b.id;
        EXPECT_EQ(w->GetLabel(), b.label);
    }
    // As the default item this button is what Enter triggers.
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(1101));
    // The columns as the other tests read them: 0 is the label, 1 the date and 2 the solved share.
    EXPECT_EQ(dialog.tree()->GetColumnCount(), 3u);
}
