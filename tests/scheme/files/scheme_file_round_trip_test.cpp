// A scheme file with nested subsystems, every variable kind, port blocks,
// connections, layers, global data and shared wallpaper pictures loads
// and saves byte for byte, in text and in binary form; damaged copies of
// it load with errors and never crash.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <random>
#include <string>

#include "connections/line_styles.h"
#include "foundation/global_data_directory.h"
#include "scheme/bitmap_pool.h"
#include "scheme_file_test_support.h"
#include "scheme/files/scheme_file_reader.h"
#include "scheme/files/scheme_file_writer.h"
#include "variables/struct_holder.h"

namespace {

QString RoundTripFixturePath() {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
         QStringLiteral("/fixtures/round_trip_scheme.txt");
}

class SchemeFileRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
    fixture_ = ReadWholeFile(RoundTripFixturePath());
    ASSERT_FALSE(fixture_.empty());
  }
  void TearDown() override {
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }

  std::unique_ptr<TBlock> Load(const QString& path, TFileLoadParameters& params) {
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types_;
    params.LineStyles = &styles_;
    return std::unique_ptr<TBlock>(LoadSchemeFile(nullptr, params));
  }
  std::string SaveText(TBlock* root) {
    const QString path = dir_.filePath("out.txt");
    EXPECT_TRUE(SaveSchemeText(true, static_cast<TMacroBlock*>(root), 0, &types_, path, nullptr,
                               false, false, &styles_));
    return ReadWholeFile(path);
  }
  std::string SaveBin(TBlock* root) {
    const QString path = dir_.filePath("out.bin");
    EXPECT_TRUE(SaveSchemeBin(static_cast<TMacroBlock*>(root), &types_, path, true, false,
                              &styles_));
    return ReadWholeFile(path);
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
  TStructHolder types_;
  TLineStyleHolder styles_;
  std::string fixture_;
};

TEST_F(SchemeFileRoundTrip, TextLoadsAndSavesByteForByte) {
  TFileLoadParameters params;
  auto root = Load(RoundTripFixturePath(), params);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(params.Failed);
  EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
  EXPECT_EQ(WithoutVersionLine(SaveText(root.get())), WithoutVersionLine(fixture_));
}

TEST_F(SchemeFileRoundTrip, BinaryKeepsTheSchemeAndGivesTheSameText) {
  TFileLoadParameters params;
  auto root = Load(RoundTripFixturePath(), params);
  ASSERT_NE(root, nullptr);
  const std::string binary = SaveBin(root.get());
  root.reset();
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();

  const QString binPath = dir_.filePath("copy.bin");
  WriteWholeFile(binPath, binary);
  TFileLoadParameters binParams;
  auto fromBinary = Load(binPath, binParams);
  ASSERT_NE(fromBinary, nullptr);
  EXPECT_FALSE(binParams.Failed);
  EXPECT_EQ(SaveBin(fromBinary.get()), binary);
  // Text -> binary -> text.
  EXPECT_EQ(WithoutVersionLine(SaveText(fromBinary.get())), WithoutVersionLine(fixture_));
}

TEST_F(SchemeFileRoundTrip, DamagedCopiesFailWithoutCrashing) {
  TFileLoadParameters first;
  auto root = Load(RoundTripFixturePath(), first);
  ASSERT_NE(root, nullptr);
  const std::string binary = SaveBin(root.get());
  root.reset();
  const QString path = dir_.filePath("damaged");

  // Binary cut anywhere (every 13th length): a read failure, or the part
  // before the optional tail.
  for (size_t cut = 0; cut < binary.size(); cut += 13) {
    WriteWholeFile(path, binary.substr(0, cut));
    TFileLoadParameters params;
    auto partial = Load(path, params);
    EXPECT_TRUE(params.Failed) << "cut at " << cut;
  }
  // Text cut at every line: the unfinished section is reported with the
  // line where the text ended.
  int32_t reported = 0;
  for (size_t cut = fixture_.find('\n'); cut != std::string::npos;
       cut = fixture_.find('\n', cut + 1)) {
    WriteWholeFile(path, fixture_.substr(0, cut + 1));
    TFileLoadParameters params;
    auto partial = Load(path, params);
    ASSERT_NE(partial, nullptr);
    if (!params.Errors.isEmpty()) {
      ++reported;
      EXPECT_EQ(params.Errors.size(), qsizetype(params.ErrorLines.size()));
    }
  }
  EXPECT_GT(reported, 10);
  // Random bytes behind either signature, and forged counts.
  std::mt19937 random(7);
  for (int i = 0; i < 60; ++i) {
    std::string bytes = i % 2 ? binary : fixture_;
    for (int k = 0; k < 8; ++k)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    WriteWholeFile(path, bytes);
    TFileLoadParameters params;
    auto any = Load(path, params);
  }
}

}  // namespace
