// Models reaching the program's windows: the command queue (ignored codes,
// stop-first commands, holds by modal windows, the delayed block call), the
// drawing lock of a subsystem window, window configurations and help
// topics.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../execution/engine_test_support.h"
#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/modal_windows.h"
#include "scheme/macro_block.h"
#include "scheme/window_configs.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_window_host.h"
#include "service_api/program_value_host.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"
#include "tests/common/fake_document_opener.h"
#include "tests/service_api/fake_model_window_host.h"

namespace {

// Drives the public zpx window calls and checks what they leave in the fake window host, in block
// fields and in return values. A command call puts an entry in the program-wide queue, and the
// entry reaches Host when the test calls Run. The scheme is a root with subsystem S holding B1 and
// B2, installed as the service root so that names such as :S:B2 can be found. The queue outlives a
// test, so the scheme empties it on entry and on exit. Engine and Host are declared before Root
// and are therefore destroyed after it.
struct TModelWindowScheme {
  TEngineTestScope Engine;
  TFakeModelWindowHost Host;
  TMacroBlock Root{nullptr, "", false};
  TMacroBlock* S = nullptr;
  TBlock* B1 = nullptr;
  TBlock* B2 = nullptr;

  TModelWindowScheme() {
    S = new TMacroBlock(&Root, "S", false);
    B1 = NewServiceTestBlock(S, "B1", {});
    B2 = NewServiceTestBlock(S, "B2", {});
    SetServiceRootSystem(&Root);
    ModelCommandQueue().Clear();
  }
  ~TModelWindowScheme() {
    // This body runs before the members are destroyed, so the queue is emptied and the root
    // pointer withdrawn while Host and Root still exist.
    ModelCommandQueue().Clear();
    SetServiceRootSystem(nullptr);
  }
};

void WriteTextFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  // A failed ASSERT leaves just this helper; the calling test is marked as failed but carries on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // QFile closes the file when it goes out of scope, so the text is written out before the
  // caller's next step reads it.
  file.write(text);
}

}  // namespace

TEST(ModelWindowServices, NegativeCodesQueueNothingAndOthersRunInOrder) {
  TModelWindowScheme s;
  zpxExecuteCommandA(-1, 0, "a", "b");
  EXPECT_EQ(ModelCommandQueue().Count(), 0);
  zpxExecuteCommandA(8, 1, ":S", nullptr);
  zpxExecuteCommandW(4, 64, u"text", u"caption");
  zpxExecuteCommandA(1, 0, nullptr, nullptr);   // does nothing
  zpxExecuteCommandA(14, 0, nullptr, nullptr);  // nor does a code above 13
  // Of the five calls, -1 is turned away on entry, while 1 and 14 are queued and counted by Run
  // although they have no effect. So Count and Run give 4, yet the host sees two commands.
  EXPECT_EQ(ModelCommandQueue().Count(), 4);
  EXPECT_EQ(ModelCommandQueue().Run(), 4);
  EXPECT_EQ(s.Host.Commands, (std::vector<int32_t>{8, 4}));
  // The host joins the two texts with a bar. A null second text arrives as an empty one, and the
  // narrow and wide calls end in the same form.
  EXPECT_EQ(s.Host.Texts, (std::vector<std::string>{":S|", "text|caption"}));
  EXPECT_EQ(ModelCommandQueue().Count(), 0);
}

TEST(ModelWindowServices, AResetDuringTheCalculationStopsItFirstAndRunsAfterTheStop) {
  TModelWindowScheme s;
  s.Engine.Host.Running = true;
  // Command 7 needs the calculation stopped. The first Run therefore asks for one stop, executes
  // nothing and returns 0; command 4 behind it must wait too, or it would overtake the reset.
  zpxExecuteCommandA(7, 0, nullptr, nullptr);
  zpxExecuteCommandA(4, 0, "after", nullptr);
  EXPECT_EQ(ModelCommandQueue().Run(), 0);
  EXPECT_EQ(s.Engine.Host.Stops, 1);  // the recording host has stopped now
  EXPECT_TRUE(s.Host.Commands.empty());
  EXPECT_EQ(ModelCommandQueue().Count(), 2);
  EXPECT_EQ(ModelCommandQueue().Run(), 2);
  EXPECT_EQ(s.Host.Commands, (std::vector<int32_t>{7, 4}));
}

