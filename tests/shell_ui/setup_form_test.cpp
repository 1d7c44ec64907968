// The settings dialog driven by its controls: the pages it offers, the
// client addresses, the fonts previewed and the OK that writes the file.

#include "shell/ui/setup_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "execution/calc_run_state.h"
#include "foundation/app_ini_file.h"
#include "foundation/program_folders.h"
#include "tests/common/page_walk.h"
#include "tests/shell/shell_test_files.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/display_folder_frame.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/start_parameters.h"

namespace {

// The presenter is a free function with no access to the fixture, so the texts it receives are
// gathered here. SetUp empties the list, which lets each test count its messages from zero.
QStringList gSetupMessages;

// Answers 1 at once instead of opening a box, so the dialog code carries on without a user. Only
// the text is kept; the other two arguments are dropped.
int RecordSetupMessage(const QString& text, const QString&, int) {
  gSetupMessages.append(text);
  return 1;
}

// Sends a press and a release to the middle of the widget. sendEvent delivers directly, so the
// click handlers have finished when this returns, and the widget need not be on screen. A Qt
// button emits clicked on the release only if the press reached it first, and a disabled button
// ignores both.
void ClickSetupWidget(QWidget* widget) {
  const QPointF at = QRectF(widget->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // The buttons argument holds what is still down after the event, hence NoButton here and
  // LeftButton in the press.
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Every test starts from default settings and options, outside server mode, with the message
// recorder installed. The globals replaced here are saved in SetUp and put back in TearDown; a
// test that changes any other global has to restore it itself.
class SetupFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copies must be taken before the globals are reset below, or TearDown would restore the
    // defaults instead of the earlier values.
    savedSettings_ = ProgramSettings;
    savedOptions_ = ProgramOptions;
    savedRun_ = RunSettings();
    ProgramSettings = TProgramSettings();
    ProgramOptions = TProgramOptions();
    StartParameters.ServerMode = false;
    gSetupMessages.clear();
    savedNoBoxes_ = NoMessageBoxes;
    NoMessageBoxes = 0;
    SetMessageBoxPresenter(RecordSetupMessage);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = savedNoBoxes_;
    ProgramSettings = savedSettings_;
    ProgramOptions = savedOptions_;
    RunSettings() = savedRun_;
    StartParameters.ServerMode = false;
  }
  QString IniText() const { return settings_.IniText(); }
  // Returns the object names of the pages a user can reach, in tab order. Hidden tabs still count
  // in count(), so each one is asked with isTabVisible. Object names are used because they do not
  // depend on the tab captions.
  static std::vector<QString> VisiblePages(const TSetupForm& form) {
    std::vector<QString> pages;
    for (int i = 0; i < form.PageControl1->count(); ++i)
      if (form.PageControl1->isTabVisible(i))
        pages.push_back(form.PageControl1->widget(i)->objectName());
    return pages;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the settings file that
  // IniText reads has its folder for the whole test.
  TTestSettingsFolder settings_;
  TProgramSettings savedSettings_;
  uint8_t savedNoBoxes_ = 0;
  TProgramOptions savedOptions_;
  TRunSettings savedRun_;
};

TEST_F(SetupFormTest, NetworkServerModeOffersOnlyTheTcpPage) {
  // Set before the dialog is built, because the pages are checked straight after construction;
  // TearDown clears it again.
  StartParameters.ServerMode = true;
  TSetupForm form(nullptr, true);
  EXPECT_EQ(VisiblePages(form), std::vector<QString>{QStringLiteral("TCPTab")});
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TCPTab);
  EXPECT_TRUE(WalkSkipsHiddenPages(form.PageControl1));
}

TEST_F(SetupFormTest, DebugAndInterfacePagesFollowTheirOptions) {
  ProgramOptions.EnableDebugSettings = false;
  ProgramOptions.EnableIntModSettings = false;
  {
    TSetupForm form(nullptr, true);
    const std::vector<QString> pages = VisiblePages(form);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), QStringLiteral("DebugTab")), 0);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), QStringLiteral("InterfaceToolsTab")), 0);
    // Nine pages remain once the debug and interface pages are gone, so adding a page to the
    // dialog or removing one changes this number.
    EXPECT_EQ(pages.size(), 9u);
    EXPECT_EQ(form.PageControl1->currentWidget(), form.GeneralTab);
    EXPECT_TRUE(WalkSkipsHiddenPages(form.PageControl1));
    // The language box is hidden because this test creates no language folders;
    // TheFirstLanguageEntryIsTheBuiltInLanguage creates two and expects the box to show.
    EXPECT_TRUE(form.ComboBox1->isHidden());
  }
  // Only the debug option is turned on for the second dialog. The options are changed before
  // construction, and a new form is built to pick them up.
  ProgramOptions.EnableDebugSettings = true;
  TSetupForm form(nullptr, true);
  const std::vector<QString> pages = VisiblePages(form);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), QStringLiteral("DebugTab")), 1);
}

