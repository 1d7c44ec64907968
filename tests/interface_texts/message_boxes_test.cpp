/*
 * Drives the message box functions with a fake presenter in place of real windows and checks what
 * the user would have seen. A call picks its text, either the default or a translation, fills in
 * placeholders and hands text, caption and flags to the presenter, which records them in gBoxes
 * together with the modal state at that moment. The presenter's return value travels back as the
 * answer. Boxes that are silenced go to the log instead, and boxes raised on another thread wait
 * for the main thread's event loop. The record, the answer and the terminate counter are globals,
 * so SetUp resets them for each test.
 */
#include "interface_texts/message_boxes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/application_end.h"
#include "interface_texts/modal_windows.h"
#include "language_fixture.h"
#include "tests/common/fake_main_form_services.h"

// A window class whose name is the group of its messages.
class TMessageTestForm : public QObject {};

namespace {

// The last three fields are a snapshot taken while the box is up. They cannot be checked
// afterwards, as the modal count and mark are back to 0 once the call returns.
struct TShownBox {
  QString Text;
  QString Caption;
  int Flags;
  bool OnMainThread;
  int ModalCount;
  uint8_t Mark;
};
std::vector<TShownBox> gBoxes;
int gAnswer = 1;
bool gThrow = false;

// Records first and throws second, so a test can still inspect the box whose presenter failed.
int FakePresenter(const QString& text, const QString& caption, int flags) {
  gBoxes.push_back({text, caption, flags, QThread::currentThread() == qApp->thread(),
                    ModalWindowCount, ModalBoxMark});
  if (gThrow) throw std::runtime_error("box failed");
  return gAnswer;
}

int gTerminateRequests = 0;
void CountTerminate() { ++gTerminateRequests; }

class MessageBoxes : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    gBoxes.clear();
    gAnswer = 1;
    gThrow = false;
    gTerminateRequests = 0;
    SetMessageBoxPresenter(FakePresenter);
    SetTerminateRequestHandler(CountTerminate);
    // Serves as the caption of boxes called with a null caption.
    mainForm.Title = QStringLiteral("ZPX - scheme");
    // Installed through an optional so that TearDown can end the installation at a chosen point,
    // before the base fixture restores its values, rather than when the members are destroyed.
    mainFormServicesInstalled_.emplace(InstallMainFormServices, &mainForm);
  }
  void TearDown() override {
    // Must come before the presenter is cleared: a box still queued from a worker then lands in
    // the fake presenter and not in the next test.
    QCoreApplication::processEvents();  // nothing queued may outlive the test
    SetMessageBoxPresenter(nullptr);
    SetTerminateRequestHandler(nullptr);
    mainFormServicesInstalled_.reset();
    // A test that stops at a failed ASSERT skips its own clean-up, so the silencing flags and the
    // log level are cleared here as well.
    NoMessageBoxes = 0;
    UnattendedRun = 0;
    LogLevel.store(0);
    TLanguageFixture::TearDown();
  }
  QString LastText() const { return gBoxes.empty() ? QString() : gBoxes.back().Text; }
  TFakeMainFormServices mainForm{TFakeMainFormServices::kNotInstalled};
  std::optional<TInstallScope<TMainFormServices*>> mainFormServicesInstalled_;
};

}  // namespace

TEST_F(MessageBoxes, ShownInsideTheModalBracket) {
  EXPECT_EQ(ShowMessageBox(u"text", nullptr, 36), 1);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].Caption, QStringLiteral("ZPX - scheme"));  // null caption: the title
  EXPECT_EQ(gBoxes[0].Flags, 36);
  // Recorded while the presenter ran: the count goes from 0 to 1 for the duration of the box and
  // is 0 again after it.
  EXPECT_EQ(gBoxes[0].ModalCount, 1);
  EXPECT_EQ(gBoxes[0].Mark, 1);
  EXPECT_EQ(ModalWindowCount, 0);
  EXPECT_EQ(ModalBoxMark, 0);
  // Holds taken on the main form's queue must balance. One left over would show here as a value
  // other than 0.
  EXPECT_EQ(mainForm.QueueHolds(), 0);

  gThrow = true;  // released also when the box throws
  EXPECT_THROW(ShowMessageBoxUtf8("x", u"Caption", 16), std::runtime_error);
  EXPECT_EQ(gBoxes.back().Caption, QStringLiteral("Caption"));
  EXPECT_EQ(ModalWindowCount, 0);
  EXPECT_EQ(ModalBoxMark, 0);
  EXPECT_EQ(mainForm.QueueHolds(), 0);
}

