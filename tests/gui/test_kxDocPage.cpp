// docs/writing-a-control.md quotes the code of its example: each C++ block of the page follows a
// line <!-- quote <file> <region> --> and must equal the lines between "// [doc <region>]" and
// the next "// [doc end]" of that file (the region's common indent taken off), so that the page
// says what the tested code does.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string docRead(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

std::vector<std::string> docLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The region's lines without their common indent; empty when the file has no such region.
std::vector<std::string> docRegion(const std::string& path, const std::string& region) {
  std::vector<std::string> lines = docLines(docRead(path)), out;
  bool inside = false;
  for (const std::string& line : lines) {
    std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (inside && trimmed == "// [doc end]") break;
    if (inside) out.push_back(line);
    if (trimmed == "// [doc " + region + "]") inside = true;
  }
  size_t indent = std::string::npos;
  for (const std::string& line : out)
    if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
  for (std::string& line : out) line = line.empty() ? line : line.substr(indent);
  return out;
}

// What the page gets wrong, one line each; quoted counts the blocks it quotes.
std::vector<std::string> docMismatches(const std::string& page, const std::string& root, int* quoted) {
  std::vector<std::string> lines = docLines(page), wrong;
  *quoted = 0;
  std::string file, region;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::string open, verb;
    if (words >> open >> verb && open == "<!--" && verb == "quote") {
      words >> file >> region;
      continue;
    }
    if (lines[i] != "```cpp") continue;
    std::vector<std::string> block;
    while (++i < lines.size() && lines[i] != "```") block.push_back(lines[i]);
    if (file.empty()) {
      wrong.push_back("a block at line " + std::to_string(i) + " quotes nothing");
    } else if (std::vector<std::string> want = docRegion(root + "/" + file, region); want.empty()) {
      wrong.push_back(file + " has no region " + region);
    } else if (block != want) {
      wrong.push_back("the block of " + file + " " + region + " differs from the file");
    }
    *quoted += !file.empty();
    file.clear();
  }
  return wrong;
}

TEST(DocPage, EveryBlockOfWritingAControlEqualsTheRegionItQuotes) {
  std::string page = docRead(KX_SOURCE_ROOT "/docs/writing-a-control.md");
  ASSERT_FALSE(page.empty());
  int quoted = 0;
  EXPECT_EQ(docMismatches(page, KX_SOURCE_ROOT, &quoted), std::vector<std::string>{});
  EXPECT_GE(quoted, 8);
}

TEST(DocPage, AChangedLineAMissingRegionAndAnUnquotedBlockAreFound) {
  std::vector<std::string> region = docRegion(KX_SOURCE_ROOT "/tests/gui/doc/kxSwatch.h", "fields");
  ASSERT_FALSE(region.empty());
  std::string block;
  for (const std::string& line : region) block += line + "\n";
  const std::string quote = "<!-- quote tests/gui/doc/kxSwatch.h fields -->\n```cpp\n";
  int quoted = 0;
  EXPECT_TRUE(docMismatches(quote + block + "```\n", KX_SOURCE_ROOT, &quoted).empty());
  std::string changed = block;
  changed[changed.find("level")] = 'L';
  EXPECT_EQ(docMismatches(quote + changed + "```\n", KX_SOURCE_ROOT, &quoted).size(), 1u);
  EXPECT_EQ(docMismatches("<!-- quote tests/gui/doc/kxSwatch.h none -->\n```cpp\nx\n```\n", KX_SOURCE_ROOT, &quoted),
            std::vector<std::string>{"tests/gui/doc/kxSwatch.h has no region none"});
  EXPECT_EQ(docMismatches("```cpp\nx\n```\n", KX_SOURCE_ROOT, &quoted).size(), 1u);
}

}  // namespace
