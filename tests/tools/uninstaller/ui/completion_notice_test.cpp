// The notice at the end of a full uninstall that left files behind: which
// folders it lists, how it shrinks to one row, and where its texts come
// from. Offscreen, with real Qt events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/message_box_flags.h"
#include "tools/uninstaller/completion_texts.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/ui/explore_dir_frame.h"
#include "tools/uninstaller/ui/something_left_form.h"

namespace uninstaller {
namespace {

// The text expected when neither a replacement text nor reasons for an incomplete run are given.
// It has to equal the form's own text character by character.
const QString kDesignedText = QStringLiteral(
    "При полном удалении в папках ZPX обнаружены файлы, которые не были записаны туда в процессе "
    "установки. Эти файлы не будут удалены, поскольку в них могут быть важные данные пользователя. "
    "Проверьте содержимое перечисленных ниже папок и удалите их вручную, если данные в них не нужны.");

// The notice takes its message, caption and text from three globals. They are emptied before and
// after each test, so that a text set by one case cannot reach another.
class CompletionNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    CompletionMessage.clear();
    CompletionNoticeCaption.clear();
    CompletionNoticeText.clear();
    // Ends in a slash, as the other folder paths here do; that slash is what tells "/opt/zpx/"
    // from the start of "/opt/zpx2/".
    params_.InstallDir = QStringLiteral("/opt/zpx/");
  }
  // Clearing again keeps the texts set here from tests of other suites in the same program.
  void TearDown() override { SetUp(); }
  TGlobalParams params_;
};

