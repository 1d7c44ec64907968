// The exception mode and the fatal model-error report: who is told, when
// the calculation stops, when the program ends, and the texts.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "engine_test_support.h"
#include "execution/call_mode_names.h"
#include "foundation/debug_log.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/macro_block.h"

namespace {

// The presenter is handed over as a plain function, which cannot capture a fixture, so the texts
// and the answer live in function-level statics.
std::vector<QString>& BoxTexts() {
  static std::vector<QString> texts;
  return texts;
}
// The value outlives a test and SetUp does not reset it, so a test that depends on the answer sets
// it first. Here 1 ends the program and 2 goes on.
int& BoxAnswer() {
  static int answer = 2;
  return answer;
}
int RecordingBox(const QString& text, const QString&, int flags) {
  EXPECT_EQ(flags, 0x11);
  BoxTexts().push_back(text);
  return BoxAnswer();
}

// A block in subsystem S whose model throws in every mode but the
// exception mode, which it answers with `ExceptionAnswer`.
class TFailingBlockTest : public ::testing::Test {
 protected:
  // The block sits in subsystem S under the root, which gives the path :S:B that the reports are
  // checked for. The presenter is installed for each test and taken out in TearDown.
  void SetUp() override {
    sub_ = new TMacroBlock(&root_, "S", false);
    block_ = new TBlock(sub_, "B");
    AttachTestModel(*block_);
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
      if (mode == 46) {
        // The record is copied, since the checks read it after the call has ended.
        exceptionRecords_.push_back(*static_cast<ZPX_EXCEPTIONDATA*>(record));
        if (ExceptionModeFails) throw std::runtime_error("again");
        return ExceptionAnswer;
      }
      // Set before the throw, so a test can see that the tag reaches the exception mode and is
      // back at 0 afterwards.
      data->ExceptionTag = 77;
      throw std::runtime_error("failed");
    };
    BoxTexts().clear();
    SetMessageBoxPresenter(&RecordingBox);
  }
  // The behaviour refers to this fixture's members, which die before the
  // block does: a model clean-up at the block's end must not reach them.
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    TestModelBehaviour() = nullptr;
  }
  void Fail(int32_t mode) { block_->CallModeWithData(mode, nullptr, nullptr, false); }

  TEngineTestScope scope_;
  TMacroBlock root_{nullptr, "root", false};
  TMacroBlock* sub_ = nullptr;
  TBlock* block_ = nullptr;
  int32_t ExceptionAnswer = 0;
  bool ExceptionModeFails = false;
  std::vector<ZPX_EXCEPTIONDATA> exceptionRecords_;
};

}  // namespace

// Modes 500 and 506 share one name and differ only in the number. A mode without a name, such as
// 304 or -1, gives the bare number.
TEST(CallModeNamesTest, ModeTextsNameTheModeAndGiveItsNumber) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "ZPX_BFM_INIT (0)"},
      {2, "ZPX_BFM_MODEL (2)"},
      {46, "ZPX_BFM_EXCEPTION (46)"},
      {152, "ZPX_BFM_DRAWOVER (152)"},
      {500, "ZPX_BFM_CONNCHANGEON (500)"},
      {506, "ZPX_BFM_CONNCHANGEON (506)"},
      {304, "304"},
      {600, "600"},
      {42, "42"},
      {-1, "-1"},
  };
  for (const auto& [mode, text] : cases) EXPECT_EQ(CallModeText(mode), text) << mode;
}

