// The About box's texts, the main window's About command and the splash
// screen.

#include "shell/ui/about_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "foundation/ui/command_icons.h"
#include "interface_texts/general_words.h"
#include "shell/about_lines.h"
#include "shell/ui/main_form.h"
#include "shell/ui/splash_form.h"
#include "shell/ui/splash_picture.h"
#include "shell/ui/window_start_warm_up.h"

namespace {

TEST(AboutForm, TextsFromTheAboutLines) {
  struct Case {
    QStringList lines;
    QString description, address, version, notice;
    bool telephone;
  } cases[] = {
      // No lines: the labels keep their design texts (no web address); the
      // notice is the label's own, with the year.
      {{}, QStringLiteral("Среда моделирования динамических систем"),
       QString(), QStringLiteral("2.0.20"),
       QStringLiteral("© Разработчики ZPX, 2010–2025"), true},
      // Four lines: the web address is line 2 and the telephone is hidden.
      {{QStringLiteral("D"), QStringLiteral("x"), QStringLiteral("http://a.b/"), QStringLiteral("t")},
       QStringLiteral("D"), QStringLiteral("http://a.b/"), QStringLiteral("2.0.20"),
       QStringLiteral("© Разработчики ZPX, 2010–2025"), false},
      // Six lines: both templates.
      {{QStringLiteral("D"), QString(), QStringLiteral("w"), QString(),
        QStringLiteral("%H.%L.%B"), QStringLiteral("%Y and %Y")},
       QStringLiteral("D"), QStringLiteral("w"), QStringLiteral("2.0.20"),
       QStringLiteral("2025 and 2025"), false},
      {{QStringLiteral("D"), QString(), QStringLiteral("w"), QString(),
        QStringLiteral("v%H %D")},
       QStringLiteral("D"), QStringLiteral("w"), QStringLiteral("v2 ") +
       QStringLiteral("01.11.2025"), QStringLiteral("© Разработчики ZPX, 2010–2025"), false},
  };
  for (Case& c : cases) {
    TAboutForm form;
    QStringList lines = c.lines;
    form.SetLines(lines);
    EXPECT_EQ(form.Label1->text(), c.description);
    EXPECT_EQ(form.Label3->text(), c.address);
    // An empty address leaves no link in the box.
    EXPECT_EQ(form.Label3->isHidden(), c.address.isEmpty());
    EXPECT_EQ(form.Label5->text(), c.version);
    EXPECT_EQ(form.Label2->text(), c.notice);
    EXPECT_EQ(!form.Label4->isHidden(), c.telephone);
  }
}

TEST(AboutForm, TheVersionNamesThePlatformWithTheTranslatedWord) {
  const TGeneralWord platform = sizeof(void*) == 8 ? gw64BitVersion : gw32BitVersion;
  const QString before = GeneralWord(platform);
  SetGeneralWord(platform, QStringLiteral("Platform"));
  TAboutForm form;
  QStringList lines{QStringLiteral("D"), QString(), QStringLiteral("w"), QString(),
                    QStringLiteral("v%H %P")};
  form.SetLines(lines);
  SetGeneralWord(platform, before);
  EXPECT_EQ(form.Label5->text(), QStringLiteral("v2 Platform"));
}

TEST(AboutForm, TheMainWindowsAboutCommandShowsTheBoxAndEscapeClosesIt) {
  TMainForm mainForm;
  QString version;
  QString description;
  QString notice;
  QString address = QStringLiteral("unset");
  bool addressShown = true;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TAboutForm*>(w); form && form->isVisible()) {
        shown = true;
        version = form->Label5->text();
        description = form->Label1->text();
        notice = form->Label2->text();
        address = form->Label3->text();
        addressShown = !form->Label3->isHidden();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form, &escape);
      }
  });
  mainForm.Item("M_About")->trigger();
  EXPECT_TRUE(shown);
  // The program's box gives its web address as a link.
  EXPECT_TRUE(address.startsWith(QStringLiteral("https://"))) << address.toStdString();
  EXPECT_TRUE(addressShown);
  EXPECT_TRUE(version.startsWith(QStringLiteral("2.0.20 (")));
  // The program's own lines, as it keeps them.
  EXPECT_EQ(description, QStringLiteral("Среда моделирования динамических систем"));
  EXPECT_EQ(notice, QStringLiteral("© Разработчики ZPX, 2010–2025"));
}

