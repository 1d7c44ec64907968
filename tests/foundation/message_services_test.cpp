// The foundation's messages with and without installed services: silent
// boxes that log their built-in text and answer 2, and the foundation's own
// routines reaching whatever services are installed.
#include "foundation/message_services.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/block_names.h"
#include "foundation/debug_log.h"
#include "foundation/program_start.h"

namespace {

// A debug log in a temporary folder for the life of the object.
class TLogCapture {
 public:
  // The former file and level are read in the initializer list, before the body changes either.
  // The log is cleared only after the switch, so it is the temporary file that gets emptied and
  // not the log in use before.
  TLogCapture() : oldFile_(DebugLogFileName()), oldLevel_(LogLevel.load()) {
    DebugLogSetFile(dir_.filePath(QStringLiteral("zpx.log")));
    DebugLogClear();
    LogLevel.store(1);
  }
  // The body runs before the members are destroyed, so logging has already left the temporary
  // folder when dir_ removes it.
  ~TLogCapture() {
    LogLevel.store(oldLevel_);
    DebugLogSetFile(oldFile_);
  }
  // A log file that cannot be opened reads as empty text, the same as one with nothing in it.
  QString Text() const {
    QFile f(dir_.filePath(QStringLiteral("zpx.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

 private:
  QTemporaryDir dir_;
  QString oldFile_;
  int32_t oldLevel_;
};

// Each row gets a log of its own, so the whole text can be compared, and a second message or a
// missing line break would show.
TEST(MessageServices, WithNothingInstalledMessagesAreLoggedAndAnswerCancel) {
  InstallMessageServices(nullptr);
  // Names and their values alternate up to the closing nullptr: "Файл %NAME: %d" becomes "Файл
  // a.txt: 12".
  const char* list[] = {"%NAME", "a.txt", "%d", "12", nullptr};
  const struct {
    const char* what;
    // Lambdas without captures convert to this plain pointer. Rows that need no placeholders
    // ignore the list.
    int (*call)(const char* const*);
    const char16_t* logged;
  } cases[] = {
      {"by key with placeholders",
       [](const char* const* l) { return MessageByKey(52, "Key", u"Файл %NAME: %d", l); },
       u"Сообщение: Файл a.txt: 12\r\n"},
      {"by key in a group",
       [](const char* const*) {
         return MessageServices()->MessageBox("Group", "Key", u"Вопрос?", u"Caption", 36, nullptr);
       },
       u"Сообщение: Вопрос?\r\n"},
      {"plain text",
       [](const char* const*) {
         // The "%d" must reach the log as written, since ShowText takes no placeholder list.
         return MessageServices()->ShowText(QStringLiteral("as it stands %d"), nullptr, 16);
       },
       u"Сообщение: as it stands %d\r\n"},
      {"a ready-made message", [](const char* const*) { return IniFileErrorMsg(); },
       u"Сообщение: Ошибка чтения/записи INI-файла\r\n"},
      {"a ready-made message with its detail",
       [](const char* const*) { return IniFileErrorMsg("/cfg/Zpx.ini: a named pipe (FIFO)"); },
       u"Сообщение: Ошибка чтения/записи INI-файла /cfg/Zpx.ini: a named pipe (FIFO)\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLogCapture log;
    EXPECT_EQ(c.call(list), 2);
    EXPECT_EQ(log.Text(), QString::fromUtf16(c.logged));
  }

  // The loop's logs are gone by now. This one gathers two messages in a row, so their order is
  // checked as well.
  TLogCapture log;
  EXPECT_EQ(SanitizeBlockName("a:b", true), "a_b");  // a foundation routine that reports
  BlockSaveExceptionMsg(std::nullopt, -13);
  EXPECT_EQ(log.Text(), QStringLiteral("Сообщение: Имя блока содержит недопустимые символы "
                                       "\":$@\"\r\nСообщение: General block parameters save "
                                       "exception [-13]\r\n"));
  EXPECT_EQ(MessageServices()->Text("LoadErrors", "SyntaxError", 2, u"Ошибка"), "Ошибка");
  EXPECT_EQ(MessageServices()->Text(nullptr, nullptr, 2, nullptr), "");
}

// Both calls log the same line. Only the fatal one throws, and it does so after logging, hence the
// line twice.
TEST(MessageServices, WithNothingInstalledAFatalOutOfMemoryStillThrows) {
  InstallMessageServices(nullptr);
  TLogCapture log;
  OutOfMemoryMsg(false);
  EXPECT_THROW(OutOfMemoryMsg(true), TOutOfMemoryError);
  const QString line = QStringLiteral("Сообщение: Произошла ошибка при выделении памяти\r\n");
  EXPECT_EQ(log.Text(), line + line);
}

// Records what the foundation asks of the services.
class TRecordingServices : public TMessageServices {
 public:
  struct TCall {
    std::string group, key, text;
    int flags = 0;
  };
  int MessageBox(const char* group, const char* key, const char16_t* defaultText,
                 const char16_t* caption, int flags, const char* const* placeholders) override {
    // A null group or key is recorded as an empty string, because a std::string must not be built
    // from a null pointer.
    calls.push_back(
        {group ? group : "", key ? key : "", QString::fromUtf16(defaultText).toStdString(), flags});
    // This tells only whether the latest MessageBox call had a list; ShowText leaves it alone.
    filledPlaceholders = placeholders != nullptr;
    return answer;
  }
  int ShowText(const QString& text, const char16_t*, int flags) override {
    calls.push_back({"", "", text.toStdString(), flags});
    return answer;
  }
  void RequestTerminate() override { ++terminateRequests; }
  // depth returns to 0 once the calls balance, while begun only grows. Together they tell a closed
  // bracket from one that was never opened.
  void BeginModal() override {
    ++depth;
    ++begun;
  }
  void EndModal() override { --depth; }

  std::vector<TCall> calls;
  bool filledPlaceholders = false;
  // Differs from the 2 given with nothing installed, so a 6 at the caller must have come from this
  // object.
  int answer = 6;
  int terminateRequests = 0;
  int depth = 0;
  int begun = 0;
};

// Installs a fresh recorder for each test. The services pointer is global, so TearDown puts the
// former one back while the recorder still exists.
class InstalledMessageServices : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = MessageServices();
    InstallMessageServices(&services);
  }
  void TearDown() override {
    // The presenter is global too, and one left set would answer folder dialogs in later tests.
    SetFolderDialogPresenter(nullptr);
    InstallMessageServices(saved_);
  }
  TRecordingServices services;

 private:
  TMessageServices* saved_ = nullptr;
};

TEST_F(InstalledMessageServices, TheFoundationsMessagesReachThem) {
  EXPECT_EQ(SanitizeBlockName("x@y", false), "x_y");
  EXPECT_TRUE(services.calls.empty());  // not asked to report
  SanitizeBlockName("x@y", true);
  ASSERT_EQ(services.calls.size(), 1u);
  EXPECT_EQ(services.calls[0].key, "BlockNameContainsInvalidChars");
  EXPECT_EQ(services.calls[0].flags, 48);
  EXPECT_EQ(IniFileErrorMsg(), 6);  // the services' answer is the caller's
  EXPECT_EQ(services.calls.back().key, "IniFileMsg");

  // A fatal out-of-memory message asks the program to end and throws even
  // when the services return.
  EXPECT_THROW(OutOfMemoryMsg(true), TOutOfMemoryError);
  // The message is recorded although the call ended by throwing, so it was shown before the
  // exception left.
  EXPECT_EQ(services.calls.back().key, "MemMsg");
  EXPECT_EQ(services.terminateRequests, 1);
  // The count stays at 1: a message that is not fatal does not ask the program to end.
  OutOfMemoryMsg(false);
  EXPECT_EQ(services.terminateRequests, 1);
}

TEST_F(InstalledMessageServices, ModalWaitsAreBracketedAlsoWhenTheDialogThrows) {
  // The cast inside holds because SetUp installed a TRecordingServices. A lambda without captures
  // has to reach the recorder through MessageServices().
  SetFolderDialogPresenter([](const QString&, QString& folder) {
    // Inside the bracket while the dialog runs.
    EXPECT_EQ(static_cast<TRecordingServices*>(MessageServices())->depth, 1);
    folder = QStringLiteral("/chosen");
    return true;
  });
  QString folder;
  EXPECT_TRUE(BrowseForFolder(QStringLiteral("Pick"), folder));
  EXPECT_EQ(folder, QStringLiteral("/chosen"));
  EXPECT_EQ(services.begun, 1);
  EXPECT_EQ(services.depth, 0);

  // The exception does not reach the caller: BrowseForFolder answers false. With begun at 2 and
  // depth at 0, EndModal must have run on this path as well.
  SetFolderDialogPresenter([](const QString&, QString&) -> bool { throw std::runtime_error("x"); });
  EXPECT_FALSE(BrowseForFolder(QStringLiteral("Pick"), folder));
  EXPECT_EQ(services.begun, 2);
  EXPECT_EQ(services.depth, 0);
}

}  // namespace
