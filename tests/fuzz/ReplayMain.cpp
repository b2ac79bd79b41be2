// Without libFuzzer (a build by g++): replays each input file or folder given, then, with
// --mutations N, runs N inputs made by changing those at random (a fixed seed, so a run repeats).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunOne(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Words and symbols of the dialect that a mutation may put in, so that changes reach past the tokenizer.
const std::vector<std::string> kPieces = {
    " SELECT ", " FROM DUAL ", " WHERE ", " || ", " + ", " - ", " * ", " / ", "(", ")", ",", "'", "\"", ":A",
    " ROWNUM ", " SYSDATE ", " NULL ", "TO_DATE(", "TO_CHAR(", "ADD_MONTHS(", "LPAD(", "SUBSTR(", "UPPER(",
    " => ", " MERGE INTO ", " WHEN MATCHED THEN UPDATE SET ", " CASE WHEN ", " END ", "9999999999999999999",
    "1e308", "'31/02/2024'", "'DD/MM/YYYY'", "\x80", "\xC3\xA3", " UNION ALL ", " ORDER BY 1 ", "(+)", ";"};

std::string Mutate(std::string input, std::mt19937& random) {
  const int changes = 1 + static_cast<int>(random() % 4);
  for (int k = 0; k < changes; ++k) {
    const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
    switch (random() % 4) {
      case 0: input.insert(at, kPieces[random() % kPieces.size()]); break;
      case 1:
        if (at < input.size()) input.erase(at, 1 + random() % 8);
        break;
      case 2:
        if (at < input.size()) input[at] = static_cast<char>(random() % 256);
        break;
      default: input.insert(at, input.substr(random() % (input.size() + 1), random() % 32)); break;
    }
  }
  return input.substr(0, 4096);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> inputs;
  long mutations = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--mutations" && i + 1 < argc) {
      mutations = std::strtol(argv[++i], nullptr, 10);
    } else if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg)) inputs.push_back(ReadFile(entry.path()));
    } else {
      inputs.push_back(ReadFile(arg));
    }
  }
  if (inputs.empty()) {
    std::cerr << "usage: driver_fuzz [--mutations N] FILE|FOLDER...\n";
    return 2;
  }
  for (const auto& input : inputs) RunOne(input);
  std::mt19937 random(20261215);
  for (long n = 0; n < mutations; ++n) RunOne(Mutate(inputs[random() % inputs.size()], random));
  std::cout << inputs.size() << " inputs and " << mutations << " changed inputs ran\n";
  return 0;
}