TEST_F(MessageBoxes, SilencedBoxesAnswerCancelAndLog) {
  QTemporaryDir dir;
  const QString oldLog = DebugLogFileName();
  // The log is redirected into the temporary folder and the old name is put back at the end, since
  // the log file is a program-wide setting.
  DebugLogSetFile(dir.path() + QStringLiteral("/zpx.log"));
  LogLevel.store(1);
  NoMessageBoxes = 1;
  // Three ways of silencing follow: the NoMessageBoxes flag, an unattended run and no presenter at
  // all. In all three the answer is 2, which this yes-or-no question turns into false.
  EXPECT_FALSE(LibBlockEditWarning());
  NoMessageBoxes = 0;
  UnattendedRun = 1;
  EXPECT_EQ(ShowMessageBox(u"a\r\nb", nullptr, 0), 2);
  UnattendedRun = 0;
  SetMessageBoxPresenter(nullptr);  // no presenter: no visible interface
  EXPECT_EQ(IniFileErrorMsg(), 2);
  EXPECT_TRUE(gBoxes.empty());
  EXPECT_EQ(mainForm.QueueHolds(), 0);
  EXPECT_EQ(ModalWindowCount, 0);
  QFile log(DebugLogFileName());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Сообщение: Разрешить в дальнейшем для библиотечных блоков")));
  // The CR LF inside the text became a single space, keeping a message on one log line.
  EXPECT_TRUE(text.contains(QStringLiteral("Сообщение: a b")));
  EXPECT_TRUE(text.contains(QStringLiteral("Сообщение: Ошибка чтения/записи INI-файла")));
  LogLevel.store(0);
  DebugLogSetFile(oldLog);
}

TEST_F(MessageBoxes, TextByKeyFromTheCurrentLanguage) {
  // No language: the default, placeholders filled, CR LF kept.
  const char* list[] = {"%NAME", "b1", nullptr};
  MessageBoxByKeyFmt(16, "Gone", u"Блок %NAME\r\nудален", list);
  EXPECT_EQ(LastText(), QStringLiteral("Блок b1\r\nудален"));

  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"Messages", "Gone", 2, "Block %NAME\r\nremoved"},
                     {"Messages", "Caption", 1, "not a message"},
                     {"TMessageTestForm", "Ask", 2, "Form text"},
                     {"Other", "Gone", 2, "Other group"}});
  // The translation wins over the default, and its CR LF arrives as a bare LF. Placeholders are
  // filled in the translated text, so %NAME becomes b1 there as well.
  MessageBoxByKeyFmt(16, "Gone", u"Блок %NAME\r\nудален", list);
  EXPECT_EQ(LastText(), QStringLiteral("Block b1\nremoved"));
  // A key the file lacks: the default, its CR LF now LF.
  MessageBoxByKey("Missing", u"Нет\r\nперевода", nullptr, 64);
  EXPECT_EQ(LastText(), QStringLiteral("Нет\nперевода"));
  MessageBoxByKey("Caption", u"Только сообщения", nullptr, 64);  // kind 2 only
  EXPECT_EQ(LastText(), QStringLiteral("Только сообщения"));
  // The same key exists in two groups, and the group given decides which text is found.
  MessageBoxByGroupKey("Other", "Gone", u"x", 0, nullptr);
  EXPECT_EQ(LastText(), QStringLiteral("Other group"));
  // A null group means "Messages". This variant takes no placeholder list, so %NAME stays in the
  // text.
  MessageBoxByGroupKey(nullptr, "Gone", u"x", 0, nullptr);
  EXPECT_EQ(LastText(), QStringLiteral("Block %NAME\nremoved"));
  // The class has no Q_OBJECT macro, so its Qt meta-object name would be "QObject". Finding the
  // group "TMessageTestForm" therefore depends on the C++ type of the object.
  TMessageTestForm form;
  MessageBoxByFormKey(&form, "Ask", u"Вопрос", 36, u"Form");
  EXPECT_EQ(LastText(), QStringLiteral("Form text"));
  EXPECT_EQ(gBoxes.back().Caption, QStringLiteral("Form"));
  // Pairs are applied in order, each to the result of the one before: "[%A]" becomes "[%B]" and
  // then "[b]". Group "Other" has no key "None", so the default text is the starting point.
  const char* list2[] = {"%A", "%B", "%B", "b", nullptr};
  MessageBoxByGroupKeyFmt(0, "Other", "None", u"[%A]", u"C", list2);
  EXPECT_EQ(LastText(), QStringLiteral("[b]"));
}

