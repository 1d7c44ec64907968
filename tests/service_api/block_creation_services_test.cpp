// Log lines, block descriptions and files, and blocks and subsystems
// created by models.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <thread>

#include "../execution/engine_test_support.h"
#include "connections/bus_port_block.h"
#include "foundation/block_creation.h"
#include "foundation/debug_log.h"
#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "connections/plain_connection.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "service_api/program_value_host.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"
#include "tests/scheme/binary_storage_support.h"
#include "tests/service_api/fake_program_value_host.h"

namespace {

// A block whose binary form cannot be written: it shows an appearance the
// refusing storage will not write (a stand-in the block never draws).
class TUnsavableBlock : public TServiceTestModelBlock {
 public:
  TUnsavableBlock(TMacroBlock* parent, const char* name) : TServiceTestModelBlock(parent, name) {
    storage.RefusesLooks = true;
    // Only its address matters: the block needs a look that is not null, and nothing may read it
    // as a real one.
    static char standIn;
    SimpleDisp = reinterpret_cast<TBlockSimpleDispParams*>(&standIn);
  }
  ~TUnsavableBlock() override { SimpleDisp = nullptr; }
  // Storage that refuses to write any appearance, while it lives.
  TBinTestPictures storage;
};

struct TCreationScheme {
  // Engine and Creation stand before Root so that they outlive the blocks, including those the
  // tests create under it.
  TEngineTestScope Engine;
  TServiceTestCreation Creation;
  TMacroBlock Root{nullptr, "", false};
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TBlock* A = NewServiceTestBlock(S, "A", {{"x", 'D'}});
};

std::string FileText(const QString& path) {
  QFile file(path);
  // A marker that differs from the empty text of a file that exists but holds nothing.
  if (!file.open(QIODevice::ReadOnly)) return "<none>";
  return file.readAll().toStdString();
}

// Globals, because the presenter is a plain function with no place for state.
QString gShownText;
QString gShownCaption;
int RecordBox(const QString& text, const QString& caption, int) {
  gShownText = text;
  gShownCaption = caption;
  return 1;
}

}  // namespace

TEST(BlockCreationServices, TypeCodesCreateTheirKindsUnderFreeNames) {
  TCreationScheme s;
  struct TCase {
    int32_t code;
    int32_t kind;
    const char* name;
  };
  // A null name takes the kind's own stem with the first free number. Each code is one bit of its
  // own, and the block becomes the last child at the given place.
  const TCase cases[] = {{1, bkSubsystem, "Sys1"}, {2, bkModel, "Block1"},
                         {4, bkInput, "Input1"},   {8, bkOutput, "Output1"},
                         {64, bkBusPort, "Port1"}};
  for (const TCase& c : cases) {
    auto* block = static_cast<TBlock*>(zpxCreateBlockA(s.S, c.code, nullptr, 5, 6));
    ASSERT_NE(block, nullptr) << c.code;
    EXPECT_EQ(block->GetKind(), c.kind);
    EXPECT_EQ(block->NameUtf8(), c.name);
    EXPECT_EQ(block->Parent, s.S);
    EXPECT_EQ(s.S->LastChild, block);
    EXPECT_EQ(block->X, 5);
    EXPECT_EQ(block->Y, 6);
  }
  auto* sub = static_cast<TMacroBlock*>(zpxCreateBlockW(s.S, 1, u"Sys1", 0, 0));
  ASSERT_NE(sub, nullptr);
  // The number asked for is dropped and the search starts again from the stem: "Sys1" is taken, so
  // "Sys" gets 2.
  EXPECT_EQ(sub->NameUtf8(), "Sys2");  // taken: the stem's lowest free number
  EXPECT_NE(sub->VarStruct, nullptr);
  EXPECT_FALSE(sub->Layers.empty());
  EXPECT_FALSE(sub->LayerConfigs.empty());
  // Five blocks from the table and the subsystem above; checked here, before the further creations
  // add to it.
  EXPECT_EQ(s.Engine.Host.Rebuilds, 6);  // one per creation
  // Gen, Gen3 and Gen1 exist: the next Gen takes the lowest free number.
  zpxCreateBlockA(s.S, 2, "Gen", 0, 0);
  zpxCreateBlockA(s.S, 2, "Gen3", 0, 0);
  zpxCreateBlockA(s.S, 2, "Gen1", 0, 0);
  auto* gen = static_cast<TBlock*>(zpxCreateBlockA(s.S, 2, "Gen", 0, 0));
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->NameUtf8(), "Gen2");
  // 3 would be the codes 1 and 2 together, so codes cannot be combined.
  for (int32_t code : {0, 3, 16, 32, 128})
    EXPECT_EQ(zpxCreateBlockA(s.S, code, "X", 0, 0), nullptr) << code;
  EXPECT_EQ(zpxCreateBlockA(s.A, 2, "X", 0, 0), nullptr);  // not a subsystem
}

