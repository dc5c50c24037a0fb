// A page of one piece puzzle on its own canvas, painted once so that it is
// laid out, and built again from its saved solution file on demand.
#pragma once

#include "PuzzleFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace puzzletest {

template <class T>
struct PiecePage {
    std::unique_ptr<PuzzleIssue> issue;
    std::unique_ptr<TestCanvas> canvas;
    std::unique_ptr<T> page;

    explicit PiecePage(const tumi::Json& json)
        : issue(std::make_unique<PuzzleIssue>(std::initializer_list<tumi::Json>{json})),
          canvas(std::make_unique<TestCanvas>(1280, 1024)),
          page(issue->build<T>(canvas->window())) {
        if (page) paintPage(*page, 1280, 1024);
    }
    // The page destroyed (which saves its solution file) and built again.
    void rebuild() {
        page.reset();
        page = issue->build<T>(canvas->window());
        ASSERT_TRUE(page);
        paintPage(*page, 1280, 1024);
    }
};

}  // namespace puzzletest
