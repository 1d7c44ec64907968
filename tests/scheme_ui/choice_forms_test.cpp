// The type chooser frame, the element index dialog and the variable tree
// dialog, driven offscreen through their controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>
#include <vector>
#include <string>

#include "foundation/document_opening.h"
#include "foundation/font_options.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "interface_texts/ui/layer_choosers.h"
#include "scheme/block.h"
#include "scheme/ui/array_index_form.h"
#include "scheme/ui/var_tree_form.h"
#include "scheme/ui/var_type_frame.h"
#include "tests/common/fake_document_opener.h"
#include "variables/builtin_var_kinds.h"
#include "variables/type_letters.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

void PickInTypeBox(TVarTypeFrame& frame, int32_t list, const QString& text) {
  QComboBox* box = frame.Boxes[list];
  const int row = box->findText(text);
  ASSERT_GE(row, 0) << text.toStdString();
  box->setCurrentIndex(row);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is sent
  // by hand. Without it a handler listening for the user's choice would not run.
  Q_EMIT box->activated(row);
}

TEST(ChoiceFormsTest, TypeFrameListsOpenAndCloseWithTheChoice) {
  // The variable kinds have to be registered before their names can be listed. The tests that need
  // them do this themselves, so each can also run alone.
  RegisterBuiltInVarKinds();
  TVarTypeFrame frame(nullptr);
  frame.Init(true, true, 0, -1, "", true, true);
  frame.Reset();
  int changes = 0;
  frame.OnChanged = [&] { ++changes; };
  // The boxes are numbered from ComboBox2, so Boxes[i] is ComboBox(i + 2): index 0 gives 2 and
  // index 5 gives 7.
  EXPECT_EQ(frame.Boxes[0]->objectName(), QStringLiteral("ComboBox2"));
  EXPECT_EQ(frame.Boxes[5]->objectName(), QStringLiteral("ComboBox7"));
  PickInTypeBox(frame, 0, TVarTypeChain::ArrayEntryText());
  EXPECT_FALSE(frame.Boxes[1]->isHidden());
  PickInTypeBox(frame, 1, VarTypeDisplayName('I', false));
  std::string types, name;
  frame.GetTypeText(types, name);
  EXPECT_EQ(types, "MI");
  const int32_t openHeight = frame.height();
  // A plain type needs no element type, so the second list closes and the frame shrinks to fit.
  PickInTypeBox(frame, 0, VarTypeDisplayName('I', false));
  EXPECT_TRUE(frame.Boxes[1]->isHidden());
  EXPECT_LT(frame.height(), openHeight);
  // Three picks, three calls. The earlier Init and Reset are not counted, since the handler was
  // set after them.
  EXPECT_EQ(changes, 3);
}

TEST(ChoiceFormsTest, TypeSelFormShowsTheGivenType) {
  RegisterBuiltInVarKinds();
  TVarTypeSelForm form(nullptr, "", "MMD", 100, 200);
  std::string types, name;
  form.VarTypeFrame1->GetTypeText(types, name);
  EXPECT_EQ(types, "MMD");
  // The plain array entry is missing from the first list of this dialog, even though the type it
  // was given starts with M.
  EXPECT_EQ(form.VarTypeFrame1->Boxes[0]->findText(TVarTypeChain::ArrayEntryText()), -1);
}

