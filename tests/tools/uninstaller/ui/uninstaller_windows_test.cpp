// The uninstaller's windows and frames, offscreen with real Qt events.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTimer>
#include <QWheelEvent>

#include <optional>
#include <thread>

#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "common/translation_file_builder.h"
#include "platform/message_box_flags.h"
#include "platform/ui/flag_message_box.h"
#include "tests/common/fake_document_opener.h"
#include "tools/uninstaller/font_replacement.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/translation_groups.h"
#include "tools/uninstaller/ui/elevated_warning_form.h"
#include "tools/uninstaller/ui/explore_dir_frame.h"
#include "tools/uninstaller/ui/form_fonts.h"
#include "tools/uninstaller/ui/form_translation.h"
#include "tools/uninstaller/ui/zpx_running_msg_form.h"
#include "tools/uninstaller/ui/initial_language_select_form.h"
#include "tools/uninstaller/ui/logger_frame.h"
#include "tools/uninstaller/ui/message_box_presenter.h"
#include "tools/uninstaller/ui/msg_icon_frame.h"

namespace uninstaller {
namespace {

using translation_test::TranslationFileBytes;

// Drives the uninstaller's dialogs and frames as live widgets and compares their texts, geometry,
// signals and painted pixels with fixed expectations. The program-wide settings, font state and
// hint cache are reset around each test, because the forms read them while they are built: a test
// has to set its globals and write its translation file first. Message boxes and folder openings
// go to recorders that note the request and return at once, so no modal loop waits for a user.
// Tests of the real boxes create their own service and answer from a timer. Two derived fixtures
// add language folders and a shown log frame.
class RecordingBoxes : public TMessageServices {
 public:
  int ShowText(const QString& text, const char16_t*, int flags) override {
    Texts.append(text);
    Flags.push_back(flags);
    return 1;
  }
  QStringList Texts;
  std::vector<int> Flags;
};

// Fresh program-wide state for every test.
class UninstallerWindows : public ::testing::Test {
 protected:
  // The hint cache is a static of the frame class and outlives every frame. Left filled, it would
  // hand one test's translated hint to the next.
  void SetUp() override {
    GlobalParams = TGlobalParams();
    GlobalSettings = TGlobalSettings();
    FontReplacement = TFontReplacementState();
    TExploreDirFrame::ExploreHintCache.clear();
    TExploreDirFrame::ExploreHintCached = false;
    // The optionals let the installations start here and end in TearDown, instead of lasting as
    // long as the fixture object.
    messageServicesInstalled_.emplace(InstallMessageServices, &boxes_);
    documentOpenerInstalled_.emplace(InstallDocumentOpener, &opener_);
  }
  void TearDown() override {
    // The recorders are uninstalled before the globals are reset, and both happen while boxes_ and
    // opener_ still exist.
    messageServicesInstalled_.reset();
    documentOpenerInstalled_.reset();
    GlobalParams = TGlobalParams();
    GlobalSettings = TGlobalSettings();
    FontReplacement = TFontReplacementState();
    TExploreDirFrame::ExploreHintCache.clear();
    TExploreDirFrame::ExploreHintCached = false;
  }
  // Call this before building the form under test. A failed write ends only this helper, as a
  // fatal assertion returns from the function it stands in; the test body goes on.
  void UseTranslation(const QByteArray& bytes) {
    GlobalParams.Language = QStringLiteral("English");
    GlobalParams.TranslationFile = dir_.path() + QStringLiteral("/ZpxGet.bin");
    ASSERT_TRUE(translation_test::WriteBytes(GlobalParams.TranslationFile, bytes));
  }