TEST(BlockCreationServices, LinksWaitWhileUpdatesAreSuspended) {
  TCreationScheme s;
  TFakeProgramValueHost host;
  // Declared after the host, so it is destroyed first and the host is not left installed once it
  // is gone.
  const TInstallScope installedHost(InstallProgramValueHost, &host);
  zpxSetSystemUpdate(0);
  EXPECT_EQ(zpxGetSystemInt(17), 0);
  ASSERT_NE(zpxCreateSystemA(s.S, "N", 0, 0, nullptr, 0), nullptr);
  // With updates off, the subsystem that received the new block is only marked, and its links are
  // compiled later.
  EXPECT_TRUE(s.S->LinksPending);
  s.Engine.Host.Running = true;
  ASSERT_NE(zpxCreateBlockA(s.S, 2, "M", 0, 0), nullptr);
  // While the calculation runs, the subsystem is handed to the program's queue. It is there once,
  // from M alone: N was created before Running was set.
  EXPECT_EQ(host.Queued, std::vector<TMacroBlock*>{s.S});
  s.Engine.Host.Running = false;
  // Switched on again, the marked subsystem is compiled.
  zpxSetSystemUpdate(1);
  EXPECT_FALSE(s.S->LinksPending);
  EXPECT_EQ(zpxGetSystemInt(17), 1);
}

TEST(BlockCreationServices, SubsystemsAlwaysGetStandardContentsAndTakeFromASource) {
  TCreationScheme s;
  // The settings of S differ from those of a new subsystem, so each check below can tell a copied
  // value from a standard one.
  s.S->AddLayer("Extra", false, 0);
  s.S->DefaultTitle = false;
  s.S->Title = "Mine";
  s.S->WinWidth = 321;
  // With options 0 the source is given but nothing is taken from it, so "Extra" must be absent.
  // The variables, layers and layer configurations come with every new subsystem.
  auto* plain = static_cast<TMacroBlock*>(zpxCreateSystemA(&s.Root, nullptr, 1, 2, s.S, 0));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->NameUtf8(), "Sys1");
  EXPECT_NE(plain->VarStruct, nullptr);
  EXPECT_FALSE(plain->Layers.empty());
  EXPECT_FALSE(plain->LayerConfigs.empty());
  EXPECT_EQ(plain->FindLayerByName("Extra"), nullptr);
  EXPECT_EQ(plain->X, 1);

  // The options together bring the layers, the title and the window size.
  auto* copied = static_cast<TMacroBlock*>(zpxCreateSystemW(&s.Root, u"C", 0, 0, s.S, 1 | 4));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->FindLayerByName("Extra"), nullptr);
  EXPECT_FALSE(copied->DefaultTitle);
  EXPECT_EQ(copied->Title, "Mine");
  EXPECT_EQ(copied->WinWidth, 321);
  // A source that is not a subsystem is ignored with its options.
  auto* ignored = static_cast<TMacroBlock*>(zpxCreateSystemA(&s.Root, "I", 0, 0, s.A, 1 | 4));
  ASSERT_NE(ignored, nullptr);
  EXPECT_EQ(ignored->FindLayerByName("Extra"), nullptr);
  EXPECT_TRUE(ignored->DefaultTitle);
  EXPECT_EQ(zpxCreateSystemA(s.A, "X", 0, 0, nullptr, 0), nullptr);
}

