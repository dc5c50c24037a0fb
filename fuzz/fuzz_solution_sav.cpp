// The solved-share list "solution.sav" on arbitrary bytes: read as the issue
// chooser reads it, written back through the write queue (now and then onto
// a disk that refuses it), and read again, which must give the same list
// with each text made fit for one line; a refused write keeps the old file.
// The first byte's low bit makes the disk refuse; the rest is the file.
#include "FuzzSupport.h"

#include "issue/SolvedShareList.h"
#include "platform/Folders.h"
#include "platform/TextLines.h"
#include "platform/WriteQueue.h"

#include <map>
#include <string>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    if (size < 1) return 0;
    const bool writesFail = data[0] & 1;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const wxString path = tum::dataDir() + "/solution.sav";
    fuzzsupport::writeFile(path, bytes);
    forgetSolvedShareList();
    const std::map<SolvedShareKey, wxString> read = solvedShareList();
    std::map<SolvedShareKey, wxString> fit;
    for (const auto& [number, text] : read) {
        check(text.find('\n') == wxString::npos, "a text is one line");
        fit[number] = tum::oneLine(text);
    }

    fuzzsupport::setWritesFail(writesFail);
    check(writeSolvedShareList(), "the list is handed over");
    tum::finishWrites();
    if (writesFail) {
        check(fuzzsupport::readFile(path) == bytes, "a refused write keeps the old file");
        return 0;
    }
    const std::string written = fuzzsupport::readFile(path);
    forgetSolvedShareList();
    check(solvedShareList() == fit, "the list written reads back the same");
    // Written once more, the file does not change: it is the list's own form.
    writeSolvedShareList();
    tum::finishWrites();
    check(fuzzsupport::readFile(path) == written, "the list's own form is written the same again");
    return 0;
}
