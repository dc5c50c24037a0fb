// The site's account answer on arbitrary bytes: the lists of issues the
// account ever had and has bought, and the states the chooser raises.
#include "FuzzSupport.h"

#include "site/SiteProtocol.h"
#include "site/SiteRequest.h"

#include <wx/xml/xml.h>

#include <cstdint>
#include <string>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    // The length is passed explicitly, so zero bytes inside the input reach the parser instead of
    // ending the text.
    const std::string answer(reinterpret_cast<const char*>(data), size);
    wxXmlDocument doc;
    if (!parseAnswerXml(answer, doc)) return 0;
    siteProtocol::AccountLists lists;
    if (!siteProtocol::accountLists(*doc.GetRoot(), lists)) {
        // A refusal must leave both lists empty, not half filled.
        check(lists.ever.empty() && lists.bought.empty(), "no lists without the element");
        return 0;
    }
    AccountStates states;
    for (long n : lists.ever) {
        check(n >= 1 && n <= 999999999, "an issue number has 1 to 9 digits");
        states.raise(n, AccountStates::HeldBefore);
    }
    // Raised after the first loop, so an issue in both lists, say 345, goes from HeldBefore to
    // Available.
    for (long n : lists.bought) {
        check(n >= 1 && n <= 999999999, "an issue number has 1 to 9 digits");
        states.raise(n, AccountStates::Available);
        check(states.state(n) == AccountStates::Available, "a bought issue is available");
    }
    // Checked only after both loops, so a later raise that lowered an earlier state would show;
    // the comparison relies on the order of the state values.
    for (long n : lists.ever) check(states.state(n) >= AccountStates::HeldBefore, "states only rise");
    return 0;
}