TEST_F(SetupFormTest, ClientAddressesLoseTheirBlanksAndComeOnce) {
  ProgramSettings.AllowNetConn = true;
  ProgramSettings.WhiteListOn = true;
  TSetupForm form(nullptr, true);
  QString typed;
  // Stands in for the address prompt. It captures typed by reference, so each pass of the loop
  // below hands over its own text, and it returns true as if the user had confirmed.
  form.AskClientAddress = [&typed](const QString& caption, const QString& label, QString* out) {
    EXPECT_EQ(caption, QStringLiteral("Разрешение связи"));
    EXPECT_EQ(label, QStringLiteral("Адрес клиента"));
    *out = typed;
    return true;
  };
  ASSERT_TRUE(form.B_AddClient->isEnabled());
  // The first text loses its outer and inner blanks and is added as 10.0.0.1. The second is the
  // same address, so the list does not grow. The third is refused with a message. That leaves one
  // row and one message after three clicks.
  for (const char* text : {" 10.0. 0.1 ", "10.0.0.1", "host"}) {
    typed = QString::fromUtf8(text);
    ClickSetupWidget(form.B_AddClient);
  }
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("10.0.0.1"));
  ASSERT_EQ(gSetupMessages.size(), 1);
  EXPECT_TRUE(gSetupMessages[0].startsWith(QStringLiteral("Недопустимый адрес")));
  // The new address is selected, so it can be deleted at once.
  EXPECT_TRUE(form.B_DelClient->isEnabled());
  ClickSetupWidget(form.B_DelClient);
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_FALSE(form.B_DelClient->isEnabled());
}

TEST_F(SetupFormTest, ControlsFollowTheBoxesThatGovernThem) {
  // Both boxes start ticked from these settings, so the single click on CB_AllowNetwork below
  // switches the network off.
  ProgramSettings.AllowNetConn = true;
  ProgramSettings.AllowUDP = true;
  TSetupForm form(nullptr, true);
  form.show();
  EXPECT_TRUE(form.Edit7->isEnabled());
  // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
  // widget on a page that is not current, so it could not be used for these checks.
  EXPECT_TRUE(form.L_UDPnoTCP_Warning->isHidden());
  EXPECT_FALSE(form.CB_UseUDP->isHidden());
  form.CB_AllowNetwork->click();
  EXPECT_FALSE(form.Edit7->isEnabled());
  EXPECT_FALSE(form.L_UDPnoTCP_Warning->isHidden());
  EXPECT_TRUE(form.CB_UseUDP->isHidden());
  EXPECT_TRUE(form.Edit12->isHidden());
  // The warning names the TCP page.
  EXPECT_TRUE(form.L_UDPnoTCP_Warning->text().contains(QStringLiteral("Сеть - TCP")));
  // Ticking the box first makes sure that the click unticks it, whatever state it was loaded with.
  form.CB_EnableUndo->setChecked(true);
  form.CB_EnableUndo->click();
  EXPECT_FALSE(form.UpDown1->isEnabled());
}