TEST(BlockCreationServices, DuplicatesCopyTheBlockOrLeaveNothingBehind) {
  TCreationScheme s;
  s.A->SetVarValueTextByPath("x", "6.5");
  ZPX_BLOCKDESCRIPTION d{};
  d.servSize = sizeof d;
  auto* copy = static_cast<TBlock*>(zpxDuplicateBlock(s.A, &s.Root, 30, 40, &d));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent, &s.Root);
  EXPECT_EQ(copy->GetVarValueTextByPath("x"), "6.5");
  EXPECT_EQ(copy->X, 30);
  EXPECT_EQ(copy->Y, 40);
  EXPECT_NE(copy->Id, 0u);
  // The record describes the new block, not the one it was copied from.
  EXPECT_EQ(d.Block, copy);

  // The duplicate is made through the block's binary form, so a block that cannot be written
  // cannot be copied either. It lives in S and does not change the count taken for Root.
  auto* bad = new TUnsavableBlock(s.S, "U");
  const int32_t before = ServiceTestChildCount(&s.Root);
  EXPECT_EQ(zpxDuplicateBlock(bad, &s.Root, 0, 0, nullptr), nullptr);
  // A failed duplicate must not leave a half-made block in the target.
  EXPECT_EQ(ServiceTestChildCount(&s.Root), before);
  EXPECT_EQ(zpxDuplicateBlock(s.A, s.A, 0, 0, nullptr), nullptr);
  EXPECT_EQ(zpxDuplicateBlock(nullptr, &s.Root, 0, 0, nullptr), nullptr);
}

TEST(BlockCreationServices, LogLinesAppendOrStartTheFileAnew) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("log.txt").toStdString();
  // The last argument 0 appends and 1 starts the file anew, which is why the later read shows a
  // single line. Both text forms write the same bytes, each line ending in \r\n.
  EXPECT_EQ(zpxdebugLogStringA(file.c_str(), "line", 0), 1);
  EXPECT_EQ(zpxdebugLogStringW(reinterpret_cast<const ZPX_WCHAR*>(QString::fromStdString(file).utf16()),
                               u"line", 0),
            1);
  EXPECT_EQ(FileText(QString::fromStdString(file)), "line\r\nline\r\n");
  EXPECT_EQ(zpxdebugLogStringA(file.c_str(), "line", 1), 1);
  EXPECT_EQ(FileText(QString::fromStdString(file)), "line\r\n");
  // A null text still counts as a line: it adds an empty one and succeeds.
  EXPECT_EQ(zpxdebugLogStringA(file.c_str(), nullptr, 0), 1);
  EXPECT_EQ(FileText(QString::fromStdString(file)), "line\r\n\r\n");
  // The log does not create folders, so the call reports 0.
  const std::string missing = dir.filePath("no/such/folder/log.txt").toStdString();
  EXPECT_EQ(zpxdebugLogStringA(missing.c_str(), "x", 0), 0);
  // The level is shared by the process and is put back at the end, so that other tests keep their
  // logging.
  const int32_t level = LogLevel.load();
  LogLevel = 0;
  EXPECT_EQ(zpxdebugLogStringA(nullptr, "text", 0), 0);
  LogLevel = level;
}

TEST(BlockCreationServices, BlockDescriptionsGoToAFileOrABox) {
  TCreationScheme s;
  s.A->X = 3;
  s.A->Y = 4;
  QTemporaryDir dir;
  const std::string file = dir.filePath("info.txt").toStdString();
  // A given title is put before the kind word with a space; null leaves it out, as in the second
  // line. The second call appends to the file of the first.
  zpxdebugBlockInfoA(s.A, file.c_str(), "T");
  zpxdebugBlockInfoA(s.S, file.c_str(), nullptr);
  EXPECT_EQ(FileText(QString::fromStdString(file)),
            "T Блок: \":S:A\" (3,4)\r\nПодсистема: \":S\" (0,0)\r\n");
  // Without a file the text goes to a message box. The presenter is replaced so that no real box
  // waits for a user, and put back at the end.
  const TMessageBoxPresenter saved = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&RecordBox);
  // With no title the caption is the name of the service; a given title takes its place, as the
  // call below shows.
  zpxdebugBlockInfoA(nullptr, nullptr, nullptr);
  EXPECT_EQ(gShownText.toStdString(), "Передан не идентификатор блока");
  EXPECT_EQ(gShownCaption.toStdString(), "zpxdebugBlockInfo");
  zpxdebugBlockInfoW(s.A, nullptr, u"Mine");
  EXPECT_EQ(gShownCaption.toStdString(), "Mine");
  SetMessageBoxPresenter(saved);
}

