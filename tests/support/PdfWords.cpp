/*
 * Extracts a PDF's words with their page and box. It runs pdftotext -bbox into a temporary HTML
 * file beside the PDF and scans that output with one regular expression. FindWord then picks a
 * word by text and page from the list.
 */
#include "tests/support/PdfWords.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <regex>

extern char** environ;

namespace vcl::test {

namespace fs = std::filesystem;

std::vector<TPdfWord> PdfWords(const fs::path& pdf) {
  // The HTML is written next to the PDF and removed after reading, so the PDF's folder must be
  // writable.
  const fs::path html = fs::path(pdf).replace_extension(".bbox.html");
  std::vector<std::string> args = {"pdftotext", "-bbox", pdf.string(), html.string()};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH for pdftotext; if it cannot be started the test fails and an empty
  // list is returned.
  if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv.data(), environ) != 0) {
    ADD_FAILURE() << "pdftotext is missing";
    return {};
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(html);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(html);
  std::vector<TPdfWord> words;
  // One pattern matches both a page start and a word; only word matches set group 5, and that
  // tells them apart.
  const std::regex item(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  // Starts at -1 so that the first page tag makes it 0.
  int page = -1;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (!m[5].matched) {
      ++page;
      continue;
    }
    // The word text is taken exactly as it stands in the HTML, with no entity decoding.
    words.push_back({page, m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

const TPdfWord* FindWord(const std::vector<TPdfWord>& words, const std::string& text, int page) {
  for (const TPdfWord& word : words)
    if (word.Page == page && word.Text == text) return &word;
  return nullptr;
}

}  // namespace vcl::test
