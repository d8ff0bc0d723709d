// The streams over PhysicsFS: buffered writing, reading to the end, open failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/physfs_stream.h"
#include "support/physfs_fixture.h"

namespace {

using PhysFsStreamTest = PhysFsTest;

TEST_F(PhysFsStreamTest, WritesEveryByteThroughTheBuffer) {
    std::string bytes;
    // The 26-letter cycle fits no power-of-two block, so a block of such a size lost or written
    // twice would shift the letters and fail the comparison.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>('a' + i % 26);
    {
        // The scope destroys the stream before the file is read back: nothing closes it by hand,
        // so its destructor must deliver the bytes still buffered.
        PhysFS::ofstream out("big.txt", PhysFS::Truncate);
        out << bytes;
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(save().read("big.txt"), bytes);

    PhysFS::ifstream in("big.txt");
    // Stream buffer iterators take the bytes raw, newlines and blanks included. The extra
    // parentheses keep this from being parsed as a function declaration.
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, bytes);
}

TEST_F(PhysFsStreamTest, CloseReportsSuccessAndAppendAddsToTheEnd) {
    {
        PhysFS::ofstream out("a.txt", PhysFS::Truncate);
        out << "one\n";
        EXPECT_TRUE(out.close());
        EXPECT_FALSE(out.close());  // already closed
    }
    {
        PhysFS::ofstream out("a.txt", PhysFS::Append);
        out << "two\n";
    }
    EXPECT_EQ(save().read("a.txt"), "one\ntwo\n");
}

TEST_F(PhysFsStreamTest, EmptyFileIsAtEndOnFirstRead) {
    save().write("empty.txt", "");
    PhysFS::ifstream in("empty.txt");
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    EXPECT_TRUE(in.eof());
}

TEST_F(PhysFsStreamTest, ReadsLinesAcrossBufferBoundaries) {
    std::string text;
    // Lines of 6, 7 and 8 bytes, 4690 in all, so line ends fall at shifting offsets.
    for (int i = 0; i < 600; ++i) text += "line" + std::to_string(i) + "\n";
    archive().write("lines.txt", text);  // found behind the save directory
    PhysFS::ifstream in("lines.txt");
    std::string line;
    int count = 0;
    // The text ends in a newline, so the read after line599 finds nothing and fails without
    // counting an empty line.
    while (std::getline(in, line)) {
        EXPECT_EQ(line, "line" + std::to_string(count));
        ++count;
    }
    EXPECT_EQ(count, 600);
}

TEST_F(PhysFsStreamTest, SeekFromEveryOrigin) {
    save().write("seek.txt", "0123456789");
    PhysFS::ifstream in("seek.txt");
    EXPECT_EQ(in.get(), '0');
    // One byte is consumed, so the reader stands at 1 and lands on 3, however far ahead the buffer
    // has read.
    in.seekg(2, std::ios_base::cur);  // the rest of the buffered bytes are accounted for
    EXPECT_EQ(in.get(), '3');
    // The end is 10, so this lands on 8.
    in.seekg(-2, std::ios_base::end);
    EXPECT_EQ(in.get(), '8');
    in.seekg(5, std::ios_base::beg);
    EXPECT_EQ(in.get(), '5');
}

TEST_F(PhysFsStreamTest, MissingFileThrowsWithItsName) {
    try {
        PhysFS::ifstream in("nowhere/missing.cfg");
        // Reached only if the constructor returns; without it, a missing exception would pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "file not found: nowhere/missing.cfg");
    }
    EXPECT_THROW(PhysFS::ofstream("x.txt", static_cast<PhysFS::OpenMode>(7)), std::invalid_argument);
}

}  // namespace