TEST(ModelWindowServices, CommandsWaitUntilEveryModalWindowOfAModelIsClosed) {
  TModelWindowScheme s;
  // The counter is program-wide and may not start at zero, so later checks compare with this
  // value.
  const int32_t modalBefore = ModalWindowCount;
  zpxBlockModalWinOpen(s.B1);
  zpxBlockModalWinOpen(s.B1);
  // Each open adds one to the block and to its parents. Two opens need two closes: after the first
  // close one window still counts, and Run keeps returning 0.
  EXPECT_EQ(s.B1->ModalWinCount, 2);
  EXPECT_EQ(s.S->ModalWinCount, 2);  // and every parent
  EXPECT_EQ(zpxModalWindowExists(), 1);
  zpxExecuteCommandA(5, 0, nullptr, nullptr);
  EXPECT_EQ(ModelCommandQueue().Run(), 0);
  zpxBlockModalWinClose(s.B1);
  EXPECT_EQ(ModelCommandQueue().Run(), 0);
  zpxBlockModalWinClose(s.B1);
  EXPECT_EQ(s.Root.ModalWinCount, 0);
  EXPECT_EQ(ModalWindowCount, modalBefore);
  EXPECT_EQ(ModelCommandQueue().Run(), 1);
  EXPECT_EQ(s.Host.Commands, std::vector<int32_t>{5});
  // An unbalanced close changes nothing.
  zpxBlockModalWinClose(s.B1);
  EXPECT_EQ(ModalWindowCount, modalBefore);
  EXPECT_EQ(s.B1->ModalWinCount, 0);

  // The queue's own holds nest the same way.
  zpxEnableCommandQueue(0);
  zpxEnableCommandQueue(0);
  zpxExecuteCommandA(6, 0, nullptr, nullptr);
  zpxEnableCommandQueue(1);
  EXPECT_EQ(ModelCommandQueue().Run(), 0);
  // Earlier steps may have asked for runs as well, so the count is taken just before the last
  // release and the difference is checked.
  const int requests = s.Host.RunRequests.load();
  zpxEnableCommandQueue(1);
  EXPECT_EQ(s.Host.RunRequests, requests + 1);  // the last release asks for a run
  EXPECT_EQ(ModelCommandQueue().Run(), 1);
}

TEST(ModelWindowServices, TheDelayedBlockCallReachesTheNamedBlock) {
  TModelWindowScheme s;
  AttachTestModel(*s.B2);
  std::vector<std::string> got;
  // The model may be called in other modes too, so the handler records the delayed call alone.
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    if (mode == ZPX_BFM_DELAYEDCALLCOMMAND) {
      auto* r = static_cast<ZPX_BLOCKDELAYEDCALLDATA*>(record);
      got.push_back(std::to_string(r->Flags) + ":" + r->TextA + ":" +
                    QString::fromUtf16(reinterpret_cast<const char16_t*>(r->TextW)).toStdString());
    }
    return 0;
  };
  zpxExecuteCommandA(13, 5, ":S:B2", "go");
  // A name that matches no block still uses up its queue entry. Run counts 2, but the model is
  // called once.
  zpxExecuteCommandA(13, 5, ":S:Nobody", "go");
  EXPECT_EQ(ModelCommandQueue().Run(), 2);
  // The record carries the text in both widths even though the narrow call supplied it, hence "go"
  // twice after the flags.
  EXPECT_EQ(got, std::vector<std::string>{"5:go:go"});
}

TEST(ModelWindowServices, TheDrawingLockBelongsToOneBlockOfTheSubsystem) {
  TModelWindowScheme s;
  // Flag 0 asks whether the block holds the lock, 1 takes it and 2 releases it. While B1 holds it,
  // B2 gets 0 for taking, asking and releasing, and its release does not free the lock. B2
  // succeeds in the last row because B1 has released it one row earlier.
  struct {
    TBlock* Block;
    int32_t Flags;
    int32_t Result;
  } const steps[] = {
      {s.B1, 0, 0}, {s.B1, 1, 1}, {s.B1, 0, 1}, {s.B2, 1, 0}, {s.B2, 0, 0},
      {s.B2, 2, 0}, {s.B1, 1, 1}, {s.B1, 4, 1}, {s.B1, 2, 1}, {s.B2, 1, 1},
  };
  int step = 0;
  // The rows have no names, so the step number identifies a failing one.
  for (const auto& c : steps) EXPECT_EQ(zpxLockDrawUpdates(c.Block, c.Flags), c.Result) << step++;
  EXPECT_EQ(s.S->DrawLockHolder, s.B2);
  EXPECT_EQ(zpxLockDrawUpdates(nullptr, 1), 0);  // no calling block
  EXPECT_EQ(zpxLockDrawUpdates(&s.Root, 1), 0);  // no parent subsystem
  {
    // With a caller in scope, a null block means that caller. B2 is the holder, so its release
    // succeeds and clears DrawLockHolder.
    TServiceCallerScope caller(s.B2);
    EXPECT_EQ(zpxLockDrawUpdates(nullptr, 2), 1);
  }
  EXPECT_EQ(s.S->DrawLockHolder, nullptr);
}