// The type dialog takes the common OK and Cancel words and the stored
// fonts; Alt+arrows move it from its lists too.
TEST(ChoiceFormsTest, TypeSelFormTakesTheCommonWordsFontsAndMoveKeys) {
  RegisterBuiltInVarKinds();
  // The words and the font settings are shared by the whole program. They are set before the form
  // is built and put back only after its scope has ended.
  SetGeneralWord(gwOKButton, QStringLiteral("Okay"));
  SetGeneralWord(gwCancelButton, QStringLiteral("Cancel"));
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  {
    TVarTypeSelForm form(nullptr, "", "D", 100, 200);
    form.show();
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Okay"));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Cancel"));
    // The style strategy is a set of flags, so the one bit is tested rather than the whole value.
    EXPECT_TRUE(form.VarTypeFrame1->Boxes[0]->font().styleStrategy() & QFont::NoAntialias);
    const QPoint before = form.pos();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    // The key goes to the list, not to the form. The form must take it first and move 10 pixels
    // down; a list that handled it itself could open or change its choice, which the type check
    // below would show.
    QCoreApplication::sendEvent(form.VarTypeFrame1->Boxes[0], &down);
    EXPECT_EQ(form.pos() - before, QPoint(0, 10));
    std::string types, name;
    form.VarTypeFrame1->GetTypeText(types, name);
    EXPECT_EQ(types, "D");  // the list did not take the key
  }
  GlobalFontQualityOn = false;
  GlobalFontQuality = fqDefault;
  ResetGeneralWords();
}

TEST(ChoiceFormsTest, IndexFormReturnsTheElementOrLeavesTheResult) {
  std::string result = "untouched";
  {
    // The last argument tells an array from a matrix: false keeps the second index field visible.
    TArrayIndexForm form(nullptr, 0, 0, &result, "m", false);
    EXPECT_FALSE(form.Edit2->isHidden());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Элемент матрицы"));
    form.Button1->click();
    EXPECT_EQ(form.result(), 2);
  }
  // Button1 cancels, with result 2, and leaves the caller's string as it was; Button2 accepts,
  // with result 1, and writes the element into it.
  EXPECT_EQ(result, "untouched");
  {
    TArrayIndexForm form(nullptr, 0, 0, &result, "m", false);
    form.Button2->click();
    EXPECT_EQ(form.result(), 1);
  }
  EXPECT_EQ(result, "m[0,0]");
  {
    TArrayIndexForm form(nullptr, 0, 3, &result, "a", true);
    EXPECT_TRUE(form.Edit2->isHidden());
    form.Edit1->setValue(12);
    form.Button2->click();
  }
  // For an array only the first index is used: the starting 3 of the hidden second field does not
  // appear, and the typed 12 gives a[12].
  EXPECT_EQ(result, "a[12]");
}

// The index dialog is translated and takes the stored font quality like
// every form, F1 opens its topic and Alt+arrow moves it.
TEST(ChoiceFormsTest, IndexFormIsTranslatedAndAnswersHelpAndMoveKeys) {
  TFakeDocumentOpener opener;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString doc = dir.path() + QStringLiteral("/Doc/");
  QDir().mkpath(doc);
  {
    QFile topics(doc + QStringLiteral("topics.ui"));
    ASSERT_TRUE(topics.open(QIODevice::WriteOnly));
    // Links each topic name to its page, so that F1 in the array and in the matrix dialog can be
    // told apart by the file that is opened.
    topics.write("[Topics]\r\nm_GetArrayIndex=array.html\r\nm_GetMatrIndex=matrix.html\r\n");
  }
  for (const char* page : {"array.html", "matrix.html"}) {
    QFile file(doc + QString::fromLatin1(page));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The folder and the language are global settings, so they are saved here and put back at the
  // end of the test.
  const QString savedDoc = ProgramFolders.DocLanguage.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  ProgramFolders.DocLanguage.SetUnicode(doc);
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &opener);
  HelpTopicFile.SetUnicode(QStringLiteral("topics.ui"));
  HelpTopicAvailable = 1;
  CurrentInterfaceLanguage.SetUtf8("EN");
  SetGeneralWord(gwOKButton, QStringLiteral("Okay"));
  SetGeneralWord(gwCancelButton, QStringLiteral("Cancel"));
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;

  std::string result;
  // The order fixes the expected openings: the array dialog first, the matrix dialog second.
  for (const bool isArray : {true, false}) {
    TArrayIndexForm form(nullptr, 0, 0, &result, "m", isArray);
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Okay"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(form.Button2->font().styleStrategy() & QFont::NoAntialias);
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &help);
    // Read after F1 and just before the move, so the difference is the 10 pixels of the one key
    // press.
    const QPoint before = form.pos();
    QKeyEvent move(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    QCoreApplication::sendEvent(&form, &move);
    EXPECT_EQ(form.pos() - before, QPoint(10, 0));
  }
  // An ASSERT, because the next two checks index into the list and must not run on a shorter one.
  ASSERT_EQ(opener.Opened.size(), 2);
  EXPECT_TRUE(opener.Opened[0].contains(QStringLiteral("/array.html"))) << opener.Opened[0].toStdString();
  EXPECT_TRUE(opener.Opened[1].contains(QStringLiteral("/matrix.html")));

  GlobalFontQualityOn = false;
  GlobalFontQuality = fqDefault;
  ResetGeneralWords();
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
  HelpTopicFile.SetUnicode(QString());
  HelpTopicAvailable = 0;
  InstallDocumentOpener(nullptr);
  ProgramFolders.DocLanguage.SetUnicode(savedDoc);
}