TEST_F(SetupFormTest, OkWritesTheSettingsFileAndCancelNothing) {
  {
    TSetupForm form(nullptr, true);
    form.CB_EnableUndo->setChecked(true);
    form.CB_EnableUndo->click();
    // Button6 rejects the dialog, so the unticked undo box must leave no trace: the file stays
    // empty and the undo size keeps its default of 100.
    ClickSetupWidget(form.Button6);
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(IniText().isEmpty());
  EXPECT_EQ(ProgramSettings.UndoBufferSize, 100);
  TSetupForm form(nullptr, true);
  // No setChecked is needed here: the default size of 100 loads as a ticked box, and one click
  // unticks it, which is stored as size 0.
  form.CB_EnableUndo->click();
  // The box does not go below 1, so asking for 0 leaves 1, and that is the count expected in
  // BackupCount and in the file.
  form.UpDown9->setValue(0);
  ClickSetupWidget(form.Button5);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(ProgramSettings.UndoBufferSize, 0);
  EXPECT_EQ(ProgramSettings.BackupCount, 1);
  const QString text = IniText();
  EXPECT_TRUE(text.contains(QStringLiteral("UndoBufferSize=0"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("BakFiles=1"))) << text.toStdString();
  EXPECT_TRUE(form.StoreResult.UndoSizeChanged);
  EXPECT_FALSE(form.LanguageChanged);
}

// A server kept to one address of this machine and to the listed clients:
// both are set on the TCP page and written to section "Network" on OK.
TEST_F(SetupFormTest, TheServerAddressAndTheClientListAreSetOnTheTcpPage) {
  ProgramSettings.AllowNetConn = true;
  TSetupForm form(nullptr, true);
  form.AskClientAddress = [](const QString&, const QString&, QString* out) {
    *out = QStringLiteral("10.0.0.5");
    return true;
  };
  EXPECT_TRUE(form.E_ServerAddress->text().isEmpty());
  EXPECT_TRUE(form.E_ServerAddress->isEnabled());
  form.E_ServerAddress->setText(QStringLiteral(" 127.0.0.1 "));
  // The list is off by default, so this click turns it on. It comes before the click on
  // B_AddClient, which would have no effect on a disabled button.
  form.CB_ClientWhiteList->click();
  ClickSetupWidget(form.B_AddClient);
  ClickSetupWidget(form.Button5);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(ProgramSettings.ServerAddress, QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(ProgramSettings.WhiteListOn);
  const QString text = IniText();
  EXPECT_TRUE(text.contains(QStringLiteral("ServerAddress=127.0.0.1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("WhiteListOn=1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("WhiteList=10.0.0.5"))) << text.toStdString();

  // Without network exchange there is no server to restrict.
  TSetupForm again(nullptr, true);
  // The second dialog loads what the first one stored in ProgramSettings, so its network box
  // starts ticked and the click below clears it.
  EXPECT_EQ(again.E_ServerAddress->text(), QStringLiteral("127.0.0.1"));
  again.CB_AllowNetwork->click();
  EXPECT_FALSE(again.E_ServerAddress->isEnabled());
}

TEST_F(SetupFormTest, AHintFontChoiceIsPreviewedAndPutBack) {
  // The tooltip font belongs to the whole application, so a preview reaches beyond the dialog.
  // Cancel and OK must both bring this font back.
  const QFont before = QToolTip::font();
  {
    TSetupForm form(nullptr, true);
    form.CB_ChangeHintFont->click();
    form.ComboBox4->setCurrentText(QStringLiteral("PreviewFace"));
    EXPECT_EQ(QToolTip::font().family(), QStringLiteral("PreviewFace"));
    ClickSetupWidget(form.Button6);
  }
  EXPECT_EQ(QToolTip::font().family(), before.family());
  EXPECT_TRUE(gSetupMessages.isEmpty());

  TSetupForm form(nullptr, true);
  form.CB_ChangeHintFont->click();
  form.ComboBox4->setCurrentText(QStringLiteral("PreviewFace"));
  form.Edit29->setText(QStringLiteral("150"));
  ClickSetupWidget(form.Button5);
  // OK does not apply the chosen font to the running program. The choice goes to the file and to
  // HintFontReplacement, and the message says that it takes effect at the next start.
  EXPECT_EQ(QToolTip::font().family(), before.family());
  ASSERT_EQ(gSetupMessages.size(), 1);
  EXPECT_EQ(gSetupMessages[0],
            QStringLiteral("Выбранные шрифты будут установлены при следующем запуске ZPX"));
  const QString text = IniText();
  EXPECT_TRUE(text.contains(QStringLiteral("[UIWindowFontReplacement]")));
  EXPECT_TRUE(text.contains(QStringLiteral("FontSizePercent=150")));
  EXPECT_TRUE(HintFontReplacement.Allowed);
  EXPECT_EQ(HintFontReplacement.Face(), QStringLiteral("PreviewFace"));
  // The fixture does not save this global, so the replacement is switched off here to keep it from
  // reaching later tests.
  HintFontReplacement.Set(false, QString(), -1);
}

TEST_F(SetupFormTest, HelpTopicFollowsThePage) {
  TSetupForm form(nullptr, true);
  const struct {
    QWidget* Page;
    const char* Topic;
  } cases[] = {{form.GeneralTab, "m_Setup"},       {form.FoldersTab, "m_SetupFolders"},
               {form.WinUpdateTab, "m_SetupRefresh"}, {form.CompatibilityTab, "m_SetupCompat"},
               {form.TCPTab, "m_SetupTCP"},        {form.UDPTab, "m_SetupUDP"},
               {form.SaveTab, "m_SetupSave"},      {form.LegacyLoadTab, "m_SetupLoad1x"}};
  // The topic depends on the current page, so it is asked for again after each switch. The form is
  // not shown, since a tab widget changes its page while hidden as well.
  for (const auto& c : cases) {
    form.PageControl1->setCurrentWidget(c.Page);
    EXPECT_EQ(form.HelpTopic(), c.Topic);
  }
}

}  // namespace

namespace {

// F1 clicks the Help button while the program has help; Alt with an arrow
// moves the dialog 10 pixels.
TEST_F(SetupFormTest, F1ClicksHelpAndAltArrowsMoveTheDialog) {
  const uint8_t savedHelp = HelpTopicAvailable;
  // Set before each dialog is built, so that the form is constructed with the help state under
  // test. The fixture does not save this flag, and the test restores it at the end.
  HelpTopicAvailable = 1;
  {
    TSetupForm form(nullptr, true);
    form.show();
    int clicks = 0;
    // Counting the button's own signal shows that F1 goes through the button and does not open
    // help by another way.
    QObject::connect(form.HelpButton, &QPushButton::clicked, [&clicks] { ++clicks; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&form, &f1);
    EXPECT_EQ(clicks, 1);
    const QPoint before = form.pos();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    QApplication::sendEvent(&form, &right);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(&form, &down);
    // Each key makes one step: right adds 10 to x and down adds 10 to y, which together give the
    // offset 10, 10.
    EXPECT_EQ(form.pos(), before + QPoint(10, 10));
  }
  HelpTopicAvailable = 0;
  {
    TSetupForm form(nullptr, true);
    form.show();
    int clicks = 0;
    QObject::connect(form.HelpButton, &QPushButton::clicked, [&clicks] { ++clicks; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&form, &f1);
    EXPECT_EQ(clicks, 0);  // no help, no hidden button clicked
  }
  HelpTopicAvailable = savedHelp;
}

TEST_F(SetupFormTest, TheFirstLanguageEntryIsTheBuiltInLanguage) {
  // The folders must exist before the dialog is built, as its language list is filled from them.
  // Two folders and the built-in language make the three entries expected below.
  for (const char* name : {"EN", "DE"})
    ASSERT_TRUE(QDir(settings_.Path()).mkpath(QStringLiteral("Interface/Language/") + name));
  const std::string savedLanguage = CurrentInterfaceLanguage.GetUtf8();
  CurrentInterfaceLanguage.SetUtf8("");
  {
    TSetupForm form(nullptr, true);
    ASSERT_FALSE(form.ComboBox1->isHidden());
    ASSERT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    // The folders are listed by name, not in the order they were made: the built-in language is 0,
    // DE is 1 and EN is 2.
    form.ComboBox1->setCurrentIndex(2);
    ClickSetupWidget(form.Button5);
    EXPECT_TRUE(form.LanguageChanged);
    EXPECT_EQ(form.ChosenLanguage, "EN");
  }
  // The lower-case name must still select the folder EN at index 2, so the comparison ignores
  // case.
  CurrentInterfaceLanguage.SetUtf8("en");
  TSetupForm form(nullptr, true);
  EXPECT_EQ(form.ComboBox1->currentIndex(), 2);
  form.ComboBox1->setCurrentIndex(0);
  ClickSetupWidget(form.Button5);
  EXPECT_TRUE(form.LanguageChanged);
  EXPECT_EQ(form.ChosenLanguage, "");
  // The language is not among the globals the fixture saves, so it is put back here.
  CurrentInterfaceLanguage.SetUtf8(savedLanguage);
}

}  // namespace

namespace {

// The tips of the two load limits stand in their rows after the "%" and
// follow the adaptive-refresh switch with the rest of the page.
TEST_F(SetupFormTest, TheLoadLimitTipsStandInTheirRowsAndFollowTheSwitch) {
  TSetupForm form(nullptr, true);
  // The page has to be current and shown, and its events processed, before the layout gives the
  // widgets their final geometry; the comparisons below rely on it.
  form.PageControl1->setCurrentWidget(form.WinUpdateTab);
  form.show();
  QApplication::processEvents();
  const struct {
    QLabel* Tip;
    const char* Percent;
    QSpinBox* Box;
  } cases[] = {{form.L_MaxRefreshLoadTip, "Label6", form.UpDown4},
               {form.L_MinRefreshLoadTip, "Label9", form.UpDown5}};
  for (const auto& c : cases) {
    ASSERT_NE(c.Tip, nullptr);
    SCOPED_TRACE(c.Tip->objectName().toStdString());
    EXPECT_TRUE(form.WinUpdateTab->isAncestorOf(c.Tip));
    EXPECT_FALSE(c.Tip->text().isEmpty());
    auto* percent = form.findChild<QLabel*>(QString::fromLatin1(c.Percent));
    ASSERT_NE(percent, nullptr);
    // geometry() is relative to the parent widget, so these rectangles can be compared only while
    // the tip, the percent label and the box share one parent.
    const QRect tip = c.Tip->geometry(), box = c.Box->geometry();
    EXPECT_GT(tip.left(), percent->geometry().right());
    // Two vertical spans overlap when each starts above the other's end. A box from 10 to 30 and a
    // tip from 12 to 28 pass, since 12 < 30 and 10 < 28; a tip starting at 35 would be in another
    // row.
    EXPECT_TRUE(tip.top() < box.bottom() && box.top() < tip.bottom());
  }
  // Two clicks take the switch through both states, so the tips are checked enabled and disabled
  // whichever state it starts in.
  for (int i = 0; i < 2; ++i) {
    form.CB_AdjustRefreshRate->click();
    for (const auto& c : cases)
      EXPECT_EQ(c.Tip->isEnabled(), form.CB_AdjustRefreshRate->isChecked()) << i;
  }
}

TEST_F(SetupFormTest, TheHintSampleLiesOverItsFrame) {
  TSetupForm form(nullptr, true);
  form.PageControl1->setCurrentWidget(form.AppearanceTab);
  form.show();
  QApplication::processEvents();
  ASSERT_NE(form.Shape1, nullptr);
  EXPECT_EQ(form.Shape1->objectName(), QStringLiteral("Shape1"));
  EXPECT_EQ(form.Shape1->parentWidget(), form.L_HintTest->parentWidget());
  EXPECT_EQ(form.L_HintTest->parentWidget(), form.AppearanceTab);
  EXPECT_FALSE(form.Shape1->geometry().isEmpty());
  // Equal rectangles mean the same place on the page only because both widgets were found above to
  // have the same parent.
  EXPECT_EQ(form.L_HintTest->geometry(), form.Shape1->geometry());
  EXPECT_EQ(form.L_HintTest->toolTip(), QStringLiteral("ABCD abcd АБВГ абвг ΑΒΓΔ αβγδ ∫ ∑ ∏"));
}

// The count box offers 1 to 99 whatever the settings hold.
TEST_F(SetupFormTest, TheBackupCountBoxKeepsBetweenOneAndNinetyNine) {
  // A saved 0 is raised to 1 on loading and Down cannot lower it, 1 and 99 stay at their limits,
  // and 5 goes to 6 to show that the arrow keys do work between them.
  const struct {
    int32_t Saved;
    Qt::Key Step;
    int Shown;
  } cases[] = {{0, Qt::Key_Down, 1}, {1, Qt::Key_Down, 1}, {99, Qt::Key_Up, 99}, {5, Qt::Key_Up, 6}};
  for (const auto& c : cases) {
    ProgramSettings.BackupCount = c.Saved;
    ProgramSettings.BackupsOn = true;
    TSetupForm form(nullptr, true);
    QTest::keyClick(form.UpDown9, c.Step);
    EXPECT_EQ(form.UpDown9->value(), c.Shown) << c.Saved;
    // The arrows' edit shows the same count.
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit14"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parent(), form.UpDown9);
    EXPECT_EQ(edit->text(), QString::number(c.Shown)) << c.Saved;
    // OK stores the shown count, so a saved value outside the range is replaced: 0 becomes 1 in
    // ProgramSettings.
    ClickSetupWidget(form.Button5);
    EXPECT_EQ(ProgramSettings.BackupCount, c.Shown) << c.Saved;
  }
}

TEST_F(SetupFormTest, TheControlsThatCreateAnInterfaceAreHiddenUntilAsked) {
  ProgramOptions.EnableIntModSettings = true;
  TSetupForm form(nullptr, true);
  // These must match the object names in the form letter for letter, unusual spellings included.
  // findChild returns null for a name it does not find, and the assertion then prints that name.
  const char* const names[] = {"L_CreateNewInterafce", "L_InteraceModName", "Bevel4",
                               "E_InterfaceModName",   "CB_OwnPanelLib",    "CB_OwnTemplates",
                               "CB_OwnDocs",           "CB_OwnStruct",      "CB_OwnStyles",
                               "CB_OwnTools",          "CB_OwnAutocomp",    "Btn_CreateInterface",
                               "CB_OwnSamples"};
  // The order matters, as both passes use the same form: the first sees the controls as the
  // constructor left them, the second after they have been asked for.
  for (bool shown : {false, true}) {
    if (shown) form.ShowCreateInterfaceControls(true);
    for (const char* name : names) {
      auto* control = form.InterfaceToolsTab->findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->isHidden(), !shown) << name;
    }
  }
  // The rest of the page stays.
  EXPECT_FALSE(form.InterfaceToolsTab->findChild<QWidget*>(QStringLiteral("CB_InterfaceFile"))
                   ->isHidden());
}

}  // namespace

// The folders page shows a folder inside the settings folder (where that
// is tried) with "$INI$\", one inside the main folder with "$ZPX$\", and
// any other in full.
TEST_F(SetupFormTest, FolderFramesShowTheirFolderMacros) {
  const QString savedProgram = ProgramFolderPath.GetUnicode();
  const QString savedSettings = SettingsFolderPath.GetUnicode();
  const QString savedSamples = ProgramFolders.Samples.GetUnicode();
  const QString savedDll = ProgramFolders.ModelLibraries.GetUnicode();
  const QString savedTemp = ProgramFolders.Temp.GetUnicode();
  ProgramFolderPath.SetUnicode(QStringLiteral("/opt/zpx/"));
  SettingsFolderPath.SetUnicode(QStringLiteral("/opt/zpx/ini/"));
  // Samples lies inside both the main and the settings folder, and the settings macro wins. The
  // model library folder lies inside both too, but is expected with the main folder's macro, so
  // the settings macro is not tried for it.
  ProgramFolders.Samples.SetUnicode(QStringLiteral("/opt/zpx/ini/samples/"));
  ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral("/opt/zpx/ini/dll/"));
  ProgramFolders.Temp.SetUnicode(QStringLiteral("/var/tmp/zpx/"));
  {
    TSetupForm form(nullptr, false);
    EXPECT_EQ(form.ZpxDir_Frame->Edit1->text(), QStringLiteral("$ZPX$\\"));
    EXPECT_EQ(form.IniDir_Frame->Edit1->text(), QStringLiteral("$ZPX$\\ini\\"));
    EXPECT_EQ(form.SamplesDir_Frame->Edit1->text(), QStringLiteral("$INI$\\samples\\"));
    // After a macro the rest of the path is shown with backslashes, while the temporary folder
    // below, which is inside neither folder, keeps its slashes.
    EXPECT_EQ(form.DllDir_Frame->Edit1->text(), QStringLiteral("$ZPX$\\ini\\dll\\"));
    EXPECT_EQ(form.TempDir_Frame->Edit1->text(), QStringLiteral("/var/tmp/zpx/"));
  }
  // The folder paths are outside what the fixture saves. They are restored after the block above
  // has closed, when the dialog that used them is already destroyed.
  ProgramFolderPath.SetUnicode(savedProgram);
  SettingsFolderPath.SetUnicode(savedSettings);
  ProgramFolders.Samples.SetUnicode(savedSamples);
  ProgramFolders.ModelLibraries.SetUnicode(savedDll);
  ProgramFolders.Temp.SetUnicode(savedTemp);
}
