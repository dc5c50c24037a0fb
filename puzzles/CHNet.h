// Two words from one set of one-letter pieces (page type 19): the twin of
// VMNet (see there) whose pieces are single letters; the letters that
// started in the first word stay highlighted wherever they are moved.
#pragma once

#include "puzzles/VMNet.h"

class CHNet : public VMNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

protected:
    CHNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) : VMNet(history, pageData, canvas, traits, 1) {}
};
