// The writers count their steps in the main window's saving progress: the
// text writer one per block and per drawn connection at every level, the
// binary writer one per block, and the block-file command starts the count
// over the block's tree or keeps the caption's progress off.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/line_styles.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "scheme/bitmap_pool.h"
#include "scheme/connection.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_file_test_support.h"
#include "tests/common/fake_main_form_services.h"
#include "variables/struct_holder.h"

namespace {

int32_t SaveProgressDrawnConnections(TMacroBlock* subsystem) {
  int32_t n = 0;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->PointCount() > 0) ++n;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (auto* inner = dynamic_cast<TMacroBlock*>(child)) n += SaveProgressDrawnConnections(inner);
  return n;
}

class SchemeSaveProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
    TFileLoadParameters params;
    params.FileName = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
                      QStringLiteral("/fixtures/round_trip_scheme.txt");
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types_;
    params.LineStyles = &styles_;
    loaded_.reset(LoadSchemeFile(nullptr, params));
    root_ = dynamic_cast<TMacroBlock*>(loaded_.get());
    ASSERT_NE(root_, nullptr);
  }
  void TearDown() override {
    loaded_.reset();
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
  TStructHolder types_;
  TLineStyleHolder styles_;
  std::unique_ptr<TBlock> loaded_;
  TMacroBlock* root_ = nullptr;
};

TEST_F(SchemeSaveProgress, TextCountsBlocksAndDrawnConnectionsBinaryCountsBlocks) {
  // The fixture has nested subsystems and connections, so both kinds of
  // step and every level are seen.
  const int32_t blocks = root_->TreeBlockCount();
  const int32_t connections = SaveProgressDrawnConnections(root_);
  ASSERT_GT(blocks, 2);
  ASSERT_GT(connections, 0);
  EXPECT_EQ(root_->TreeObjectCount(), blocks + connections);

  TFakeMainFormServices progress;
  ASSERT_TRUE(SaveSchemeText(true, root_, 0, &types_, dir_.filePath("s.txt"), nullptr, false,
                             false, &styles_));
  // A text save ends exactly at the count its progress started with.
  EXPECT_EQ(progress.Steps, root_->TreeObjectCount());

  progress.Steps = 0;
  ASSERT_TRUE(SaveSchemeBin(root_, &types_, dir_.filePath("s.bin"), true, false, &styles_));
  EXPECT_EQ(progress.Steps, blocks);
  // The writers themselves start no count and leave the caption alone.
  EXPECT_TRUE(progress.Events.empty());
}

TEST_F(SchemeSaveProgress, BlockFileStartsTheCountOrKeepsTheCaptionsProgressOff) {
  TMacroBlock* inner = nullptr;
  for (TBlock* child = root_->FirstChild; child && !inner; child = child->Next)
    inner = dynamic_cast<TMacroBlock*>(child);
  ASSERT_NE(inner, nullptr);
  {
    TFakeMainFormServices progress;
    ASSERT_TRUE(SaveBlockFile(false, inner, dir_.filePath("shown.zpx"), true, false));
    EXPECT_EQ(progress.Events,
              (std::vector<std::string>{"start " + std::to_string(inner->TreeObjectCount()),
                                        "start 0", "plain caption"}));
    EXPECT_EQ(progress.Steps, inner->TreeObjectCount());
    EXPECT_EQ(progress.StepsWhileOff, 0);
    EXPECT_TRUE(progress.ShowsProgress);
  }
  TFakeMainFormServices progress;
  ASSERT_TRUE(SaveBlockFile(false, inner, dir_.filePath("quiet.zpx"), false, false));
  EXPECT_TRUE(progress.Events.empty());
  EXPECT_EQ(progress.StepsWhileOff, progress.Steps);
  EXPECT_GT(progress.Steps, 0);
  // The setting comes back as it was.
  EXPECT_TRUE(progress.ShowsProgress);
}

TEST_F(SchemeSaveProgress, LoadingShowsTheTranslatedWordInTheCaption) {
  const QString before = GeneralWord(gwLoading);
  SetGeneralWord(gwLoading, QStringLiteral("Reading"));
  TFakeMainFormServices progress;
  TFileLoadParameters params;
  params.FileName = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
                    QStringLiteral("/fixtures/round_trip_scheme.txt");
  params.ShowMessages = false;
  params.WholeScheme = true;
  params.Structs = &types_;
  params.LineStyles = &styles_;
  std::unique_ptr<TBlock> again(LoadSchemeFile(nullptr, params));
  SetGeneralWord(gwLoading, before);
  ASSERT_NE(again, nullptr);
  ASSERT_FALSE(progress.Captions.empty());
  EXPECT_EQ(progress.Captions.front(), "Reading");
}

}  // namespace