TEST(ChoiceFormsTest, VarTreeFormEnablesOkAndReturnsPath) {
  RegisterBuiltInVarKinds();
  TBlock block(nullptr, "B");
  // Two variables of the same type: in is an input, while k has direction letter 0 and counts as
  // internal.
  for (const auto& [name, dir] : {std::pair{"in", 'I'}, std::pair{"k", char(0)}}) {
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8(name);
    var->SetDirLetter(static_cast<uint8_t>(dir));
    block.AddVar(var);
  }
  std::string path;
  bool notInput = false;
  TVarTreeForm form(nullptr, &block, true, true, "D", &path, &notInput);
  // Nothing is chosen yet, so there is no path that OK could return.
  EXPECT_FALSE(form.Button2->isEnabled());
  EXPECT_EQ(form.TreeView1->topLevelItemCount(), 1);  // the internal one is hidden
  form.CB_ShowAllVars->setChecked(true);
  ASSERT_EQ(form.TreeView1->topLevelItemCount(), 2);
  // The internal variable k is the second line. Choosing it fills the path field and enables OK.
  form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(1));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("k"));
  EXPECT_TRUE(form.Button2->isEnabled());
  form.Button2->click();
  EXPECT_EQ(path, "k");
  // Both results are written through the pointers given to the constructor, and k is not an input.
  EXPECT_TRUE(notInput);
}