TEST(ModelWindowServices, WindowConfigurationsTakeOnlyWholeRecordsDuringTheirCall) {
  TModelWindowScheme s;
  AttachTestModel(*s.B1);
  ZPX_BFM_WINCONFIGDATA record{};
  record.servSize = sizeof record;
  record.PrivateId = 3;
  record.AdditionalInfoA = "extra";
  record.Left = 10;
  record.Top = 20;
  record.Width = 300;
  record.Height = 200;
  record.Maximized = 1;
  record.Visible = 1;
  {
    TServiceCallerScope caller(s.B1);
    zpxSaveWindowConfigA(&record);  // not inside a configuration call
  }
  // 76 bytes just reach the end of Visible, the last field needed; 72 bytes stop short of it, so
  // that record must be refused whole.
  const std::vector<int32_t> sizes = {static_cast<int32_t>(sizeof record), 76, 72};
  size_t call = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == 601) {
      // The i-th configuration call uses sizes[i], which matches the loop below as long as each
      // save calls the model once in this mode. The modulo keeps the index in range if it is
      // called more often.
      record.servSize = sizes[call++ % sizes.size()];
      zpxSaveWindowConfigA(&record);
    }
    return 0;
  };
  for (size_t i = 0; i < sizes.size(); ++i) {
    TWinConfig config;
    SaveWindowConfig(&s.Root, config);
    const bool whole = sizes[i] >= 76;  // must reach Visible
    // This must be an ASSERT, because Entries[0] is read next and does not exist in an empty list.
    ASSERT_EQ(config.Entries.size(), whole ? 1u : 0u) << sizes[i];
    if (!whole) continue;
    const TWinConfigEntry& e = config.Entries[0];
    EXPECT_EQ(e.Kind, 0);
    EXPECT_EQ(e.FullName, ":S:B1");
    EXPECT_EQ(e.PrivateId, 3);
    // The text may be kept in either raw form, so the one that is filled is compared.
    EXPECT_EQ(e.AdditionalInfo.RawUtf8().empty() ? e.AdditionalInfo.RawUnicode().toStdString()
                                                 : e.AdditionalInfo.RawUtf8(),
              "extra");
    EXPECT_EQ(e.Left, 10);
    EXPECT_EQ(e.Height, 200);
    EXPECT_EQ(e.Maximized, 1);
    EXPECT_EQ(e.Visible, 1);
  }
}

