#pragma once
// Installed package records (".pkg") as the outside updater writes them,
// for the tests of their reader and of the operations that load them.

#include <cstdint>
#include <string>
#include <vector>

#include "record_fakes.h"
#include "tools/common/checksums.h"
#include "tools/uninstaller/package_platform_file.h"

namespace uninstaller {

// A record as the updater writes it.
struct TPkg {
  std::string Package = "Core";
  std::string Platform;
  uint32_t Time = 10;
  std::string Title = "Ядро";
  bool PlatformSpecific = false;
  bool Installed = true;
  uint32_t BodyVersion = 0;
  std::string Group;  // empty: no group record
  uint32_t GroupTime = 1;
  std::vector<uint64_t> Sizes{1000, 24};
  std::string AutoPattern = "LOGS\\*.LOG";
  std::string Lines;  // body version 1: the text of item 1
  bool BreakBodyTrailer = false;
};

inline std::string PackageRecordSum(const std::string& section) {
  const auto sums = ChecksumPair::Of(section.data(), section.size()).Bytes();
  return std::string(sums.begin(), sums.end());
}

inline std::string PackageRecordTime(uint32_t low) { return LeWord(low) + LeWord(0); }

inline std::string BuildPackageRecord(const TPkg& p) {
  std::string header = LeString(p.Package) + LeString(p.Platform) + PackageRecordTime(p.Time) + PackageRecordTime(p.Time) +
                       LeWord(77) + LeWord(5) + LeWord(3) + "abc" + LeWord(0);
  std::string package = LeWord(0) + LeString(p.Package) + LeString(p.Group) +
                        std::string(1, p.PlatformSpecific ? '\1' : '\0') + LeWord(9) +
                        LeString(p.Title) + LeChecked(0) + std::string(1, '\0') + LeString("descr") +
                        LeChecked(0) + std::string(1, '\0') + std::string(1, '\0') +
                        std::string(1, '\0') + LeWord(3) + LeChecked(0) + PackageRecordTime(p.Time);
  std::string platform;
  if (p.Group.empty()) {
    platform += std::string(1, '\0');
  } else {
    platform += std::string(1, '\1') + LeWord(0) + LeString(p.Group) + LeWord(1) +
                LeString("Группа " + std::to_string(p.GroupTime)) + LeChecked(0) +
                std::string(1, '\0') + LeWord(4) + LeChecked(0) + PackageRecordTime(p.GroupTime);
  }
  platform += LeWord(2) + LeWord(0) + LeChecked(1) + LeWord(0) + LeString(p.AutoPattern) +
              std::string(1, '\1') + LeString("core.zip") + LeString("http://a\nhttp://b") +
              LeWord(0) + LeChecked(0) + LeChecked(static_cast<uint32_t>(p.Sizes.size()));
  for (uint64_t s : p.Sizes) platform += LeWord(static_cast<uint32_t>(s)) + LeWord(static_cast<uint32_t>(s >> 32));
  if (p.BodyVersion == 1) {
    if (!p.Lines.empty()) platform += LeWord(1) + LeString("first") + LeWord(1) + LeString(p.Lines);
    platform += LeWord(7) + LeString("dropped") + LeWord(0);
  }
  std::string body = package + platform;
  std::string bodySum = PackageRecordSum(body);
  if (p.BreakBodyTrailer) bodySum[0] ^= 1;
  const char flag = p.Installed ? '\1' : '\0';
  return std::string(kPackagePlatformSignature) + flag + flag + LeString("file text") + LeWord(0) +
         header + PackageRecordSum(header) + LeWord(p.BodyVersion) + body + bodySum;
}

}  // namespace uninstaller