TEST(SplashScreen, ClosesAtTheFirstTickAfterItsDelayOrAtAClick) {
  ShowSplashScreen(0);
  QPointer<TSplashForm> splash = SplashForm;
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->isVisible());
  QElapsedTimer clock;
  clock.start();
  while (splash && !splash->Closed && clock.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_LT(clock.elapsed(), 3000);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(splash);  // closed and freed
  EXPECT_EQ(SplashForm, nullptr);

  ShowSplashScreen(60);
  splash = SplashForm;
  ASSERT_TRUE(splash);
  QLabel* image = splash->SplashFrame1->Image1;
  const QPointF at(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, image->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(image, &press);
  EXPECT_TRUE(splash->Closed);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(splash);
  EXPECT_EQ(SplashForm, nullptr);
}

// The frame shows the stored product picture: its size, the gradient's dark
// blue at the top and the name in white across the upper half.
TEST(SplashScreen, TheFrameShowsTheProductPicture) {
  TSplashFrame frame(nullptr);
  const QImage picture = frame.Image1->pixmap().toImage();
  ASSERT_EQ(picture.size(), QSize(389, 264));
  const QColor top = picture.pixelColor(5, 1);
  EXPECT_LT(top.red(), 60);
  EXPECT_GT(top.blue(), 90);
  int white = 0;
  for (int y = 40; y < 140; ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() > 220 && c.green() > 220 && c.blue() > 220) ++white;
    }
  EXPECT_GT(white, 1000);
}

// The picture given to the splash is asked for once its window is made
// and shown (the decoding may go on meanwhile), and the splash shows it.
TEST(SplashScreen, AsksForItsPictureOnceShownAndShowsIt) {
  QImage given(389, 264, QImage::Format_RGB32);
  given.fill(QColor(10, 200, 30));
  bool shownWhenAsked = false;
  int asked = 0;
  ShowSplashScreen(60, [&] {
    ++asked;
    shownWhenAsked = SplashForm && SplashForm->isVisible() && SplashForm->windowHandle();
    return given;
  });
  QPointer<TSplashForm> splash = SplashForm;
  ASSERT_TRUE(splash);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(shownWhenAsked);
  EXPECT_EQ(splash->SplashFrame1->Image1->pixmap().toImage().pixelColor(100, 100), QColor(10, 200, 30));
  splash->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(splash);
}

// The start's warm-up decodes the same picture (on its thread, or when
// taken without threads), and hands it on once.
TEST(SplashScreen, TheStartsWarmUpHandsOnThePictureOnce) {
  for (const bool threads : {true, false}) {
    SCOPED_TRACE(threads ? "threads" : "no threads");
    TWindowStartWarmUp warmUp(threads);
    const QImage picture = warmUp.TakeSplashPicture();
    EXPECT_EQ(picture, SplashProductImage());
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_TRUE(warmUp.TakeSplashPicture().isNull());
  }
}

// The warm-up's icon lookups (on a thread, or when waited for without
// threads) are the ones the main window's commands get afterwards: the same
// icons, from Qt's cache of theme icons.
TEST(SplashScreen, TheWarmUpsIconsAreTheOnesTheCommandsGet) {
  for (const bool threads : {true, false}) {
    SCOPED_TRACE(threads ? "threads" : "no threads");
    TWindowStartWarmUp warmUp(threads);
    warmUp.StartIcons();
    warmUp.WaitForIcons();
    const QIcon save = CommandIcon(QStringLiteral("B_Save"));
    ASSERT_FALSE(save.isNull());
    EXPECT_EQ(save.cacheKey(), QIcon::fromTheme(CommandIconName(QStringLiteral("B_Save"))).cacheKey());
  }
}

// A start that ends before its icons leaves the warm-up without waiting
// for what never came.
TEST(SplashScreen, AWarmUpLeftEarlyEndsWithoutWaiting) {
  {
    TWindowStartWarmUp warmUp;
  }
  TWindowStartWarmUp warmUp;
  warmUp.WaitForIcons();  // never started: at once
  warmUp.Finish();
  warmUp.StartIcons();
  warmUp.WaitForIcons();
  EXPECT_FALSE(warmUp.TakeSplashPicture().isNull());
}

}  // namespace