// The variable tree dialog is translated, takes the stored fonts, shows the
// state and fit images of its nodes and the icon of a refusal.
TEST(ChoiceFormsTest, VarTreeFormIsTranslatedAndShowsTheImagesOfTheList) {
  RegisterBuiltInVarKinds();
  TBlock block(nullptr, "B");
  for (const auto& [name, dir] : {std::pair{"in", 'I'}, std::pair{"k", char(0)}}) {
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8(name);
    var->SetDirLetter(static_cast<uint8_t>(dir));
    block.AddVar(var);
  }
  SetVarTreeImageSource([](int32_t index) {
    QPixmap image(16, 16);
    // The red value is ten times the image index, so a single pixel tells which image was drawn:
    // 30 is image 3 and 240 is image 24.
    image.fill(QColor(index * 10, 0, 0));
    return image;
  });
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  CurrentInterfaceLanguage.SetUtf8("EN");
  SetGeneralWord(gwOKButton, QStringLiteral("Okay"));
  SetGeneralWord(gwCancelButton, QStringLiteral("Cancel"));
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  {
    std::string path;
    bool notInput = false;
    TVarTreeForm form(nullptr, &block, true, true, "D", &path, &notInput);
    form.show();
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Okay"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(form.TreeView1->font().styleStrategy() & QFont::NoAntialias);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Подключение связи: B"));
    form.CB_ShowAllVars->setChecked(true);
    ASSERT_EQ(form.TreeView1->topLevelItemCount(), 2);
    // An input that fits: its state image beside its fit image.
    const QIcon input = form.TreeView1->topLevelItem(0)->icon(0);
    ASSERT_FALSE(input.isNull());
    // Two images of 16 pixels stand side by side, which makes the icon 32 wide.
    EXPECT_EQ(input.availableSizes().value(0).width(), 32);
    // Its state slot holds the input image, the fit slot the "fits" one.
    const QImage inputPicture = input.pixmap(QSize(32, 16)).toImage();
    // Pixel 0 lies in the state slot and shows image 3; pixel 16 is the first of the fit slot and
    // shows image 0, which is opaque black.
    EXPECT_EQ(inputPicture.pixelColor(0, 0), QColor(30, 0, 0));
    EXPECT_EQ(inputPicture.pixelColor(16, 0), QColor(0, 0, 0));
    // The internal variable has no state image: its slot stays empty.
    const QImage internal =
        form.TreeView1->topLevelItem(1)->icon(0).pixmap(QSize(32, 16)).toImage();
    // Alpha is checked rather than colour, because image 0 is black too: only transparency proves
    // that nothing was drawn in the slot.
    EXPECT_EQ(internal.pixelColor(0, 0).alpha(), 0);
    form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(0));
    EXPECT_TRUE(form.StatusIcon->isHidden());
    // The internal variable is refused with the warning icon.
    form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(1));
    EXPECT_EQ(form.PaintBox1->text(), QStringLiteral("Внутренняя переменная"));
    EXPECT_FALSE(form.StatusIcon->isHidden());
    EXPECT_EQ(form.StatusIcon->pixmap().toImage().pixelColor(0, 0), QColor(240, 0, 0));
    // The text is indented by 26 pixels to clear the icon: a margin of 5, the 16 of the icon and
    // another 5.
    EXPECT_EQ(form.PaintBox1->indent(), 5 + 16 + 5);
  }
  // The source and the other global settings are reset once the form has gone.
  SetVarTreeImageSource(nullptr);
  GlobalFontQualityOn = false;
  GlobalFontQuality = fqDefault;
  ResetGeneralWords();
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
}

TEST(ChoiceFormsTest, VarTreeFormHelpMenuAndKeys) {
  RegisterBuiltInVarKinds();
  TBlock block(nullptr, "B");
  std::string path;
  bool notInput = false;
  {
    // Built while HelpTopicAvailable is still 0, so the help button is hidden. The second form is
    // made after the flag is set and shows it.
    TVarTreeForm form(nullptr, &block, true, true, "D", &path, &notInput);
    EXPECT_TRUE(form.Button5->isHidden());  // no help to open
  }
  HelpTopicAvailable = 1;
  TVarTreeForm form(nullptr, &block, true, true, "D", &path, &notInput);
  std::vector<std::string> topics;
  // Collects the topic names instead of opening them, so each menu item can be matched to its
  // topic.
  form.OpenTopic = [&](const std::string& topic) { topics.push_back(topic); };
  EXPECT_FALSE(form.Button5->isHidden());
  form.M_Help_ConnToSimpleVars->trigger();
  form.M_Help_ConnToFieldsAndItems->trigger();
  EXPECT_EQ(topics, (std::vector<std::string>{"m_VarTree", "m_VarTreeExt"}));
  // Alt with an arrow moves the dialog; F1 is taken while help is there.
  const QPoint at = form.pos();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
  QCoreApplication::sendEvent(&form, &right);
  EXPECT_EQ(form.pos(), at + QPoint(10, 0));
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  // A new key event counts as accepted from the start, so it is marked ignored first; otherwise
  // the check below would pass even if the form did nothing.
  f1.ignore();
  // The topic file does not exist, so there is no page to open, yet the form must still take the
  // key while help is available.
  HelpTopicFile.SetUnicode(QStringLiteral("/nonexistent/help.topics"));
  QCoreApplication::sendEvent(&form, &f1);
  EXPECT_TRUE(f1.isAccepted());
  HelpTopicFile.SetUnicode(QString());
  HelpTopicAvailable = 0;
}

}  // namespace
