// kxi18nwrite <module> <language> <code> <texts> <output>: writes a translation file (.kxo) of
// one module for one locale from a texts file of "msgid"/"msgstr" line pairs:
//
//   msgid Choose your language
//   msgstr Scegli la tua lingua
//
// In both texts "\n", "\t" and "\\" stand for a line end, a tab and a backslash; lines that are
// empty or start with "#" are skipped. The file holds the module, language and code texts, the
// number of pairs and the pairs, each text as a 32-bit big-endian length and its bytes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

void writeCount(std::ofstream& out, std::size_t count) {
  const auto n = static_cast<std::uint32_t>(count);
  const char bytes[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                         static_cast<char>(n)};
  out.write(bytes, 4);
}

void writeText(std::ofstream& out, const std::string& text) {
  writeCount(out, text.size());
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The pairs of the texts file; false with the line number of the first malformed line.
bool readPairs(const char* path, std::vector<std::pair<std::string, std::string>>* pairs, int* badLine) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  std::string key;
  bool haveKey = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    *badLine = number;
    if (!haveKey && line.rfind("msgid ", 0) == 0) {
      key = unescape(line.substr(6));
      haveKey = true;
    } else if (haveKey && line.rfind("msgstr ", 0) == 0) {
      pairs->emplace_back(key, unescape(line.substr(7)));
      haveKey = false;
    } else {
      return false;
    }
  }
  *badLine = 0;
  return !haveKey;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: kxi18nwrite <module> <language> <code> <texts> <output>\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  int badLine = 0;
  if (!readPairs(argv[4], &pairs, &badLine)) {
    std::fprintf(stderr, "kxi18nwrite: %s: unreadable or malformed at line %d\n", argv[4], badLine);
    return 1;
  }
  std::ofstream out(argv[5], std::ios::binary | std::ios::trunc);
  for (const char* header : {argv[1], argv[2], argv[3]}) writeText(out, header);
  writeCount(out, pairs.size());
  for (const auto& [key, value] : pairs) {
    writeText(out, key);
    writeText(out, value);
  }
  if (!out.flush()) {
    std::fprintf(stderr, "kxi18nwrite: cannot write %s\n", argv[5]);
    return 1;
  }
  return 0;
}