TEST(BlockCreationServices, BlockDescriptionsTakeTheTranslatedKindWords) {
  TCreationScheme s;
  QTemporaryDir dir;
  const std::string file = dir.filePath("info.txt").toStdString();
  // The word is looked up when the description is made, so a changed translation takes effect at
  // once. It is put back before the check because other tests expect the standard word.
  const QString before = GeneralWord(gwMsgBlockTypeSystem);
  SetGeneralWord(gwMsgBlockTypeSystem, QStringLiteral("Subsystem"));
  zpxdebugBlockInfoA(s.S, file.c_str(), nullptr);
  SetGeneralWord(gwMsgBlockTypeSystem, before);
  EXPECT_EQ(FileText(QString::fromStdString(file)), "Subsystem: \":S\" (0,0)\r\n");
}

TEST(BlockCreationServices, BlockFilesAreSavedOnTheMainThreadOnly) {
  TCreationScheme s;
  QTemporaryDir dir;
  const std::string file = dir.filePath("sub/a.blk").toStdString();
  // The folder "sub" does not exist. With 0 the save fails; with 1 the service creates the folder
  // first, as the successful call further down shows.
  EXPECT_EQ(zpxSaveBlockToFileA(s.A, file.c_str(), 0, nullptr), 0);  // no folder
  int32_t fromThread = -1;
  // Joined at once, so the result can be read without a race. The arguments are those that succeed
  // on the main thread below, which leaves the thread as the reason for the 0.
  std::thread([&] { fromThread = zpxSaveBlockToFileA(s.A, file.c_str(), 1, nullptr); }).join();
  EXPECT_EQ(fromThread, 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  ASSERT_EQ(zpxSaveBlockToFileA(s.A, file.c_str(), 1, nullptr), 1);
  EXPECT_NE(FileText(QString::fromStdString(file)).find("EXPBLKUT8"), std::string::npos);

  auto* port = static_cast<TBlock*>(zpxCreateBlockA(s.S, 64, nullptr, 0, 0));
  const std::string portFile = dir.filePath("p.blk").toStdString();
  // A bus port cannot be saved on its own, and the refusal must not leave an empty file behind.
  EXPECT_EQ(zpxSaveBlockToFileA(port, portFile.c_str(), 0, nullptr), 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(portFile)));

  // The saved file inserts again.
  auto* inserted = static_cast<TBlock*>(zpxCreateBlockFromFileA(file.c_str(), &s.Root, 7, 8, nullptr));
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->Parent, &s.Root);
  // The temporary string lives until the end of the whole expression, so its c_str() is valid
  // during the call.
  EXPECT_EQ(zpxCreateBlockFromFileA(dir.filePath("none.blk").toStdString().c_str(), &s.Root, 0, 0,
                                    nullptr),
            nullptr);
}

TEST(BlockCreationServices, DuplicatedSubsystemsBringTheirContent) {
  TCreationScheme s;
  s.A->SetVarValueTextByPath("x", "2");
  auto* copy = static_cast<TMacroBlock*>(zpxDuplicateBlock(s.S, &s.Root, 0, 0, nullptr));
  ASSERT_NE(copy, nullptr);
  // Root already has an "S", so the copy must get another name; the inner block keeps "A" because
  // its new parent has no other.
  EXPECT_NE(copy->NameUtf8(), "S");
  EXPECT_EQ(copy->GetKind(), bkSubsystem);
  TBlock* inner = copy->FindBlockByName("A");
  ASSERT_NE(inner, nullptr);
  // Another object with the same value: the content is copied, not shared with the source.
  EXPECT_NE(inner, s.A);
  EXPECT_EQ(inner->GetVarValueTextByPath("x"), "2");
  EXPECT_FALSE(copy->Layers.empty());
}
