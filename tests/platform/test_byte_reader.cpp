#include "platform/ByteReader.h"

#include <gtest/gtest.h>

using tum::ByteReader;

TEST(ByteReader, LittleEndianNumbers) {
    const uint8_t d[] = {0x01, 0x02, 0x03, 0x04, 0xFF, 0x34, 0x12};
    ByteReader r(d, sizeof d);
    uint32_t u;
    int8_t s;
    uint16_t w;
    ASSERT_TRUE(r.u32(u));
    EXPECT_EQ(u, 0x04030201u);
    ASSERT_TRUE(r.i8(s));
    EXPECT_EQ(s, -1);
    ASSERT_TRUE(r.u16(w));
    EXPECT_EQ(w, 0x1234);
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok());
}

TEST(ByteReader, ShortReadFailsAndStaysFailed) {
    const uint8_t d[] = {1, 2, 3};
    ByteReader r(d, sizeof d);
    uint32_t u = 77;
    EXPECT_FALSE(r.u32(u));
    EXPECT_EQ(u, 77u);
    uint8_t b;
    EXPECT_FALSE(r.u8(b));  // sticky, although one byte would be there
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(ByteReader, SkipAndSubReaderBounds) {
    const uint8_t d[] = {1, 2, 3, 4, 5};
    ByteReader r(d, sizeof d);
    ByteReader s = r.sub(3);
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(s.size(), 3u);
    uint32_t u;
    EXPECT_FALSE(s.u32(u));  // the sub-reader ends at its own end
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.skip(3));
    ByteReader big = ByteReader(d, sizeof d).sub(size_t(-1));
    EXPECT_FALSE(big.ok());
}

TEST(ByteReader, PageStrings) {
    // "Да" then a zero byte: the text ends there, the count is consumed.
    const uint8_t d[] = {4, 0, 0xC4, 0xE0, 0, 0xFF, 7};
    ByteReader r(d, sizeof d);
    wxString s;
    ASSERT_TRUE(r.pageString(s));
    EXPECT_EQ(s, wxString(L"Да"));
    uint8_t b;
    ASSERT_TRUE(r.u8(b));
    EXPECT_EQ(b, 7);

    const uint8_t empty[] = {0, 0};
    ByteReader e(empty, 2);
    ASSERT_TRUE(e.pageString(s));
    EXPECT_TRUE(s.empty());

    const uint8_t tooLong[] = {5, 0, 'a', 'b'};
    ByteReader t(tooLong, sizeof tooLong);
    EXPECT_FALSE(t.pageString(s));

    // A text beyond the cut keeps its beginning and "…", and the reader
    // still steps over all of it; a text that fits stays whole.
    const uint8_t five[] = {5, 0, 'a', 'b', 'c', 'd', 'e', 9, 3, 0, 'x', 'y', 'z'};
    ByteReader c(five, sizeof five);
    ASSERT_TRUE(c.pageString(s, 3));
    EXPECT_EQ(s, wxString(L"ab…"));
    ASSERT_TRUE(c.u8(b));
    EXPECT_EQ(b, 9);
    ASSERT_TRUE(c.pageString(s, 3));
    EXPECT_EQ(s, "xyz");
}