  QTemporaryDir dir_;
  RecordingBoxes boxes_;
  TFakeDocumentOpener opener_;
  // The scopes hold the addresses of boxes_ and opener_, so they are declared after them: members
  // are destroyed in reverse order, and the scopes must go first even when TearDown has not ended
  // them.
  std::optional<TInstallScope<TMessageServices*>> messageServicesInstalled_;
  std::optional<TInstallScope<TDocumentOpener*>> documentOpenerInstalled_;
};

// ---- translation of forms ----

TEST_F(UninstallerWindows, FormsTakeTheirTextsByControlNameAndKind) {
  UseTranslation(TranslationFileBytes(
      {{"TTestForm",
        {{"TTestForm", {{1, 'S', "Window"}}},
         {"Label1", {{1, 'S', "Label text"}, {3, 'S', "Label hint"}}},
         {"Button1", {{1, 'S', ""}}},
         {"GroupBox1", {{1, 'S', "Group"}}},
         {"ComboBox1", {{3, 'S', "Combo hint"}, {7, 'S', "1=Second\r\n3=Fourth"}}},
         {"Edit1", {{1, 'S', "no caption for edits"}, {3, 'S', "Edit hint"}}},
         {"Action1", {{1, 'S', "Menu item"}}},
         {"Number", {{1, 'I', "", 7}}}}}}));
  QDialog form;
  form.setWindowTitle(QStringLiteral("designed"));
  auto* label = new QLabel(QStringLiteral("l"), &form);
  label->setObjectName(QStringLiteral("Label1"));
  auto* button = new QPushButton(QStringLiteral("b"), &form);
  button->setObjectName(QStringLiteral("Button1"));
  auto* group = new QGroupBox(QStringLiteral("g"), &form);
  group->setObjectName(QStringLiteral("GroupBox1"));
  auto* combo = new QComboBox(group);  // deeper controls are found too
  combo->setObjectName(QStringLiteral("ComboBox1"));
  combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
  // Entry 1 is a caption, and an edit has content instead of a caption. The file offers a text for
  // it, but only the hint may be taken, so "e" has to survive.
  auto* edit = new QLineEdit(QStringLiteral("e"), &form);
  edit->setObjectName(QStringLiteral("Edit1"));
  auto* action = new QAction(QStringLiteral("act"), &form);
  action->setObjectName(QStringLiteral("Action1"));
  // The entry for this label is of kind 'I' and carries the integer 7 with an empty text, so the
  // caption has to come from the number.
  auto* number = new QLabel(QStringLiteral("n"), &form);
  number->setObjectName(QStringLiteral("Number"));
  // Label9 has no entry in the file, which must leave the designed text alone and not empty it as
  // the present but empty text of Button1 does.
  auto* untouched = new QLabel(QStringLiteral("stays"), &form);
  untouched->setObjectName(QStringLiteral("Label9"));

  TInterfaceGroupHolder holder;
  TranslateForm(holder, &form, "TTestForm");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Window"));
  EXPECT_EQ(label->text(), QStringLiteral("Label text"));
  EXPECT_EQ(label->toolTip(), QStringLiteral("Label hint"));
  EXPECT_EQ(button->text(), QString());  // an empty text empties the caption
  // A group title gets one blank on each side: "Group" becomes " Group ".
  EXPECT_EQ(group->title(), QStringLiteral(" Group "));
  EXPECT_EQ(combo->toolTip(), QStringLiteral("Combo hint"));
  // The list text holds index=text pairs counted from 0. "1=Second" replaces "b", and "3=Fourth"
  // lies past the two designed items, so the list grows to four; item 0 is not named and stays
  // "a".
  ASSERT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("a"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("Second"));
  EXPECT_EQ(combo->itemText(3), QStringLiteral("Fourth"));
  EXPECT_EQ(edit->text(), QStringLiteral("e"));
  EXPECT_EQ(edit->toolTip(), QStringLiteral("Edit hint"));
  EXPECT_EQ(action->text(), QStringLiteral("Menu item"));
  EXPECT_EQ(number->text(), QStringLiteral("7"));
  EXPECT_EQ(untouched->text(), QStringLiteral("stays"));
  // The holder keeps the group for the caller's own lookups.
  EXPECT_EQ(InterfaceText(holder, "Label1", tkHint, QString()), QStringLiteral("Label hint"));

  // Without a translation file nothing changes and the holder stays.
  GlobalParams.TranslationFile.clear();
  // The label gets a new text first. If the second pass still used the group it loaded before, the
  // label would go back to "Label text".
  label->setText(QStringLiteral("again"));
  TranslateForm(holder, &form, "TTestForm");
  EXPECT_EQ(label->text(), QStringLiteral("again"));
  // The holder still has the group of the first pass, so a missing file does not discard what was
  // loaded.
  EXPECT_NE(holder.Group, nullptr);
}

// The group name in the file is the form's class name. The refusal text and the general words are
// globals that the fixture does not reset, so this test saves them and puts them back itself.
TEST_F(UninstallerWindows, TheElevationWarningAndTheRunningNoticeAreTranslatedByTheirClassNames) {
  UseTranslation(TranslationFileBytes(
      {{"General", {{"_OKButton", {{1, 'S', "Go on"}}}, {"_CancelButton", {{1, 'S', "Stop"}}}}},
       {"TElevatedWarningForm",
        {{"TElevatedWarningForm", {{1, 'S', "Run as administrator"}}},
         {"CancelButton", {{1, 'S', "Cancel"}}},
         {"Reason_Install", {{2, 'S', "Only an administrator may change the installation folder."}}},
         {"UserAbortMsg", {{6, 'S', "Refused by the user"}}}}},
       {"TZpxRunningMsgForm",
        {{"TZpxRunningMsgForm", {{1, 'S', "ZPX is running"}}}, {"CancelButton", {{1, 'S', "Abort"}}}}}}));
  const QString builtInRefusal = UserAbortText;
  // Cleared so that the first warning form looks the refusal text up, even when an earlier window
  // in this process has already done so.
  UserAbortTextTranslated = false;
  const TGeneralTexts builtInWords = GeneralTexts;
  // Has to run before the form is built, since the form takes its button captions from these words
  // during construction.
  TranslateGeneralTexts();  // as the main window does at its start
  {
    TElevatedWarningForm warning(nullptr, 1);
    EXPECT_EQ(warning.windowTitle(), QStringLiteral("Run as administrator"));
    // The buttons take the general words, over the form's own texts.
    EXPECT_EQ(warning.OkButton->text(), QStringLiteral("Go on"));
    // The form's own group says "Cancel" and the general group says "Stop"; the general word wins.
    EXPECT_EQ(warning.CancelButton->text(), QStringLiteral("Stop"));
    EXPECT_EQ(UserAbortText, QStringLiteral("Refused by the user"));
    // The reason line is the translation of its reason's key; a reason the
    // file does not translate keeps its built-in line.
    EXPECT_EQ(warning.Label1->text(),
              QStringLiteral("Only an administrator may change the installation folder."));
    // Reason 1 found its line under Reason_Install. The file has no line for reason 2, so the
    // label must show the built-in text, and that text must not be empty.
    TElevatedWarningForm shortcuts(nullptr, 2);
    EXPECT_EQ(shortcuts.Label1->text(), ElevationReasonText(2));
    EXPECT_FALSE(shortcuts.Label1->text().isEmpty());
    // The refusal text is looked up once per run, not again by later windows.
    UserAbortText = builtInRefusal;
    // The global was just set back to the built-in text. A second lookup would turn it into
    // "Refused by the user" again.
    TElevatedWarningForm later(nullptr, 1);
    EXPECT_EQ(UserAbortText, builtInRefusal);
  }
  UserAbortText = builtInRefusal;
  GeneralTexts = builtInWords;
  // The general words are the built-in ones again at this point, so "Abort" can only come from the
  // notice's own group.
  TZpxRunningMsgForm notice(nullptr, &GlobalParams);
  EXPECT_EQ(notice.windowTitle(), QStringLiteral("ZPX is running"));
  EXPECT_EQ(notice.CancelButton->text(), QStringLiteral("Abort"));
}

// ---- fonts ----

TEST_F(UninstallerWindows, FontNamesChildrenFirstAndOnlyWhereTheNameDiffers) {
  // Order matters here because Qt passes a parent's font down to children that have none of their
  // own. If the panel were changed first, the label would inherit the new family, and a check for
  // a differing name would no longer see a difference.
  QDialog form;
  auto* panel = new QFrame(&form);
  auto* label = new QLabel(QStringLiteral("x"), panel);
  auto* same = new QLabel(QStringLiteral("y"), panel);
  // An explicit font keeps this label from inheriting the panel's family. Its name differs from
  // the replacement only in letter case, which counts as the same, so the spelling "Liberation
  // Sans" must remain.
  QFont font = same->font();
  font.setFamily(QStringLiteral("Liberation Sans"));
  same->setFont(font);
  auto* progress = new QProgressBar(&form);  // not a text control
  FontReplacement.WindowFontAllowed = true;
  FontReplacement.WindowFontName = QStringLiteral("LIBERATION SANS");
  ApplyFontReplacement(&form);
  EXPECT_EQ(label->font().family(), QStringLiteral("LIBERATION SANS"));
  EXPECT_EQ(same->font().family(), QStringLiteral("Liberation Sans"));
  // Qt sets this attribute when a widget is given a font of its own. The family would prove less,
  // because the progress bar can inherit the form's font without being touched.
  EXPECT_FALSE(progress->testAttribute(Qt::WA_SetFont));
  EXPECT_TRUE(panel->testAttribute(Qt::WA_SetFont));

  // An empty name switches the replacement off even when allowed.
  QLabel fresh(QStringLiteral("z"));
  FontReplacement.WindowFontName.clear();
  ApplyFontReplacement(&fresh);
  EXPECT_FALSE(fresh.testAttribute(Qt::WA_SetFont));
}

TEST_F(UninstallerWindows, FontQualityFollowsTheSetting) {
  // Setting 0 leaves the control's strategy as it is, 1 switches antialiasing off, and 9 stands
  // for a value that ends in the default strategy.
  for (int32_t setting : {0, 1, 9}) {
    SCOPED_TRACE(setting);
    FontQualityFromSetting(setting, &FontReplacement.Quality, &FontReplacement.QualitySet);
    QDialog form;
    auto* label = new QLabel(QStringLiteral("x"), &form);
    QFont f = label->font();
    // None of the settings is expected to produce PreferQuality, so finding it after setting 0
    // shows that the strategy was kept and not assigned.
    f.setStyleStrategy(QFont::PreferQuality);
    label->setFont(f);
    ApplyFontReplacement(&form);
    const QFont::StyleStrategy expected =
        setting == 0 ? QFont::PreferQuality : setting == 1 ? QFont::NoAntialias : QFont::PreferDefault;
    EXPECT_EQ(label->font().styleStrategy(), expected);
  }
}

TEST_F(UninstallerWindows, HintFontIsScaledOnce) {
  // Sets a known starting font, since the tooltip font is shared by the whole application. The
  // size is in pixels, so the scaling can be checked exactly.
  QFont hint(QStringLiteral("Tahoma"));
  hint.setPixelSize(12);
  QToolTip::setFont(hint);
  FontReplacement.HintFontAllowed = true;
  FontReplacement.HintFontName = QStringLiteral("TAHOMA");
  FontReplacement.HintFontSizePercent = 100;
  // "TAHOMA" matches "Tahoma" without regard to case and 100 percent keeps the height, so nothing
  // is assigned. The old spelling in the result shows that.
  ApplyHintFontReplacement();
  EXPECT_EQ(QToolTip::font().family(), QStringLiteral("Tahoma"));  // same name, same height: untouched
  FontReplacement.HintFontName = QStringLiteral("DejaVu Sans");
  FontReplacement.HintFontSizePercent = 150;
  InstallHintFontApplier();
  ASSERT_NE(HintFontApplier, nullptr);
  // Called through the installed pointer, the way other code would reach it. The height becomes 12
  // * 150 / 100 = 18 pixels.
  HintFontApplier();
  EXPECT_EQ(QToolTip::font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(QToolTip::font().pixelSize(), 18);
  // The pointer is global and not part of the fixture's reset, so it is cleared here to keep later
  // tests from running the applier.
  HintFontApplier = nullptr;
}

// ---- message boxes ----

TEST_F(UninstallerWindows, BoxesShowOnTheMainThreadOnly) {
  // A call from another thread must return the cancel code without creating a widget, as Qt
  // widgets may be used only on the main thread.
  TUninstallerMessageServices services;
  int offThread = 0;
  std::thread worker([&] { offThread = services.ShowText(QStringLiteral("x"), nullptr, kMbYesNo); });
  // The join comes before the read of offThread, which the worker writes without a lock.
  worker.join();
  EXPECT_EQ(offThread, kIdCancel);
  QString caption;
  // Answered from inside the box's own loop.
  QTimer::singleShot(0, [&] {
    auto* box = dynamic_cast<TFlagMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Caption and button are read while the box is up; after ShowText returns, the pointer must
    // not be used.
    caption = box->windowTitle();
    QTest::mouseClick(box->ButtonForCode(kIdYes), Qt::LeftButton);
  });
  // The call blocks in the box's loop until the timer set above clicks Yes. Without a caption
  // argument, the box shows the built-in title.
  EXPECT_EQ(services.ShowText(QStringLiteral("Delete?"), nullptr, kMbYesNo | kMbIconQuestion), kIdYes);
  EXPECT_EQ(caption, QStringLiteral("Удаление ZPX"));
}

// The answers are words of the interface language, not Qt's English ones.
TEST_F(UninstallerWindows, BoxButtonsSpeakTheInterfaceLanguage) {
  TUninstallerMessageServices services;
  struct TCase {
    int flags;
    std::vector<QString> words;
  };
  // The expected words stand in the order of the box's codes. The ampersand marks the shortcut
  // letter and is part of the button text.
  const TCase cases[] = {
      {kMbYesNo, {QStringLiteral("&Да"), QStringLiteral("&Нет")}},
      {kMbOkCancel, {QStringLiteral("OK"), QStringLiteral("Отмена")}},
      {kMbOk, {QStringLiteral("OK")}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.flags);
    std::vector<QString> shown;
    QTimer::singleShot(0, [&] {
      auto* box = dynamic_cast<TFlagMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (const int32_t code : box->Codes()) shown.push_back(box->ButtonForCode(code)->text());
      // Any answer would do, since the result is not checked; the click on the last button only
      // ends the loop so that the next case can start.
      QTest::mouseClick(box->ButtonForCode(box->Codes().back()), Qt::LeftButton);
    });
    services.ShowText(QStringLiteral("Delete?"), nullptr, c.flags | kMbIconQuestion);
    EXPECT_EQ(shown, c.words);
  }
}

// ---- the first-start language choice ----

class LanguageChoice : public UninstallerWindows {
 protected:
  // The base SetUp replaces GlobalParams, so the two folders can be set only after it. Neither is
  // created on disk here, which gives a test without Folder calls an empty choice.
  void SetUp() override {
    UninstallerWindows::SetUp();
    GlobalParams.InstallDir = dir_.path() + QStringLiteral("/inst/");
    GlobalParams.UserDir = dir_.path() + QStringLiteral("/user/");
  }
  void Folder(const QString& path) { ASSERT_TRUE(QDir().mkpath(dir_.path() + path)); }
  // The item's rectangle is in viewport coordinates, and a list receives its mouse events through
  // the viewport, so both events go there. The plain click first mirrors what a real double click
  // delivers.
  static void DoubleClick(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

// Five folders give two languages. "DEFAULT" and "default" are dropped in either case, and the
// user's "english" counts as the install folder's "English", whose spelling is kept. The built-in
// entry comes first and is preselected.
TEST_F(LanguageChoice, ListsEachLanguageOnceAndNeverDefault) {
  Folder(QStringLiteral("/inst/Interface/Language/English"));
  Folder(QStringLiteral("/inst/Interface/Language/Deutsch"));
  Folder(QStringLiteral("/inst/Interface/Language/DEFAULT"));
  Folder(QStringLiteral("/user/Interface/Language/english"));
  Folder(QStringLiteral("/user/Interface/Language/default"));
  TInitialLanguageSelectForm form(nullptr);
  QStringList items;
  for (int i = 0; i < form.ListBox1->count(); ++i) items.append(form.ListBox1->item(i)->text());
  EXPECT_EQ(items, QStringList({QStringLiteral("По умолчанию (русский)"), QStringLiteral("Deutsch"),
                                QStringLiteral("English")}));
  EXPECT_TRUE(form.HasChoice);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ZPX"));
  // These two letters are Cyrillic, unlike the Latin "OK" of the message boxes. They look the same
  // but do not compare equal.
  EXPECT_EQ(form.OKButton->text(), QStringLiteral("ОК"));
}

TEST_F(LanguageChoice, DoubleClickOrEnterChoosesTheEntry) {
  Folder(QStringLiteral("/inst/Interface/Language/English"));
  Folder(QStringLiteral("/user/Interface/Language/Deutsch"));
  struct Case {
    const char* name;
    int row;
    bool enter;
    QString expected;
  };
  // The rows are 0 for the built-in language, 1 for Deutsch and 2 for English, whichever of the
  // two roots a folder is in. The built-in choice is reported as an empty name.
  const Case cases[] = {
      {"built-in by double click", 0, false, QString()},
      {"built-in by Enter", 0, true, QString()},
      {"a language by double click", 2, false, QStringLiteral("English")},
      {"a language by Enter", 1, true, QStringLiteral("Deutsch")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInitialLanguageSelectForm form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (c.enter) {
      form.ListBox1->setCurrentRow(c.row);
      // Return has to reach the list itself, not the OK button, to show that the list handles the
      // key.
      form.ListBox1->setFocus();
      QTest::keyClick(form.ListBox1, Qt::Key_Return);
    } else {
      DoubleClick(form.ListBox1, c.row);
    }
    EXPECT_EQ(form.result(), kIdOk);
    EXPECT_EQ(form.SelectedLanguage, c.expected);
  }
}

// With no language folders, only the built-in entry is left and there is nothing to decide.
TEST_F(LanguageChoice, NothingToChooseAsksNothing) {
  TInitialLanguageSelectForm form(nullptr);
  EXPECT_FALSE(form.HasChoice);
  EXPECT_EQ(form.ListBox1->count(), 1);
  TInitialLanguageDialogChooser chooser;
  // Starts with a value so that the empty result shows the chooser really wrote to it.
  QString language = QStringLiteral("old");
  // No dialog is shown: the built-in language at once.
  EXPECT_TRUE(chooser.Choose({}, &language));
  EXPECT_TRUE(language.isEmpty());
}

// ---- folder and icon frames ----

TEST_F(UninstallerWindows, ExploreButtonNeedsAPathAndAShownFrame) {
  QWidget owner;
  TExploreDirFrame frame(&owner);
  owner.show();
  struct Case {
    const char* path;
    bool enabled;
    const char* opened;  // null: nothing opened
  };
  const QString folder = dir_.path();
  // Outer blanks and the trailing slash are removed before the path is judged: " /tmp/a/ " becomes
  // "/tmp/a", while "/" and blanks become empty and leave the button disabled.
  const Case cases[] = {
      {"   ", false, nullptr},
      {"/", false, nullptr},
      {"", false, nullptr},
      {" /tmp/a/ ", true, "/tmp/a"},
      {"/tmp/a", true, "/tmp/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    opener_.Explored.clear();
    frame.Edit1->setText(QString::fromUtf8(c.path));
    frame.UpdateExploreButton();
    EXPECT_EQ(frame.SB_Explore->isEnabled(), c.enabled);
    // Qt ignores clicks on a disabled button. Enabling it by force shows that the click handler
    // checks the path itself and does not rely on the button's state.
    frame.SB_Explore->setEnabled(true);  // a click on the handler itself
    QTest::mouseClick(frame.SB_Explore, Qt::LeftButton);
    // Only the number of openings is compared, because which folder is nearest depends on what
    // exists on the machine.
    if (c.opened) {
      // The nearest existing folder: "/tmp" for a missing "/tmp/a".
      ASSERT_EQ(opener_.Explored.size(), 1);
    } else {
      EXPECT_TRUE(opener_.Explored.isEmpty());
    }
  }
  EXPECT_EQ(frame.FolderPath(), QStringLiteral("/tmp/a"));
  // This folder does exist, so it must be opened itself, without the slash added here.
  frame.Edit1->setText(folder + u'/');
  frame.SB_ExploreClick();
  EXPECT_EQ(opener_.Explored.last(), folder);

  // The button sits at the right edge and the edit ends one pixel before it. With a button 24
  // wide, it would start at 276 and the edit would be 275 wide.
  frame.resize(300, 26);
  EXPECT_EQ(frame.SB_Explore->x(), 300 - frame.SB_Explore->width());
  EXPECT_EQ(frame.Edit1->width(), frame.SB_Explore->x() - 1);

  // The path is still a good one, so the disabled button is due to the hidden frame alone.
  frame.hide();
  frame.UpdateExploreButton();
  EXPECT_FALSE(frame.SB_Explore->isEnabled());
}

TEST_F(UninstallerWindows, ExploreHintIsTranslatedOnceAfterTheParametersAreRead) {
  UseTranslation(TranslationFileBytes({{"TExploreDirFrame", {{"SB_Explore", {{3, 'S', "Open in files"}}}}}}));
  const QString designed = QStringLiteral("Открыть в \"Проводнике\"");
  {
    // The translation file is already in place, but the parameters do not count as read yet. The
    // frame keeps its designed hint and must not cache it, or later frames would never be
    // translated.
    TExploreDirFrame early(nullptr);
    EXPECT_EQ(early.SB_Explore->toolTip(), designed);
    EXPECT_FALSE(TExploreDirFrame::ExploreHintCached);
  }
  // From here on, the next frame looks the hint up and fills the cache.
  GlobalSettings.GlobalParamsLoaded = true;
  TExploreDirFrame first(nullptr);
  EXPECT_EQ(first.SB_Explore->toolTip(), QStringLiteral("Open in files"));
  EXPECT_TRUE(TExploreDirFrame::ExploreHintCached);
  // Later frames copy the cache without reading the file.
  ASSERT_TRUE(QFile::remove(GlobalParams.TranslationFile));
  TExploreDirFrame second(nullptr);
  EXPECT_EQ(second.SB_Explore->toolTip(), QStringLiteral("Open in files"));
}

TEST_F(UninstallerWindows, AtMostOneIconIsShown) {
  QWidget owner;
  TMsgIconFrame frame(&owner);
  // isVisible is true only when every ancestor is shown too, so the checks below need the owner on
  // screen.
  owner.show();
  struct Case {
    int32_t code, mode;
    bool info, warning, folders;
  };
  // In mode 0 the code picks the icon, and 16 picks none. The other modes override the code: 64
  // shows the folders in mode 1, and 48 shows nothing in mode 2.
  const Case cases[] = {
      {64, 0, true, false, false}, {48, 0, false, true, false}, {16, 0, false, false, false},
      {64, 1, false, false, true}, {48, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << "/" << c.mode);
    frame.ShowIcon(c.code, c.mode);
    EXPECT_EQ(frame.ImageInfo->isVisible(), c.info);
    EXPECT_EQ(frame.ImageWarning->isVisible(), c.warning);
    EXPECT_EQ(frame.ImageFolders->isVisible(), c.folders);
  }
}

// ---- the log view ----

class LogView : public UninstallerWindows {
 protected:
  // The frame has to be exposed before lines are added, as the scroll range and the painting
  // depend on a real layout. At a height of 240, the 60 lines used below do not fit.
  void SetUp() override {
    UninstallerWindows::SetUp();
    frame_ = new TLoggerFrame(nullptr);
    frame_->resize(495, 240);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_));
  }
  void TearDown() override {
    // The frame has no parent, so it is deleted by hand, and before the base TearDown so that it
    // ends while the recorders are still installed. If SetUp stopped early, the pointer may be
    // null, which delete accepts.
    delete frame_;
    UninstallerWindows::TearDown();
  }
  void AddPlain(int count) {
    for (int i = 0; i < count; ++i) frame_->Logger.AddLine(u'.', QStringLiteral("line %1").arg(i), 0);
  }
  QScrollBar* Bar() { return frame_->ScrollBox1->verticalScrollBar(); }

  TLoggerFrame* frame_ = nullptr;
};

// The first argument of AddLine is the kind, and each kind has its own tag in the export. The '.'
// and ' ' kinds export the bare text, and a separator drops its text for 40 dashes. Each line, the
// last one included, ends with CR LF.
TEST_F(LogView, ExportTagsEveryKind) {
  TFrameLogger& log = frame_->Logger;
  log.AddLine(u'@', QStringLiteral("Title"), 0);
  log.AddLine(u'#', QStringLiteral("Failed"), 0);
  log.AddLine(u'-', QStringLiteral("ignored"), 0);
  log.AddLine(u'.', QStringLiteral("plain"), 0);
  log.AddLine(u'_', QStringLiteral("ok"), 0);
  log.AddLine(u'!', QStringLiteral("w"), 0);
  log.AddLine(u':', QStringLiteral("i"), 0);
  log.AddLine(u'*', QStringLiteral("g"), 0);
  log.AddLine(u' ', QStringLiteral("c"), 0);
  QString text;
  frame_->ExportText(text);
  EXPECT_EQ(text, QStringLiteral("[>] Title\r\n[X] Failed\r\n") + QString(40, u'-') +
                      QStringLiteral("\r\nplain\r\n[+] ok\r\n[!] w\r\n[i] i\r\n[D] g\r\nc\r\n"));
}

TEST_F(LogView, ContinuationLinesTakeTheStyleOfTheLineAbove) {
  TFrameLogger& log = frame_->Logger;
  // Stored lines carry their kind as the first character, so the list can be filled directly. A
  // leading blank marks a continuation, and the empty line stands between two of them.
  log.Lines = QStringList({QStringLiteral("#Failed"), QStringLiteral(" more"), QString(), QStringLiteral(" again"),
                           QStringLiteral("@Head"), QStringLiteral("-"), QStringLiteral(" first")});
  const TLogLineStyle error = frame_->LineStyle(0);
  EXPECT_EQ(error.Icon, 1);
  EXPECT_TRUE(error.Bold && error.Red);
  for (int32_t i : {1, 3}) {
    const TLogLineStyle c = frame_->LineStyle(i);
    EXPECT_EQ(c.Icon, -1);
    EXPECT_TRUE(c.Bold && c.Red);
  }
  EXPECT_TRUE(frame_->LineStyle(5).Separator);
  // After a separator: its own style has none to take.
  const TLogLineStyle afterRule = frame_->LineStyle(6);
  EXPECT_FALSE(afterRule.Bold || afterRule.Red || afterRule.Separator);
  EXPECT_EQ(frame_->LineStyle(4).Icon, 4);
}

TEST_F(LogView, ErrorLinesAreDrawnRedAndSeparatorsAsARule) {
  TFrameLogger& log = frame_->Logger;
  log.AddLine(u'#', QStringLiteral("MMMMMMMM"), 0);
  log.AddLine(u'-', QString(), 0);
  QApplication::processEvents();
  const QImage image = frame_->PaintBox1->grab().toImage();
  const int32_t h = frame_->LineHeight;
  ASSERT_GT(h, 0);
  // The grabbed image is in device pixels and LineHeight is in logical ones, so the height is
  // divided by the ratio before the two lines are compared.
  ASSERT_EQ(image.height() / image.devicePixelRatio(), 2 * h);
  // Somewhere in the error text there is pure red; the rule crosses the
  // second line at half its height.
  bool red = false;
  for (int x = 23; x < image.width() && !red; ++x)
    for (int y = 0; y < h && !red; ++y) red = image.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_TRUE(red);
  // With a line height of 17, this samples y = 25, the middle of the second line. The check at y =
  // 18 makes sure that the rule is thin and the line is not simply filled.
  const QColor rule = image.pixelColor(image.width() / 2, h + h / 2);
  EXPECT_EQ(rule, frame_->palette().color(QPalette::WindowText));
  EXPECT_NE(image.pixelColor(image.width() / 2, h + 1), rule);
}

TEST_F(LogView, TheViewFollowsTheEndUnlessScrolledAway) {
  AddPlain(60);
  ASSERT_GT(Bar()->maximum(), 0);
  EXPECT_EQ(Bar()->value(), Bar()->maximum());
  // Within 1.5 lines of the end: still follows.
  Bar()->setValue(Bar()->maximum() - frame_->LineHeight);
  AddPlain(1);
  EXPECT_EQ(Bar()->value(), Bar()->maximum());
  // Further away: new lines leave the view where it is.
  const int kept = Bar()->maximum() - 2 * frame_->LineHeight;
  // Two line heights are past the limit of 1.5. At 17 pixels a line, that is 34 against 25.5,
  // while the single line tried before, 17, was within it.
  Bar()->setValue(kept);
  AddPlain(3);
  // The three lines raise the maximum, yet the value must stay the same, not keep its distance
  // from the end.
  EXPECT_EQ(Bar()->value(), kept);
}

TEST_F(LogView, WheelScrollsWithinTheRangeAndIsAlwaysHandled) {
  AddPlain(60);
  Bar()->setValue(200);
  auto wheel = [&](int delta) {
    const QPoint at(10, 10);
    QWheelEvent event(at, frame_->ScrollBox1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(frame_->ScrollBox1->viewport(), &event);
    // Qt offers an unaccepted wheel event to the parent widget, so acceptance matters even when
    // the view cannot move any further.
    return event.isAccepted();
  };
  EXPECT_TRUE(wheel(120));
  // One unit of wheel delta moves one pixel: 200 - 120 = 80. The next step would reach -40 and
  // stops at 0.
  EXPECT_EQ(Bar()->value(), 80);
  EXPECT_TRUE(wheel(120));
  EXPECT_EQ(Bar()->value(), 0);
  EXPECT_TRUE(wheel(-120000));
  EXPECT_EQ(Bar()->value(), Bar()->maximum());
  // Already at the end, so nothing moves, and the call still reports the wheel as handled.
  EXPECT_TRUE(frame_->FrameMouseWheel(-120));
  EXPECT_EQ(Bar()->value(), Bar()->maximum());
}

// The width follows the widest line and is not taken back by a reset, while the height follows the
// number of lines and drops to 0.
TEST_F(LogView, LongLinesWidenThePaintBoxAndClearingKeepsTheWidth) {
  const int before = frame_->PaintBox1->width();
  frame_->Logger.AddLine(u'.', QString(300, u'W'), 0);
  const int wide = frame_->PaintBox1->width();
  EXPECT_GT(wide, before);
  EXPECT_GT(wide, frame_->ScrollBox1->viewport()->width());
  frame_->Logger.Reset(true);
  EXPECT_EQ(frame_->PaintBox1->width(), wide);
  EXPECT_EQ(frame_->PaintBox1->height(), 0);
}

TEST_F(LogView, CopyToClipboardIsOfferedOnlyWithLines) {
  frame_->PopupMenu1->popup(frame_->mapToGlobal(QPoint(5, 5)));
  EXPECT_FALSE(frame_->M_ToClipbrd->isEnabled());
  frame_->PopupMenu1->hide();
  EXPECT_FALSE(frame_->M_SaveToFile->isVisible());
  frame_->Logger.AddLine(u'@', QStringLiteral("Title"), 0);
  // The menu is opened again because the item's state is checked for an open menu, now with one
  // line in the log.
  frame_->PopupMenu1->popup(frame_->mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(frame_->M_ToClipbrd->isEnabled());
  frame_->M_ToClipbrd->trigger();
  frame_->PopupMenu1->hide();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("[>] Title\r\n"));
  // The notice goes through the installed message services, so the recorder answers it and trigger
  // returns without a user.
  ASSERT_EQ(boxes_.Texts.size(), 1);
  EXPECT_EQ(boxes_.Texts[0], QStringLiteral("Журнал скопирован в буфер обмена"));
  EXPECT_EQ(boxes_.Flags[0], kMbIconInformation);
}

// Formatter handed to StartStatusText; the log calls it with the two numbers of SetStatusValues,
// so 3 and 7 give "3 of 7".
void Status(QString* text, int32_t a, int32_t b) { *text = QStringLiteral("%1 of %2").arg(a).arg(b); }

TEST_F(LogView, BarsStatusAndMirrors) {
  TFrameLogger& log = frame_->Logger;
  QProgressBar mirror;
  log.StepMirror = &mirror;
  log.SetStepMax(10.0);
  // isHidden tells whether the widget itself was hidden, whatever its parents do, so it suits bars
  // and labels inside other panels.
  EXPECT_FALSE(frame_->Panel2->isHidden());
  log.SetStepPosition(4.0, -1.0);
  EXPECT_EQ(frame_->ProgressBar2->value(), 4);
  EXPECT_EQ(mirror.maximum(), 10);
  EXPECT_EQ(mirror.value(), 4);
  log.StartStatusText(true, Status);
  // Starting the status only registers the formatter. The label stays hidden until the first
  // values arrive, so no empty or old text is shown.
  EXPECT_TRUE(frame_->Label1->isHidden());
  log.SetStatusValues(3, 7);
  EXPECT_FALSE(frame_->Label1->isHidden());
  EXPECT_EQ(frame_->Label1->text(), QStringLiteral("3 of 7"));
  log.EndStatusText();
  EXPECT_TRUE(frame_->Label1->isHidden());
  // A maximum of 0 means there is nothing to measure and hides the bar; a positive one brings it
  // back.
  log.SetOverallMax(0.0);
  EXPECT_TRUE(frame_->ProgressBar1->isHidden());
  log.SetOverallMax(5.0);
  EXPECT_FALSE(frame_->ProgressBar1->isHidden());
  log.CompleteOverall();
  EXPECT_EQ(frame_->ProgressBar1->value(), 5);
  log.Reset(true);
  EXPECT_TRUE(frame_->ProgressBar1->isHidden());
  EXPECT_TRUE(frame_->Panel2->isHidden());
  // The mirror is an outside widget that the reset cannot hide with the frame's panels, so it is
  // put back to an empty bar with range 1 and value 0.
  EXPECT_EQ(mirror.maximum(), 1);
  EXPECT_EQ(mirror.value(), 0);
}

TEST_F(LogView, HandOverFromAWorkerLogShowsItsLinesAndBars) {
  frame_->Logger.AddLine(u'@', QStringLiteral("Title"), 0);
  TStringListLogger worker;
  // The worker log starts from the frame's lines, so the hand-over below brings "@Title" back once
  // and does not double it.
  worker.AssignFrom(&frame_->Logger);
  worker.AddLine(u'.', QStringLiteral("a"), 0);
  worker.SetOverallMax(4.0);
  worker.SetOverallPosition(9.0, -1.0);  // beyond the maximum
  worker.SetStepMax(2.0);
  EXPECT_TRUE(worker.TransferTo(&frame_->Logger));
  EXPECT_EQ(frame_->Logger.Lines, QStringList({QStringLiteral("@Title"), QStringLiteral(".a")}));
  // The position 9 was cut to the maximum of 4 before it reached the frame.
  EXPECT_EQ(frame_->Logger.OverallPosition, 4u);
  EXPECT_EQ(frame_->ProgressBar1->value(), 4);
  EXPECT_FALSE(frame_->ProgressBar1->isHidden());
  EXPECT_FALSE(frame_->Panel2->isHidden());
  EXPECT_EQ(frame_->PaintBox1->height(), 2 * frame_->LineHeight);
  // A stop request reaches the worker at its next hand-over.
  frame_->StopRequested = true;
  // The worker does not see the frame's flag while it adds lines. TransferTo reads it, returns
  // false and marks the worker as cancelled.
  worker.AddLine(u'.', QStringLiteral("b"), 0);
  EXPECT_FALSE(worker.TransferTo(&frame_->Logger));
  EXPECT_TRUE(worker.Cancelled);
}

TEST_F(LogView, ThePaintBoxStopsGrowingAtItsLimit) {
  // The limit is 680 pixels. At a line height of 17, the 50 lines would need 850, so the box
  // cannot hold them all.
  frame_->MaxPaintHeight = 40 * 17;
  AddPlain(50);
  EXPECT_EQ(frame_->PaintBox1->height(), 40 * 17);
  // The newest line is at the bottom, in view.
  EXPECT_EQ(Bar()->value(), Bar()->maximum());
  QApplication::processEvents();
  // Grabs only the strip one line high at the bottom of the box, where text in the normal colour
  // must be found.
  const QImage image = frame_->PaintBox1->grab(QRect(0, 40 * 17 - frame_->LineHeight, 200, frame_->LineHeight)).toImage();
  bool ink = false;
  for (int x = 23; x < image.width() && !ink; ++x)
    for (int y = 0; y < image.height() && !ink; ++y) ink = image.pixelColor(x, y) == frame_->palette().color(QPalette::WindowText);
  EXPECT_TRUE(ink);
}

// The false result asks the caller to stop; it does not mean that the line was refused. The last
// messages before a stop therefore stay in the log.
TEST_F(LogView, AStopRequestStillStoresTheLine) {
  frame_->StopRequested = true;
  EXPECT_FALSE(frame_->Logger.AddLine(u'.', QStringLiteral("kept"), 0));
  EXPECT_EQ(frame_->Logger.Lines, QStringList({QStringLiteral(".kept")}));
  EXPECT_TRUE(frame_->Logger.IsCancelled());
  // A reset also withdraws the stop request, so the same frame can be used for another run.
  frame_->Logger.Reset(true);
  EXPECT_FALSE(frame_->StopRequested);
  EXPECT_FALSE(frame_->Logger.IsCancelled());
}

}  // namespace
}  // namespace uninstaller