TEST_F(CompletionNotice, ListsTheFoldersWithFilesLeftAndShrinksToOneRow) {
  // The two flags go straight to the form's constructor. The rows are the expected folders from
  // top to bottom, so their number also selects the expected layout.
  struct Case {
    const char* name;
    const char* userDir;
    bool leftInInstall;
    bool leftInUser;
    QStringList rows;
  };
  // A data folder equal to the installation folder or inside it is covered by the first row and
  // gets none of its own. If only the data folder has files left, it moves up into the first row.
  const Case cases[] = {
      {"installation folder only", "/opt/zpx/UserData/", true, false, {QStringLiteral("/opt/zpx/")}},
      {"both, data folder inside", "/opt/zpx/UserData/", true, true, {QStringLiteral("/opt/zpx/")}},
      {"both, data folder is the installation folder", "/opt/zpx/", true, true, {QStringLiteral("/opt/zpx/")}},
      {"data folder outside only", "/home/u/zpx/", false, true, {QStringLiteral("/home/u/zpx/")}},
      {"both, data folder outside", "/home/u/zpx/", true, true,
       {QStringLiteral("/opt/zpx/"), QStringLiteral("/home/u/zpx/")}},
      // A name that only begins like the installation folder lies outside it.
      {"both, data folder beside", "/opt/zpx2/", true, true,
       {QStringLiteral("/opt/zpx/"), QStringLiteral("/opt/zpx2/")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    params_.UserDir = QString::fromUtf8(c.userDir);
    TSomethingLeftForm form(nullptr, c.leftInInstall, c.leftInUser, params_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.ExploreDirFrame1->Edit1->text(), c.rows.value(0));
    EXPECT_TRUE(form.ExploreDirFrame1->SB_Explore->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Не все файлы удалены"));
    EXPECT_EQ(form.L_Text->text(), kDesignedText);
    // With one folder the second row's 32 pixels are taken out: the form shrinks from 240 to 208,
    // the button moves from 206 to 174 and the lower bevel from 185 to 153.
    if (c.rows.size() == 1) {
      EXPECT_TRUE(form.ExploreDirFrame2->isHidden());
      EXPECT_EQ(form.height(), 240 - 32);
      EXPECT_EQ(form.OkButton->y(), 174);
      EXPECT_EQ(form.Bevel2->y(), 185 - 32);
    } else {
      EXPECT_FALSE(form.ExploreDirFrame2->isHidden());
      EXPECT_EQ(form.ExploreDirFrame2->Edit1->text(), c.rows.value(1));
      EXPECT_EQ(form.height(), 240);
      EXPECT_EQ(form.OkButton->y(), 206);
    }
    EXPECT_EQ(form.width(), 572);
    // The folder boxes fill the row once the form is shown.
    EXPECT_EQ(form.ExploreDirFrame1->SB_Explore->x() + form.ExploreDirFrame1->SB_Explore->width(), 508);
  }
}

TEST_F(CompletionNotice, TakesTheCompletionTextsWhereTheyAreSet) {
  params_.UserDir = QStringLiteral("/opt/zpx/UserData/");
  struct Case {
    const char* name;
    bool leftForLater;
    // An empty message, caption or text means "not set", and the built-in wording is used in its
    // place.
    QString message, caption, text;
    QString expectedTitle, expectedText;
  };
  const QString message = QStringLiteral("The program ends now.");
  const Case cases[] = {
      {"message before the designed text", true, message, QString(), QString(),
       QStringLiteral("Не все файлы удалены"), message + QStringLiteral("\n\n") + kDesignedText},
      // Nothing goes once the program has ended: the message would be untrue.
      {"no files left for later", false, message, QString(), QString(), QStringLiteral("Не все файлы удалены"),
       kDesignedText},
      {"translated caption and text", true, message, QStringLiteral("Files left"), QStringLiteral("Look at these."),
       QStringLiteral("Files left"), message + QStringLiteral("\n\nLook at these.")},
      {"nothing set", true, QString(), QString(), QString(), QStringLiteral("Не все файлы удалены"), kDesignedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The globals must be set before the form is made: its constructor composes the title and
    // text, and the checks below read them without showing it.
    CompletionMessage = c.message;
    CompletionNoticeCaption = c.caption;
    CompletionNoticeText = c.text;
    TSomethingLeftForm form(nullptr, true, false, params_, c.leftForLater);
    EXPECT_EQ(form.windowTitle(), c.expectedTitle);
    EXPECT_EQ(form.L_Text->text(), c.expectedText);
  }
}

// The built-in message before the designed text is longer than the text's
// designed place: the text gets the height it needs, nothing overlaps it,
// and the form grows by as much.
TEST_F(CompletionNotice, TheWholeTextShows) {
  PrepareCompletionTexts();
  // With an empty message the text would not outgrow its place, and startsWith at the end would
  // hold for both values of the flag.
  ASSERT_FALSE(CompletionMessage.isEmpty());
  params_.UserDir = QStringLiteral("/home/u/zpx/");
  for (const bool leftForLater : {false, true}) {
    SCOPED_TRACE(leftForLater);
    // Files left in both folders, with the data folder outside, give two rows: the fullest layout.
    TSomethingLeftForm form(nullptr, true, true, params_, leftForLater);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLabel* text = form.L_Text;
    // heightForWidth gives the height the wrapped text needs at the label's present width, so this
    // holds whatever font is in use.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    const int textBottom = text->y() + text->heightForWidth(text->width());
    EXPECT_LE(textBottom, form.Bevel1->y());
    EXPECT_LT(form.Bevel1->y(), form.ExploreDirFrame1->y());
    EXPECT_LT(form.ExploreDirFrame2->y() + form.ExploreDirFrame2->height(), form.OkButton->y());
    EXPECT_LE(form.OkButton->y() + form.OkButton->height(), form.height());
    // However much the form grows, the button keeps its 34 pixels from top edge to the form's
    // bottom.
    EXPECT_EQ(form.height() - form.OkButton->y(), 240 - 206);  // the margin below stays
    EXPECT_EQ(text->text().startsWith(CompletionMessage), leftForLater);
  }
}

// After a run that did not do its whole job the notice says why in place
// of the text about the user's files: a long list is cut, and with no
// folder to look at neither row shows.
TEST_F(CompletionNotice, SaysWhyARunIsNotComplete) {
  params_.UserDir = QStringLiteral("/opt/zpx/UserData/");
  const QString result = QStringLiteral("При удалении модулей обнаружены ошибки");
  const QString reason =
      QStringLiteral("Нет записи об установленных файлах, файлы установки не удалены: /opt/zpx/Install/files.dat");
  // The result line and 20 reasons make 21 lines. The notice keeps the first 8, that is the result
  // and reasons 0 to 6, and ends with a line holding just the ellipsis.
  QStringList many{result};
  for (int i = 0; i < 20; ++i) many.append(QStringLiteral("reason %1").arg(i));
  struct Case {
    const char* name;
    bool leftInInstall;
    QStringList notDone;
    QString expectedText;
    int rows;
  };
  const Case cases[] = {
      {"files left", true, {result, reason}, result + u'\n' + reason, 1},
      {"nothing left to look at", false, {result, reason}, result + u'\n' + reason, 0},
      {"many reasons", true, many, QStringList(many.mid(0, 8)).join(u'\n') + QStringLiteral("\n…"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reasons replace the designed text, joined by line breaks; the title stays the same. The
    // data folder's flag is false throughout, so the second row is hidden in each case.
    TSomethingLeftForm form(nullptr, c.leftInInstall, false, params_, false, c.notDone);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Не все файлы удалены"));
    EXPECT_EQ(form.L_Text->text(), c.expectedText);
    // Without files left in the installation folder there is nothing to open, so the first row
    // goes too.
    EXPECT_EQ(form.ExploreDirFrame1->isHidden(), c.rows == 0);
    EXPECT_TRUE(form.ExploreDirFrame2->isHidden());
    const int textBottom = form.L_Text->y() + form.L_Text->heightForWidth(form.L_Text->width());
    EXPECT_LE(textBottom, form.Bevel1->y());
    EXPECT_LE(form.OkButton->y() + form.OkButton->height(), form.height());
    EXPECT_GT(form.OkButton->y(), form.Bevel1->y());
  }
}

TEST_F(CompletionNotice, OkEndsTheModalNotice) {
  params_.UserDir = QStringLiteral("/home/u/zpx/");
  bool seen = false;
  // Queued before the notice opens, because the call below blocks until the notice is closed. The
  // timer fires inside the notice's own event loop and clicks OK from there.
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TSomethingLeftForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    seen = true;
    EXPECT_FALSE(form->ExploreDirFrame2->isHidden());
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
  });
  ShowCompletionNotice(params_, true, true);
  // An ASSERT inside the lambda leaves only the lambda, so the flag is what proves to the test
  // itself that the notice was found.
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace uninstaller
