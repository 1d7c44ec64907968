// The elevation warning and the notice about running main programs,
// offscreen, answered through their own buttons.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "tools/common/running_flag.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/running_main_programs.h"
#include "tools/uninstaller/ui/elevated_warning_form.h"
#include "tools/uninstaller/ui/zpx_running_msg_form.h"

namespace uninstaller {
namespace {

// Runs `act` on the next modal window once it is shown.
void OnModal(std::function<void(QWidget*)> act) {
  // Has to be called before the code that opens the dialog, since that code blocks. The timer then
  // fires in the dialog's event loop. If no modal window is up yet, the function queues itself
  // again, holding its own copy of `act`.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      OnModal(act);
      return;
    }
    act(modal);
  });
}

// Finds a control by type and object name, so the names set in the forms are relied on here. Gives
// null if there is no such child.
template <class T>
T* Child(QWidget* parent, const char* name) {
  return parent->findChild<T*>(QString::fromLatin1(name));
}

// Saves the three globals the warning works with and puts them back afterwards. One temporary
// folder serves as both installation and data folder, so the settings file the dialog may write
// lands there.
class ElevatedWarning : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    saved_ = GlobalParams;
    savedSettings_ = GlobalSettings;
    savedOffer_ = OfferNeverShow;
    // The settings are written only into a data folder of the installation's.
    GlobalParams.InstallDir = dir_.path() + u'/';
    GlobalParams.UserDir = dir_.path() + u'/';
    // Switched on for each test; when it is off no dialog appears at all.
    GlobalSettings.ElevatedCopierStartMessage = true;
  }
  void TearDown() override {
    GlobalParams = saved_;
    GlobalSettings = savedSettings_;
    OfferNeverShow = savedOffer_;
  }
  // A missing file reads as empty text, which lets a test show that no settings were written.
  QString IniText() const {
    QFile f(dir_.path() + QStringLiteral("/ZpxGet.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir dir_;
  TGlobalParams saved_;
  TGlobalSettings savedSettings_;
  bool savedOffer_ = false;
};

// Codes 1 and 2 have a text each and 3 has one for both together; 4 and 8 stand for reasons of
// their own.
TEST(ElevationReason, ReasonCodesSelectTheirTexts) {
  const QString merge = ElevationReasonText(8);
  const QString manual = ElevationReasonText(4);
  EXPECT_TRUE(merge.startsWith(QStringLiteral("В папке ZPX обнаружены вручную распакованные обновления")));
  EXPECT_EQ(manual, QStringLiteral("Копирование файлов в указанную папку возможно только от имени администратора."));
  // Only exactly 8 is the merge; the bit 4 wins over everything else.
  EXPECT_EQ(ElevationReasonText(12), manual);
  // 12 is 8 + 4 and 5 is 4 + 1: once bit 4 is set, the others no longer matter.
  EXPECT_EQ(ElevationReasonText(5), manual);
  EXPECT_TRUE(ElevationReasonText(1).startsWith(QStringLiteral("Работа с файлами в папке установки ZPX возможна")));
  EXPECT_TRUE(ElevationReasonText(2).startsWith(QStringLiteral("Создание и удаление ярлыков")));
  EXPECT_TRUE(ElevationReasonText(3).startsWith(QStringLiteral("Работа с файлами в папке установки ZPX, а также")));
  // Without bit 4 the code is compared as a whole: 9 is 8 + 1 and 17 is 16 + 1, yet neither falls
  // back to the text of 1.
  for (int32_t none : {0, 16, 9, 17}) EXPECT_EQ(ElevationReasonText(none), QString()) << none;
}

TEST_F(ElevatedWarning, WithoutTheNeverShowBoxTheButtonsMoveUp) {
  for (bool offer : {true, false}) {
    SCOPED_TRACE(offer);
    OfferNeverShow = offer;
    TElevatedWarningForm form(nullptr, 1);
    // Without the tick box its 32 pixels are taken out: the buttons move from 248 to 216 and the
    // form shrinks from 278 to 246.
    const int d = offer ? 0 : 32;
    EXPECT_EQ(form.CB_NeverShow->isHidden(), !offer);
    EXPECT_EQ(form.Bevel2->isHidden(), !offer);
    EXPECT_EQ(form.OkButton->geometry(), QRect(401, 248 - d, 75, 25));
    EXPECT_EQ(form.CancelButton->geometry(), QRect(489, 248 - d, 75, 25));
    EXPECT_EQ(form.size(), QSize(572, 278 - d));
    EXPECT_EQ(form.Label1->text(), ElevationReasonText(1));
  }
}

TEST_F(ElevatedWarning, SwitchedOffItAgreesWithoutADialog) {
  GlobalSettings.ElevatedCopierStartMessage = false;
  // The old content shows that agreeing empties the text.
  QString text = QStringLiteral("stale");
  // 1 means go on and 2 means refused. No answer is queued here, because no dialog is expected.
  EXPECT_EQ(ShowElevationWarning(3), 1);
  EXPECT_TRUE(ElevationPrompt(nullptr, 3, &text));
  EXPECT_EQ(text, QString());
}

TEST_F(ElevatedWarning, TickAndOkSwitchesTheWarningOffForGood) {
  OfferNeverShow = true;
  QString shownText;
  // Capturing by reference works because the prompt below does not return until the dialog is
  // closed.
  OnModal([&](QWidget* modal) {
    shownText = Child<QLabel>(modal, "L_Warning")->text();
    EXPECT_EQ(Child<QLabel>(modal, "Label1")->text(), ElevationReasonText(2));
    Child<QCheckBox>(modal, "CB_NeverShow")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(modal, "OkButton"), Qt::LeftButton);
  });
  QString text = QStringLiteral("stale");
  EXPECT_TRUE(ElevationPrompt(nullptr, 2, &text));
  EXPECT_EQ(text, QString());
  EXPECT_TRUE(shownText.contains(QStringLiteral("\"ZpxCopy\"")));
  EXPECT_FALSE(shownText.contains(QStringLiteral("%ZPXCOPY%")));
  // The choice must reach both the settings in memory, for the rest of this run, and the file, for
  // later runs.
  EXPECT_FALSE(GlobalSettings.ElevatedCopierStartMessage);
  EXPECT_TRUE(IniText().contains(QStringLiteral("ElevatedCopierStartMessage=0")));
}

TEST_F(ElevatedWarning, TickAndCancelRefusesAndChangesNothing) {
  OfferNeverShow = true;
  OnModal([](QWidget* modal) {
    // The tick takes effect only together with OK; cancelling discards it.
    Child<QCheckBox>(modal, "CB_NeverShow")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(modal, "CancelButton"), Qt::LeftButton);
  });
  QString text;
  EXPECT_FALSE(ElevationPrompt(nullptr, 1, &text));
  // On refusal the caller receives the reason as text, ready to be reported.
  EXPECT_EQ(text, UserAbortText);
  EXPECT_EQ(text, QStringLiteral("Запуск от имени администратора отменен пользователем"));
  EXPECT_TRUE(GlobalSettings.ElevatedCopierStartMessage);
  EXPECT_EQ(IniText(), QString());
  // Closing the dialog otherwise refuses too.
  OnModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(ShowElevationWarning(1), 2);
}