TEST_F(MessageBoxes, ReadyMadeMessages) {
  FileWriteErrorMsg(QStringLiteral("C:\\a.txt"));
  EXPECT_EQ(LastText(), QStringLiteral("Ошибка записи файла:\nC:\\a.txt"));
  EXPECT_EQ(gBoxes.back().Flags, 16);

  // The question counts as confirmed on answer 6, while 7 gives false.
  gAnswer = 6;
  EXPECT_TRUE(LibBlockEditWarning());
  EXPECT_EQ(gBoxes.back().Flags, 52);
  gAnswer = 7;
  EXPECT_FALSE(LibBlockEditWarning());

  PicEditVarNameFieldMsg();
  EXPECT_EQ(LastText(), QStringLiteral(
      "В это поле может вводиться имя переменной блока или имя динамической переменной с "
      "префиксом \"$DYN\", \"$PARENT\", \"$SEARCH\" или \"$ROOT\" (подробнее - в описании "
      "пользователя)"));
  PicEditVarNameOrConstFieldMsg();
  EXPECT_TRUE(LastText().startsWith(QStringLiteral("В это поле может вводиться имя переменной блока, имя")));
  EXPECT_TRUE(LastText().endsWith(QStringLiteral("пользователя) или значение константы")));

  BlockSaveExceptionMsg(12, 3);
  EXPECT_EQ(LastText(), QStringLiteral("Block parameters save exception: 12 [3]"));
  // Without a block number the text switches to the general wording and keeps just the code in
  // brackets.
  BlockSaveExceptionMsg(std::nullopt, -4);
  EXPECT_EQ(LastText(), QStringLiteral("General block parameters save exception [-4]"));
  BlockBodySaveExceptionMsg(7);
  EXPECT_EQ(LastText(), QStringLiteral("Block save exception: 7"));
  ConnSaveExceptionMsg(5, 1);
  EXPECT_EQ(LastText(), QStringLiteral("Connection save exception: 5 [1]"));
  EXPECT_EQ(gBoxes.back().Flags, 16);

  OutOfMemoryMsg(false);
  EXPECT_EQ(LastText(), QStringLiteral("Произошла ошибка при выделении памяти"));
  EXPECT_EQ(gTerminateRequests, 0);
  try {
    // The fatal form asks the program to end and then throws bad_alloc, so control never comes
    // back to the caller. The non-fatal form above returns and requests nothing.
    OutOfMemoryMsg(true);
    FAIL() << "a fatal out-of-memory message returned";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "out of memory");
  }
  EXPECT_EQ(gTerminateRequests, 1);

  UnattendedRun = 1;
  const size_t shown = gBoxes.size();
  // An unattended run suppresses the box but not the request to end, which takes the counter from
  // 1 to 2.
  ReportControllerLinkError();
  EXPECT_EQ(gBoxes.size(), shown);
  EXPECT_EQ(gTerminateRequests, 2);
  UnattendedRun = 0;
  ReportControllerLinkError();
  EXPECT_EQ(LastText(), QStringLiteral("Ошибка связи с управляющим приложением"));
}

TEST_F(MessageBoxes, NameRules) {
  const QString rules = QStringLiteral(
      "\"1x\" не может использоваться в качестве имени переменной. Допустимые имена переменных "
      "должны:\n - содержать только латинские буквы, цифры и знак '_',\n");
  const QString tail = QStringLiteral(" - не начинаться с цифры.\nВведите другое имя.");
  // A limit of 0 means there is no length rule, so its line is left out. With 31 the line appears
  // between the fixed rules and the tail.
  NameRulesMsg("1x", 0);
  EXPECT_EQ(LastText(), rules + tail);
  EXPECT_EQ(gBoxes.back().Flags, 48);
  NameRulesMsg("1x", 31);
  EXPECT_EQ(LastText(), rules + QStringLiteral(" - быть не длиннее 31 символов\n\n") + tail);

  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"Messages", "BadVarNameMsg", 2, "Bad \"%v\":\n%msg."},
                     {"Messages", "BadVarNameMsg1", 2, "at most %d\n"}});
  // The name itself contains a placeholder. If %v were filled before %msg, the name would be
  // replaced by the length rule; it has to come through as typed.
  NameRulesMsg("%msg", 8);
  EXPECT_EQ(LastText(), QStringLiteral("Bad \"%msg\":\nat most 8\n\n."));
}

TEST_F(MessageBoxes, OtherThreadsQueueTheBoxToTheMainThread) {
  int fromWorker = -1;
  bool threw = false;
  std::thread worker([&] {
    // Off the main thread the call does not wait for the user: it queues the box and returns 2 at
    // once.
    fromWorker = ShowMessageBox(u"from a worker", u"W", 4);
    // This array is gone by the time the box is shown, so the text has to be filled in before it
    // is queued.
    const char* list[] = {"%s", "x", nullptr};
    MessageBoxByKeyFmt(16, "K", u"worker %s", list);
    try {
      OutOfMemoryMsg(true);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
  });
  // The main thread is blocked here and runs no events, which proves that the worker did not wait
  // for its boxes to be answered.
  worker.join();
  EXPECT_EQ(fromWorker, 2);
  EXPECT_TRUE(threw);
  EXPECT_TRUE(gBoxes.empty());  // nothing was shown on the worker
  // The request to end is made during the call on the worker, not queued along with the box.
  EXPECT_EQ(gTerminateRequests, 1);
  // Delivers the queued boxes on the main thread, in the order they were raised.
  QCoreApplication::processEvents();
  ASSERT_EQ(gBoxes.size(), 3u);
  for (const TShownBox& box : gBoxes) EXPECT_TRUE(box.OnMainThread);
  EXPECT_EQ(gBoxes[0].Text, QStringLiteral("from a worker"));
  EXPECT_EQ(gBoxes[0].Caption, QStringLiteral("W"));
  EXPECT_EQ(gBoxes[1].Text, QStringLiteral("worker x"));
  EXPECT_EQ(gBoxes[2].Text, QStringLiteral("Произошла ошибка при выделении памяти"));
  EXPECT_EQ(mainForm.QueueHolds(), 0);
}