// The flag makes a failure go to the model's own exception mode first. Answer 0 means handled and
// nothing is shown; answer 1 lets the report through, naming the mode that failed and not mode 46.
// The tag is reset even when the failure was handled.
TEST_F(TFailingBlockTest, ExceptionModeGetsTheFailedModeAndTagAndMayHandleTheFailure) {
  block_->BlockData.Flags |= 0x10000000u;
  Fail(9);
  ASSERT_EQ(exceptionRecords_.size(), 1u);
  EXPECT_EQ(exceptionRecords_[0].servSize, 24);
  EXPECT_EQ(exceptionRecords_[0].CallMode, 9);
  EXPECT_EQ(exceptionRecords_[0].ExceptionTag, 77);
  EXPECT_TRUE(ShownReports().empty());
  EXPECT_EQ(block_->BlockData.ExceptionTag, 0);

  ExceptionAnswer = 1;
  Fail(9);
  ASSERT_EQ(ShownReports().size(), 1u);
  EXPECT_EQ(ShownReports()[0].ModeText, "ZPX_BFM_TIMER (9)");
  EXPECT_EQ(ShownReports()[0].BlockName, ":S:B");
  EXPECT_EQ(ShownReports()[0].ErrorName, "failed");
}

// When the exception mode throws too, its own failure is the one reported: mode 46 appears instead
// of mode 2, and only one report is shown.
TEST_F(TFailingBlockTest, AFailingExceptionModeIsReportedInsteadOfTheFirstFailure) {
  block_->BlockData.Flags |= 0x10000000u;
  ExceptionModeFails = true;
  Fail(2);
  ASSERT_EQ(ShownReports().size(), 1u);
  EXPECT_EQ(ShownReports()[0].ModeText, "ZPX_BFM_EXCEPTION (46)");
}

// The flag silences both the dialog and the message box, yet the tag is still cleared as after any
// other failure.
TEST_F(TFailingBlockTest, NeverReportFlagFailsSilently) {
  block_->BlockData.Flags |= 0x08000000u;
  Fail(2);
  EXPECT_TRUE(ShownReports().empty());
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(block_->BlockData.ExceptionTag, 0);
}

// While cycles run, a failure asks for a stop and queues its report for afterwards. Both failures
// count as stops but leave a single queued action, and so a single report.
TEST_F(TFailingBlockTest, ARunningCalculationStopsAndShowsOneReportPerFailureAfterTheStop) {
  scope_.Host.InCalcMode = true;
  for (int i = 0; i < 2; ++i) {
    scope_.Host.Running = true;
    Fail(2);
  }
  EXPECT_EQ(scope_.Host.Stops, 2);
  EXPECT_TRUE(ShownReports().empty());
  EXPECT_EQ(SyncActions().Count(), 1);
  // An ordinary run of the queue must leave the report waiting; only RunAtStop shows it.
  SyncActions().Run();
  EXPECT_TRUE(ShownReports().empty()) << "it waits for the stop";
  // Answer 5 goes on without an exit code, while answer 3, used below, ends the program with code
  // 1.
  ReportDialogAnswer() = 5;
  SyncActions().RunAtStop();
  EXPECT_EQ(ShownReports().size(), 1u);
  EXPECT_TRUE(scope_.Host.ExitCodes.empty());
  EXPECT_TRUE(SyncActions().Empty());

  // Ending the program from the queued report.
  scope_.Host.Running = true;
  Fail(2);
  ReportDialogAnswer() = 3;
  SyncActions().RunAtStop();
  EXPECT_EQ(scope_.Host.ExitCodes, std::vector<int32_t>{1});
}

// Mode 11 is called as part of stopping, so another stop request would only repeat the one in
// progress. The report is therefore neither queued nor followed by a stop.
TEST_F(TFailingBlockTest, AFailureOfTheStopCallIsShownAtOnceWithoutStoppingAgain) {
  scope_.Host.InCalcMode = true;
  scope_.Host.Running = true;
  Fail(11);
  EXPECT_EQ(ShownReports().size(), 1u);
  EXPECT_EQ(scope_.Host.Stops, 0);
  EXPECT_TRUE(SyncActions().Empty());
}

// Running is not set, so there is nothing to wait for and the dialog comes at once. Calculation
// mode is left either way; the answer only decides whether an exit code follows.
TEST_F(TFailingBlockTest, DialogAnswersEndOrContinueAndStopTheCalculationMode) {
  const std::pair<int, std::vector<int32_t>> cases[] = {{3, {1}}, {5, {}}};
  for (const auto& [answer, exits] : cases) {
    SCOPED_TRACE(answer);
    scope_.Host.ExitCodes.clear();
    scope_.Host.Stops = 0;
    scope_.Host.InCalcMode = true;
    ReportDialogAnswer() = answer;
    Fail(5);
    EXPECT_EQ(scope_.Host.ExitCodes, exits);
    EXPECT_EQ(scope_.Host.Stops, 1);
  }
}