// The open flag plays a running main program. A run-time folder of the test's own keeps programs
// that really run on this machine out of the result.
class RunningNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    previous_ = qgetenv("XDG_RUNTIME_DIR");
    // Must come before the flag is opened, since flags live in the run-time folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    params_.InstallDir = QStringLiteral("/opt/zpx-notice-test/");
    ASSERT_NE(flag_.Open(RunningFlagName(true, &params_)), TRunningFlagOpen::Failed);
  }
  void TearDown() override {
    flag_.Close();
    qputenv("XDG_RUNTIME_DIR", previous_);
  }
  QTemporaryDir runtime_;
  QByteArray previous_;
  TGlobalParams params_;
  TRunningFlag flag_;
};

TEST_F(RunningNotice, TheNoticeClosesItselfOnceTheProgramsHaveEnded) {
  // The lambda presses no button. The notice has to find out by itself that the flag is gone;
  // otherwise the call below would not return.
  OnModal([this](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), QStringLiteral("ZPX сейчас работает"));
    // The main program ends while the notice is shown.
    flag_.Close();
  });
  // False tells the caller to go on.
  EXPECT_FALSE(ShowRunningProgramsNoticeForm(&params_));
}

TEST_F(RunningNotice, AbortingOrClosingWhileProgramsRunStopsTheCaller) {
  // The flag stays open here, so both ways of leaving the notice count as giving up, and the
  // result is true: the caller must stop.
  OnModal([](QWidget* modal) { QTest::mouseClick(Child<QPushButton>(modal, "CancelButton"), Qt::LeftButton); });
  EXPECT_TRUE(ShowRunningProgramsNoticeForm(&params_));
  OnModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_TRUE(ShowRunningProgramsNoticeForm(&params_));
  // Installed as the notice of the wait.
  InstallRunningProgramsNotice();
  OnModal([](QWidget* modal) { QTest::mouseClick(Child<QPushButton>(modal, "CancelButton"), Qt::LeftButton); });
  // Goes through the installed hook, while the calls above use the form directly.
  EXPECT_TRUE(ShowRunningProgramsNotice(&params_));
  // The hook is global and would otherwise stay installed for the tests that follow.
  SetRunningProgramsNotice(nullptr);
}

}  // namespace
}  // namespace uninstaller
