/*
 * Checks how an exception that escapes a piece of work is sorted into a kind, and which message
 * box that kind brings up. RunCatchingEscapes returns the kind, ShowEscapedExceptionBox turns it
 * into a box, and a presenter installed for the test records the box in gEscapeBoxes instead of
 * showing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "shell/escaped_exceptions.h"
#include "shell/program_globals.h"

namespace {

QStringList gEscapeBoxes;

int RecordEscapeBox(const QString& text, const QString&, int flags) {
  // The flags go in front of the text, so one prefix such as "16|" checks both.
  gEscapeBoxes.append(QStringLiteral("%1|").arg(flags) + text);
  return 1;
}

TEST(EscapedExceptionsTest, KindOfWhatEscapesAndItsBox) {
  // Program-wide state: boxes must be allowed for the recorder to be reached, and the old value is
  // put back at the end.
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 0;
  SetMessageBoxPresenter(RecordEscapeBox);
  const struct {
    const char* Name;
    std::function<void()> Work;
    TEscapedException Kind;
    const char* Box;  // start of the box text; null: none
  } cases[] = {
      {"nothing", [] {}, TEscapedException::None, nullptr},
      {"standard exception", [] { throw std::runtime_error("x"); },
       TEscapedException::ClassLibrary, "16|Из-за ошибки"},
      {"out of memory", [] { throw std::bad_alloc(); }, TEscapedException::ClassLibrary,
       "16|Из-за ошибки"},
      {"anything else", [] { throw 5; }, TEscapedException::Other,
       "16|В программе произошло исключение."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    gEscapeBoxes.clear();
    const TEscapedException kind = RunCatchingEscapes(c.Work);
    EXPECT_EQ(kind, c.Kind);
    ShowEscapedExceptionBox(kind);
    if (c.Box) {
      ASSERT_EQ(gEscapeBoxes.size(), 1);
      EXPECT_TRUE(gEscapeBoxes[0].startsWith(QString::fromUtf8(c.Box))) << gEscapeBoxes[0].toStdString();
    } else {
      EXPECT_TRUE(gEscapeBoxes.isEmpty());
    }
  }
  // Silent mode: no box at all.
  gEscapeBoxes.clear();
  // NoMessageBoxes is still 0 here, so SilentMode alone holds the box back.
  SilentMode = true;
  ShowEscapedExceptionBox(TEscapedException::Other);
  SilentMode = false;
  EXPECT_TRUE(gEscapeBoxes.isEmpty());
  SetMessageBoxPresenter(nullptr);
  NoMessageBoxes = savedNoBoxes;
}

}  // namespace
