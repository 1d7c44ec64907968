// Every scheme the repository carries (the examples and the tests' schemes)
// read and written in every form, with the bytes of each form checked
// against the list in fixtures/every_scheme_bytes.txt. A change to any
// reader or writer that changes one byte of any of them fails here.
//
// The forms: the text and binary forms of the scheme as read, the text and
// binary forms of the scheme read back from its binary form, and the
// transfer stream (the clipboard's form) of the scheme as read.
//
// After a deliberate change of a format, ZPX_WRITE_SCHEME_BYTES=<file>
// writes the new list there.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/local_mem_io.h"
#include "pictures/picture_library_hooks.h"
#include "scheme_files/scheme_transfer_stream.h"
#include "scheme_file_test_support.h"

namespace {

QString RepositoryRoot() {
  return QDir::cleanPath(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
                         QStringLiteral("/../.."));
}

QString BytesListPath() {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
         QStringLiteral("/fixtures/every_scheme_bytes.txt");
}

// The schemes: the examples, every fixture folder's and the program tests'
// text and binary schemes, as paths from the repository's root.
std::vector<QString> RepositorySchemes() {
  const QString root = RepositoryRoot();
  std::vector<QString> found;
  auto add = [&](const QString& folder, bool deep) {
    QDirIterator it(root + QLatin1Char('/') + folder,
                    {QStringLiteral("*.txt"), QStringLiteral("*.zpx")}, QDir::Files,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString relative = QDir(root).relativeFilePath(path);
      if (relative.startsWith(QStringLiteral("tests/")) &&
          !relative.contains(QStringLiteral("/fixtures/")) &&
          !relative.startsWith(QStringLiteral("tests/program/")))
        continue;
      if (relative.endsWith(QStringLiteral("CMakeLists.txt")) ||
          relative == QStringLiteral("tests/scheme_files/fixtures/every_scheme_bytes.txt"))
        continue;
      found.push_back(relative);
    }
  };
  add(QStringLiteral("examples"), false);
  add(QStringLiteral("tests"), true);
  std::sort(found.begin(), found.end());
  return found;
}

std::string Digest(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())),
                                  QCryptographicHash::Sha1)
      .toHex()
      .toStdString();
}

std::string TransferBytes(TMacroBlock* root) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  if (!WriteSchemeStream(root, &out, true)) return "failed";
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

// "<path> <form> <digest>" lines for one scheme; a form that does not come
// out is listed as "unread".
std::vector<std::string> SchemeLines(const QString& relative) {
  const std::string name = relative.toStdString();
  std::vector<std::string> lines;
  auto line = [&](const char* form, const std::string& digest) {
    lines.push_back(name + ' ' + form + ' ' + digest);
  };
  TSchemeInMemory scheme;
  std::unique_ptr<TMacroBlock> root =
      scheme.Load(ReadWholeFile(RepositoryRoot() + QLatin1Char('/') + relative));
  if (!root) {
    line("text", "unread");
    return lines;
  }
  const std::string binary = scheme.Binary(root.get());
  line("text", Digest(scheme.Text(root.get())));
  line("binary", Digest(binary));
  line("transfer", Digest(TransferBytes(root.get())));
  root.reset();
  TSchemeInMemory again;
  std::unique_ptr<TMacroBlock> fromBinary = again.Load(binary);
  if (!fromBinary) {
    line("binary-text", "unread");
    return lines;
  }
  line("binary-text", Digest(again.Text(fromBinary.get())));
  line("binary-binary", Digest(again.Binary(fromBinary.get())));
  return lines;
}

std::map<std::string, std::string> ListedLines() {
  std::map<std::string, std::string> listed;
  const std::string text = ReadWholeFile(BytesListPath());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t cut = line.rfind(' ');
    if (line.empty() || line[0] == '#' || cut == std::string::npos) continue;
    listed[line.substr(0, cut)] = line.substr(cut + 1);
  }
  return listed;
}

class EveryRepositoryScheme : public ::testing::Test {
 protected:
  void SetUp() override { InstallPictureLibraryHooks(); }

  TFileTestCreation creation_;
  TFakeWorkspaceHost workspace_;
};

TEST_F(EveryRepositoryScheme, ReadsAndWritesTheListedBytesInEveryForm) {
  const std::vector<QString> schemes = RepositorySchemes();
  ASSERT_GE(schemes.size(), 20u);
  std::vector<std::string> produced;
  for (const QString& scheme : schemes)
    for (const std::string& line : SchemeLines(scheme)) produced.push_back(line);

  if (const char* out = std::getenv("ZPX_WRITE_SCHEME_BYTES")) {
    std::string text =
        "# <scheme> <form> <sha1 of the bytes written>; made by every_scheme_bytes_test\n";
    for (const std::string& line : produced) text += line + '\n';
    WriteWholeFile(QString::fromLocal8Bit(out), text);
  }

  const std::map<std::string, std::string> listed = ListedLines();
  size_t checked = 0;
  for (const std::string& line : produced) {
    const size_t cut = line.rfind(' ');
    const auto it = listed.find(line.substr(0, cut));
    if (it == listed.end()) {
      ADD_FAILURE() << "not in the list: " << line;
      continue;
    }
    EXPECT_EQ(it->second, line.substr(cut + 1)) << line.substr(0, cut);
    ++checked;
  }
  EXPECT_EQ(checked, listed.size()) << "the list names schemes or forms no longer read";
}

// The same scheme twice gives the same bytes: nothing of the moment (a
// time, an address) reaches the forms the list checks.
TEST_F(EveryRepositoryScheme, WritesTheSameBytesEveryTime) {
  const QString scheme = QStringLiteral("examples/nested_subsystem.txt");
  EXPECT_EQ(SchemeLines(scheme), SchemeLines(scheme));
}

}  // namespace
