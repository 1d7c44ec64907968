// Runs the saved inputs of one fuzz target through its entry point, in the
// plain build, without a fuzzing engine: the seed corpus and every input that
// once made the target fail must keep passing.
//
//   fuzz_replay <target> <folder or file>...
//
// A folder that does not exist is skipped (a target may have no saved
// failures yet). Exits 1 for an unknown target or when nothing was run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_replay_targets.h"

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& place) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (std::filesystem::is_regular_file(place, error)) {
    files.push_back(place);
  } else if (std::filesystem::is_directory(place, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(place, error))
      if (entry.is_regular_file(error) && entry.path().filename().string()[0] != '.')
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <target> <folder or file>...\n", argv[0]);
    return 1;
  }
  const TFuzzReplayTarget* target = nullptr;
  for (int i = 0; i < FuzzReplayTargetCount; ++i)
    if (std::strcmp(FuzzReplayTargets[i].Name, argv[1]) == 0) target = &FuzzReplayTargets[i];
  if (target == nullptr) {
    std::fprintf(stderr, "unknown fuzz target %s\n", argv[1]);
    return 1;
  }
  int initArgc = 1;
  char** initArgv = argv;
  target->Init(&initArgc, &initArgv);
  int runs = 0;
  for (int i = 2; i < argc; ++i) {
    for (const auto& file : InputsOf(argv[i])) {
      std::ifstream in(file, std::ios::binary);
      const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
      std::printf("%s\n", file.string().c_str());
      std::fflush(stdout);
      // Like the engine, hand over a buffer of exactly the input's size
      // (never a null pointer, even for an empty input).
      std::vector<uint8_t> copy(bytes.begin(), bytes.end());
      static uint8_t none = 0;
      target->Run(copy.empty() ? &none : copy.data(), copy.size());
      ++runs;
    }
  }
  std::printf("%d inputs of %s passed\n", runs, target->Name);
  return runs > 0 ? 0 : 1;
}
