// tumi: makes and inspects issue files.
//   tumi build SOURCE.json OUT.tumi   compile a description into an issue file
//   tumi dump FILE.tumi               print the description of an issue file
//   tumi check FILE.tumi              list what is wrong; exit 1 when damaged
//   tumi solution FILE.tums           print a solution file's moves
#include "tools/tumi/Tumi.h"

#include "platform/AtomicFile.h"

#include <wx/init.h>

#include <cstdio>
#include <iostream>

namespace {

// Exit status 2 marks a wrong command line, apart from the 1 that failed commands return.
int usage() {
    std::cerr << "usage: tumi build SOURCE.json OUT.tumi\n"
                 "       tumi dump FILE.tumi\n"
                 "       tumi check FILE.tumi\n"
                 "       tumi solution FILE.tums\n";
    return 2;
}

// Prints the reason itself on failure, so callers only return 1. The limit is 256 shifted left by
// 20, or 268435456 bytes.
bool readInput(const char* path, std::string& bytes) {
    switch (tum::readFileBounded(wxString::FromUTF8(path), bytes, size_t(256) << 20)) {
    case tum::ReadResult::Ok:
        return true;
    case tum::ReadResult::Missing:
        std::cerr << path << ": no such file\n";
        return false;
    case tum::ReadResult::TooLarge:
        std::cerr << path << ": too large\n";
        return false;
    default:
        std::cerr << path << ": cannot be read\n";
        return false;
    }
}

// The whole issue file is made in memory before the target is touched, so a bad description leaves
// an existing target as it was.
int build(const char* source, const char* target) {
    std::string text;
    if (!readInput(source, text)) return 1;
    std::string bytes;
    try {
        bytes = tumi::buildIssueFile(tumi::parseSource(text));
    } catch (const std::exception& e) {
        std::cerr << source << ": " << e.what() << "\n";
        return 1;
    }
    std::string error;
    if (!tum::writeFileAtomic(wxString::FromUTF8(target), bytes, 0644, &error)) {
        std::cerr << target << ": " << error << "\n";
        return 1;
    }
    return 0;
}

int dump(const char* file) {
    std::string bytes;
    if (!readInput(file, bytes)) return 1;
    try {
        // The text is complete before anything is printed, so a file that throws leaves standard
        // output empty.
        std::cout << tumi::dumpIssue(tumi::inflateIssueFile(bytes)).dump(2) << "\n";
    } catch (const std::exception& e) {
        std::cerr << file << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Findings go to standard output, as they are the result asked for. Warnings alone still end in ok
// and exit status 0; one error is enough for 1.
int check(const char* file) {
    std::string bytes;
    if (!readInput(file, bytes)) return 1;
    bool damaged = false;
    for (const tumi::Finding& f : tumi::checkIssueFile(bytes, wxString::FromUTF8(file))) {
        std::cout << file << ": " << (f.error ? "error: " : "warning: ") << f.text << "\n";
        damaged = damaged || f.error;
    }
    if (!damaged) std::cout << file << ": ok\n";
    return damaged ? 1 : 0;
}

int solution(const char* file) {
    std::string bytes;
    if (!readInput(file, bytes)) return 1;
    bool ok = false;
    // Printed even for a damaged file, so the moves before the damage can be seen; ok then decides
    // the exit status.
    std::cout << tumi::describeSolution(bytes, ok);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Lives until main returns, so the library stays set up while a command runs. The counts below
    // include the program name: 4 means a command and two paths.
    wxInitializer init;
    if (!init.IsOk()) return 1;
    if (argc == 4 && std::string(argv[1]) == "build") return build(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "dump") return dump(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "check") return check(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "solution") return solution(argv[2]);
    return usage();
}
