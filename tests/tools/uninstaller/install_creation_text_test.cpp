// The installer's scrambled record of the folders it created.
#include <gtest/gtest.h>

#include <utility>

#include "record_fakes.h"
#include "tools/common/checksums.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/install_creation_text.h"

namespace uninstaller {
namespace {

std::string Record(const std::string& signature, const std::string& key, const std::string& text) {
  return InstallCreationRecord(signature, key, text);
}

TEST(InstallCreationText, ReadsTheLinesOfACorrectRecord) {
  const std::string text = "/opt/zpx\r\n/srv/zpx-data\n";
  for (const std::string& key : {std::string("k3y\x01\xFF"), std::string()}) {
    const std::string bytes = Record(kInstallCreationSignature, key, text);
    TBytesRead r(bytes.data(), bytes.size());
    QStringList lines;
    ASSERT_TRUE(ReadInstallCreationText(r, &lines, kInstallCreationSignature));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("/opt/zpx"), QStringLiteral("/srv/zpx-data")}));
  }
}

TEST(InstallCreationText, DamagedRecordsFail) {
  const std::string good = Record(kInstallCreationSignature, "key", "/opt/zpx");
  std::string changed = good;
  changed[23 + 11 + 8 + 2] ^= 0x20;  // a byte of the text
  std::string shortened = good.substr(0, good.size() - 1);
  const std::string other = Record("ZPX2InstallCreationInfX", "key", "/opt/zpx");
  for (const std::string* bytes : {&std::as_const(changed), &std::as_const(shortened), &other}) {
    TBytesRead r(bytes->data(), bytes->size());
    QStringList lines;
    EXPECT_FALSE(ReadInstallCreationText(r, &lines, kInstallCreationSignature));
  }
  // A wrong signature stops before the key.
  TBytesRead r(other.data(), other.size());
  EXPECT_FALSE(ReadInstallCreationText(r, nullptr, kInstallCreationSignature));
  EXPECT_EQ(r.Position(), 23u);
}

}  // namespace
}  // namespace uninstaller