TEST(ModelWindowServices, HelpTopicsCheckedWithoutOpening) {
  TFakeDocumentOpener opener;
  const TInstallScope openerInstalled(InstallDocumentOpener, &opener);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WriteTextFile(dir.filePath("help.ui"), "[Topics]\r\nintro=page.html\r\nnone=missing.html\r\n");
  WriteTextFile(dir.filePath("page.html"), "<html></html>");
  const std::string file = dir.filePath("help.ui").toStdString();
  // The method is program-wide. The checks that follow are non-fatal, so the restoring line at the
  // end is reached even when one fails.
  const int32_t savedMethod = HelpExecMethod;
  HelpExecMethod = 0;
  // The results tell the failures apart: 3 for a topic that is not listed, 4 for a listed topic
  // whose page is missing. A help file that is itself absent gives 1 further down.
  struct {
    const char* Topic;
    int32_t CheckOnly;
    int32_t Result;
  } const cases[] = {
      {"intro", 1, 0}, {"nothing", 1, 3}, {"none", 1, 4}, {"intro", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zpxShowHelpA(file.c_str(), c.Topic, c.CheckOnly), c.Result) << c.Topic;
  EXPECT_EQ(opener.Opened.size(), 1);  // only the last one opened its page
  EXPECT_EQ(zpxShowHelpA(dir.filePath("absent.ui").toUtf8().constData(), "intro", 1), 1);
  EXPECT_EQ(zpxShowHelpFileA("", nullptr, 1), 4);
  EXPECT_EQ(zpxShowHelpFileW(reinterpret_cast<const ZPX_WCHAR*>(
                                 dir.filePath("page.html").utf16()),
                             u"top", 1),
            0);
  // The count is still 1, so a check that finds the page does not open it.
  EXPECT_EQ(opener.Opened.size(), 1);
  HelpExecMethod = savedMethod;
}

TEST(ModelWindowServices, StoredAndTemporaryCaptions) {
  TModelWindowScheme s;
  zpxSetSystemWindowCaptionA(s.S, "Mine", 0);
  EXPECT_EQ(s.S->GetCaption(), "Mine");
  zpxSetSystemWindowCaptionW(s.S, u"", 0);  // an empty caption is stored too
  EXPECT_EQ(s.S->GetCaption(), "");
  zpxSetSystemWindowCaptionA(s.S, "Shown", 1);  // no open window: nothing
  EXPECT_EQ(s.S->GetCaption(), "");
  // Null differs from an empty text: it drops the stored caption, and the title falls back to the
  // block's name.
  zpxSetSystemWindowCaptionA(s.S, nullptr, 0);
  EXPECT_TRUE(s.S->DefaultTitle);
  EXPECT_EQ(s.S->GetCaption(), "S");
  // A caption for an ordinary block must not be passed on to the subsystem that contains it.
  zpxSetSystemWindowCaptionA(s.B1, "Not a subsystem", 0);
  EXPECT_EQ(s.S->GetCaption(), "S");
}

TEST(ModelWindowServices, ModelThreadsQueueCommandsWhileTheMainThreadRunsThem) {
  TModelWindowScheme s;
  constexpr int kThreads = 3;
  constexpr int kPerThread = 500;
  std::atomic<int> finished{0};
  std::vector<std::thread> models;
  for (int t = 0; t < kThreads; ++t)
    models.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) zpxExecuteCommandA(4, i, "t", nullptr);
      // The count goes up after the thread's last command, so once it reaches 3 no further command
      // can arrive.
      finished.fetch_add(1);
    });
  int32_t ran = 0;
  while (finished.load() < kThreads) ran += ModelCommandQueue().Run();
  for (std::thread& m : models) m.join();
  // Commands queued after the loop's last Run but before the final count are picked up here. The
  // total must be 3 * 500 = 1500, with none lost or run twice.
  ran += ModelCommandQueue().Run();
  EXPECT_EQ(ran, kThreads * kPerThread);
  EXPECT_EQ(s.Host.Commands.size(), size_t(kThreads * kPerThread));
}

TEST(ModelWindowServices, MainWindowDialogsGoThroughItsHost) {
  TModelWindowScheme s;
  s.Engine.Host.InCalcMode = true;
  EXPECT_EQ(zpxCallSaveAsDialog(), 0);  // never in calculation mode
  s.Engine.Host.InCalcMode = false;
  EXPECT_EQ(zpxCallSaveAsDialog(), 1);
  zpxExecutePrintDialog(s.B1);  // not a subsystem: nothing
  zpxExecutePrintDialog(s.S);
  zpxExecutePrintDialog(nullptr);
  zpxShowBlockPanelTabW(2, u"Basic");
  // Both a file and a topic are needed; with either one null the call returns 0 and the host is
  // not asked.
  EXPECT_EQ(zpxShowSeeAlsoExamplesA("Examples", nullptr, 0), 0);
  EXPECT_EQ(zpxShowSeeAlsoExamplesA(nullptr, "topic", 0), 0);
  EXPECT_EQ(zpxShowSeeAlsoExamplesA("Examples", "topic", 1), 1);
  EXPECT_EQ(zpxShowSeeAlsoExamplesW(u"More.lst", u"t", 0), 1);
  // A file name without an extension gets .ui, while More.lst keeps its own. A last argument of 1
  // shows up as "run".
  EXPECT_EQ(s.Host.Asked,
            (std::vector<std::string>{"save", "print S", "print", "tab 2 Basic",
                                      "examples Examples.ui topic run", "examples More.lst t"}));
  // A paste in progress is cancelled through the program-wide paste flag.
  SetServicePasteFlag(1);
  zpxCancelPaste();
  EXPECT_EQ(ServicePasteFlag(), 0);
}
