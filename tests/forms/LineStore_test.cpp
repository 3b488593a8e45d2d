// The store of list lines: every line read back as it was appended, at the edges of its 64 KiB blocks and when one
// line is longer than a block; fields filled to their widths in characters; the widest line by characters.
#include "forms/internal/LineStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line of that many bytes, its text telling its number, filled with a letter that tells it too; empty for 0.
std::string numberedLine(std::size_t number, std::size_t bytes) {
    if (bytes == 0)
        return {};
    std::string line = std::to_string(number) + ':';
    line.resize(std::max(bytes, line.size()), static_cast<char>('a' + number % 26));
    return line;
}

void expectLines(const forms::LineStore& store, const std::vector<std::string>& lines) {
    ASSERT_EQ(store.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        // Compared without printing lines of many kilobytes.
        ASSERT_TRUE(store.line(i) == lines[i])
            << "line " << i << " reads back " << store.line(i).size() << " bytes, appended " << lines[i].size();
}

TEST(LineStore, LinesReadBackAsAppendedAcrossBlockEdgesAndPastABlock) {
    const struct {
        const char* name;
        std::vector<std::size_t> lengths;
    } cases[] = {
        // 64 lines of 1000 bytes, and blanks' room, fill a block short of its end: the next lines begin the next.
        {"lines of 1000 bytes over several blocks", std::vector<std::size_t>(300, 1000)},
        {"lines of every length up to 700",
         [] {
             std::vector<std::size_t> lengths;
             for (std::size_t i = 0; i < 1500; ++i)
                 lengths.push_back(i * 37 % 701);
             return lengths;
         }()},
        {"empty lines", std::vector<std::size_t>(70'000, 0)},
        {"a line longer than a block among short ones", {10, 20, 100'000, 30, 40}},
        {"a line longer than a block first and last", {200'000, 5, 70'000}},
        {"two lines longer than a block in a row", {65'536, 65'537, 1}},
        // The long line's block has room left for an empty line, which must not begin past 64 KiB.
        {"an empty line after a line longer than a block", {100'000, 0, 5}},
        {"a block filled nearly to its end, then a long line", {65'000, 200, 80'000, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::LineStore store;
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < c.lengths.size(); ++i) {
            lines.push_back(numberedLine(i, c.lengths[i]));
            store.append(lines.back());
        }
        expectLines(store, lines);
        store.clear();
        EXPECT_EQ(store.size(), 0u);
        EXPECT_FALSE(store.widestLine());
        store.append(std::string_view("again"));
        expectLines(store, {"again"});
    }
}

TEST(LineStore, FieldsAreFilledToTheirWidthInCharactersAndAlwaysSeparated) {
    const std::string longText(300, 'x');
    const struct {
        const char* name;
        std::vector<forms::LineField> fields;
        std::string line;
    } cases[] = {
        {"ASCII fields", {{"6204", 6}, {"ZZ", 3}, {"*"}}, "6204   ZZ  *"},
        {"a text as wide as its field", {{"620", 3}, {"1"}}, "620 1"},
        {"a longer text whole", {{"6204ZZ", 3}, {"1"}}, "6204ZZ 1"},
        {"characters, not bytes, fill a field",
         {{"\xC3\xA9t\xC3\xA9", 5}, {"\xF0\x9F\x94\xA7", 2}, {"|"}},
         "\xC3\xA9t\xC3\xA9   \xF0\x9F\x94\xA7  |"},
        {"a field wider than 128 characters", {{"\xC3\xA9", 200}, {"|"}}, "\xC3\xA9" + std::string(200, ' ') + "|"},
        {"an ASCII field as wide", {{"A", 200}, {"|"}}, "A" + std::string(200, ' ') + "|"},
        {"an empty field", {{"", 4}, {"|"}}, "     |"},
        {"a field longer than a block",
         {{longText, 10}, {std::string_view(longText).substr(0, 7), 70'000}},
         longText + " " + std::string(7, 'x') + std::string(70'000 - 7 + 1, ' ')},
    };
    forms::LineStore store;
    for (const auto& c : cases) {
        // Three fields at most: the store takes a list of fields as the lookups write it.
        std::vector<forms::LineField> f = c.fields;
        f.resize(3);
        store.append({f[0], f[1], f[2]});
        EXPECT_EQ(store.line(store.size() - 1), c.line) << c.name;
    }
}

TEST(LineStore, TheWidestLineHasTheMostCharactersAndIsTheFirstOfThem) {
    forms::LineStore store;
    EXPECT_FALSE(store.widestLine());
    store.append(std::string_view(""));
    EXPECT_EQ(store.widestLine(), 0u) << "an empty line is the widest of one";
    store.append(std::string_view("abcd"));
    store.append(std::string_view("\xC3\xA9\xC3\xA9\xC3\xA9")); // 6 bytes, 3 characters
    store.append(std::string_view("wxyz"));
    EXPECT_EQ(store.widestLine(), 1u);
    store.append({{"\xF0\x9F\x94\xA7", 4}}); // 4 characters and the separating blank
    EXPECT_EQ(store.widestLine(), 4u);
}

} // namespace