// With no dialog installed the message box takes over, and its text carries everything the dialog
// would have received, including the debug text set beforehand.
TEST_F(TFailingBlockTest, WithoutADialogTheMessageBoxDecides) {
  InstallDllExceptionDialog(nullptr);
  SetModelDebugText("step 3", false);
  BoxAnswer() = 2;
  scope_.Host.InCalcMode = true;
  Fail(5);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            "Функция блока :S:B в режиме ZPX_BFM_SETUP (5) вызвала неустранимую ошибку.\n"
            "Модуль: m.so\nФункция: f\n\nНазвание ошибки: failed\n\nОтладочный текст: step 3\n"
            "\nРекомендуется нажать \"OK\" для завершения работы программы.\nЕсли имеются "
            "несохраненные данные, то нажатие кнопки \"Отмена\" позволит продолжить работу, но "
            "при этом стабильность системы не гарантируется.");
  EXPECT_EQ(scope_.Host.Stops, 1);
  EXPECT_TRUE(scope_.Host.ExitCodes.empty());
  BoxAnswer() = 1;
  Fail(5);
  EXPECT_EQ(scope_.Host.ExitCodes, std::vector<int32_t>{1});
}

// Both settings keep every window away and queue nothing, but the calculation still stops. The
// difference is the notice: an unattended run sends the host one that names the block, a
// suppressed run sends none.
TEST_F(TFailingBlockTest, SuppressedAndUnattendedRunsShowNothingButStopTheCalculation) {
  struct TCase {
    bool Unattended;
    size_t Notices;
  };
  for (const TCase c : {TCase{false, 0}, TCase{true, 1}}) {
    SCOPED_TRACE(c.Unattended);
    scope_.Host.Notices.clear();
    scope_.Host.Stops = 0;
    NoMessageBoxes = c.Unattended ? 0 : 1;
    UnattendedRun = c.Unattended ? 1 : 0;
    scope_.Host.InCalcMode = true;
    scope_.Host.Running = true;
    Fail(2);
    EXPECT_TRUE(ShownReports().empty());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(SyncActions().Empty());
    EXPECT_EQ(scope_.Host.Stops, 1);
    ASSERT_EQ(scope_.Host.Notices.size(), c.Notices);
    if (c.Notices) {
      EXPECT_NE(scope_.Host.Notices[0].find(":S:B"), std::string::npos);
    }
  }
}

TEST_F(TFailingBlockTest, TheLogEntryStandsBetweenStarLinesWithoutIndentation) {
  QTemporaryDir dir;
  DebugLogSetFile(dir.filePath("report.log"));
  const int32_t oldLevel = LogLevel.load();
  LogLevel = 1;
  // A nonzero indentation shows that the entry is written flush left and that the old value is put
  // back afterwards.
  LogIndent = 4;
  SetModelDebugText("dbg", false);
  UnattendedRun = 1;
  // The unattended run set above keeps windows away, and mode 600 has no name, so the entry shows
  // the bare number.
  Fail(600);
  LogLevel = oldLevel;
  EXPECT_EQ(LogIndent.load(), 4);
  LogIndent = 0;
  QFile file(dir.filePath("report.log"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string stars(50, '*');
  EXPECT_EQ(file.readAll().toStdString(),
            stars +
                "\r\nНЕУСТРАНИМАЯ ОШИБКА в модели блока :S:B\r\n  Режим вызова: 600\r\n"
                "  Библиотека: m.so\r\n  Функция: f\r\n  Название ошибки: failed\r\n"
                "  Отладочный текст: dbg\r\n" +
                stars + "\r\n");
  // Moves the log off the temporary file before its directory is deleted at the end of the scope.
  DebugLogSetFile(QString());
}
