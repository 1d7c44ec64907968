// The properties dialog of a library object, driven with real key and
// mouse events.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "interface_texts/message_boxes.h"
#include "library/ui/icon_select_frame.h"
#include "library/ui/lib_object_prop_form.h"
#include "library_ui_fixture.h"
#include "tests/common/page_walk.h"

namespace {

// Runs the properties dialog of a library object or panel page over real files and checks what it
// reports through newPath, changed and displayNameChanged, the files left on disk and the messages
// shown. A test makes the files, constructs the form with the object's path and pointers to the
// fixture's members, shows it, and then types with PropFormType and clicks with LibUiClick.
// Message boxes go to RecordPropFormBox, which keeps their texts in this list and answers at once.
// SetUp empties the list, so a test sees its own messages.
QStringList gPropFormBoxes;

int RecordPropFormBox(const QString& text, const QString&, int) {
  gPropFormBoxes.append(text);
  return 1;
}

void PropFormKey(QWidget* widget, Qt::Key key, const QString& text = QString(),
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // QKeyEvent takes the modifiers before the text, the reverse of this helper's own parameters.
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Replaces the edit's text by typing.
void PropFormType(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  PropFormKey(edit, Qt::Key_A, QString(), Qt::ControlModifier);
  PropFormKey(edit, Qt::Key_Backspace);
  // Typing sends textEdited, which setText does not, and the edit inserts the event's text, so
  // Key_unknown is enough for a character.
  for (QChar c : text) PropFormKey(edit, Qt::Key_unknown, QString(c));
}

class LibObjectPropFormTest : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
    gPropFormBoxes.clear();
    SetMessageBoxPresenter(&RecordPropFormBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    LibraryUiFixture::TearDown();
  }
  QString newPath;
  bool changed = false;
  // It starts as true so that a test can see the form set it to false.
  bool displayNameChanged = true;
};

}  // namespace

TEST_F(LibObjectPropFormTest, ATypedNameShowsItsSafePathAndOkRenamesTheObject) {
  const QString block = Lib(QStringLiteral("Gain.blk"));
  Lib(QStringLiteral("Gain.txt"), "about");
  TLibObjectPropForm form(nullptr, block, &newPath, &changed, true, false, &displayNameChanged);
  form.show();
  EXPECT_FALSE(displayNameChanged);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Блок: Gain"));
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("about"));
  EXPECT_FALSE(form.Edit3->isVisible());
  PropFormType(form.Edit1, QStringLiteral("a.b/c"));
  // The dot and the slash both become underscores, and the extension is kept: a.b/c gives
  // a_b_c.blk.
  EXPECT_EQ(form.Edit2->text(), lib_ + QStringLiteral("a_b_c.blk"));
  LibUiClick(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(newPath, lib_ + QStringLiteral("a_b_c.blk"));
  // A rename alone is told by newPath; changed stays false.
  EXPECT_FALSE(changed);
  // The description file is renamed along with its block.
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("a_b_c.txt")));
}

TEST_F(LibObjectPropFormTest, ATakenNameKeepsTheDialogOpenWithTheOldName) {
  const QString block = Lib(QStringLiteral("Gain.blk"));
  // The typed "sum" clashes with Sum.zpx although both case and extension differ.
  Lib(QStringLiteral("Sum.zpx"));
  TLibObjectPropForm form(nullptr, block, &newPath, &changed, true, false, &displayNameChanged);
  form.show();
  PropFormType(form.Edit1, QStringLiteral("sum"));
  LibUiClick(form.Button2);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("Gain"));
  EXPECT_EQ(gPropFormBoxes.size(), 1);
  PropFormKey(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  // 0 is QDialog::Rejected, against 1, Accepted, after OK.
  EXPECT_EQ(form.result(), 0);
  EXPECT_TRUE(QFileInfo::exists(block));
}

TEST_F(LibObjectPropFormTest, APanelPagesTabNameFollowsTheNameUntilEditedByHand) {
  const QString page = Panel(QStringLiteral("Math/x.blk"));
  TLibObjectPropForm form(nullptr, panel_ + QStringLiteral("Math"), &newPath, &changed, false, true,
                          &displayNameChanged);
  form.show();
  EXPECT_EQ(form.L_Name->text(), QStringLiteral("Имя на диске:"));
  EXPECT_TRUE(form.Edit3->isVisible());
  // No configurations and a folder: nothing for the second page.
  EXPECT_FALSE(form.PageControl1->isTabVisible(1));
  EXPECT_TRUE(WalkSkipsHiddenPages(form.PageControl1));
  // A panel page takes the small picture alone, so the large frame's load button is off.
  EXPECT_FALSE(form.IconSelectFrame1->B_Load->isEnabled());
  EXPECT_TRUE(form.IconSelectFrame2->B_Load->isEnabled());
  PropFormType(form.Edit1, QStringLiteral("Algebra"));
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("Algebra"));
  PropFormType(form.Edit3, QStringLiteral("Алгебра"));
  // Once the tab name was typed by hand, a new disk name no longer overwrites it: Algebra was
  // copied, but Алгебра stays when the name becomes Alg.
  PropFormType(form.Edit1, QStringLiteral("Alg"));
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("Алгебра"));
  LibUiClick(form.Button2);
  EXPECT_EQ(newPath, panel_ + QStringLiteral("Alg"));
  EXPECT_TRUE(displayNameChanged);
  // The tab name is stored as UTF-8 with a byte order mark and a CRLF, in the folder under its new
  // name.
  EXPECT_EQ(Text(panel_ + QStringLiteral("Alg/libname.lst")), "\xEF\xBB\xBFАлгебра\r\n");
}

// The pictures read at opening name their files: "Загрузить..." starts
// there; a frame without a picture starts nowhere in particular.
TEST_F(LibObjectPropFormTest, LoadingAPictureStartsAtTheFileItWasReadFrom) {
  const QString block = Lib(QStringLiteral("Gain.blk"));
  const QString small = Picture(lib_ + QStringLiteral("Gain.b16"), 16, qRgb(0, 255, 0), "BMP");
  TLibObjectPropForm form(nullptr, block, &newPath, &changed, true, false, &displayNameChanged);
  form.show();
  QStringList starts;
  for (TIconSelectFrame* frame : {form.IconSelectFrame2, form.IconSelectFrame1})
    frame->ChooseFile = [&starts](const QString& start, const QString&) {
      starts << start;
      return QString();
    };
  LibUiClick(form.IconSelectFrame2->B_Load);
  LibUiClick(form.IconSelectFrame1->B_Load);
  ASSERT_EQ(starts.size(), 2);
  // Canonical paths are compared because one file can be spelled in two ways, through links for
  // instance.
  EXPECT_EQ(QFileInfo(starts[0]).canonicalFilePath(), QFileInfo(small).canonicalFilePath());
  EXPECT_EQ(starts[1], QString());
  EXPECT_FALSE(form.IconSelectFrame2->Changed);
}

TEST_F(LibObjectPropFormTest, ThePictureFramesLoadByExtensionAndClear) {
  const QString block = Lib(QStringLiteral("Gain.blk"));
  Picture(lib_ + QStringLiteral("Gain.b16"), 16, qRgb(0, 255, 0), "BMP");
  TLibObjectPropForm form(nullptr, block, &newPath, &changed, true, false, &displayNameChanged);
  form.show();
  TIconSelectFrame* large = form.IconSelectFrame1;
  EXPECT_EQ(large->PaintBox1->text(), QStringLiteral("(нет)"));
  EXPECT_FALSE(large->B_Clear->isEnabled());
  // An icon file named as a small icon still loads as an icon of the
  // frame's size.
  const QString icon = Picture(root_ + QStringLiteral("pic.i16"), 32, qRgb(0, 0, 255), "ICO");
  ASSERT_TRUE(large->LoadChosenFile(icon));
  EXPECT_TRUE(large->Picture.IsIcon);
  EXPECT_EQ(large->Picture.Image.width(), 32);
  EXPECT_TRUE(large->B_Clear->isEnabled());
  // A file that is no picture: the message, and no picture.
  const QString broken = root_ + QStringLiteral("broken.bmp");
  ASSERT_TRUE(WriteFile(broken, QByteArray("not a picture")));
  EXPECT_FALSE(large->LoadChosenFile(broken));
  EXPECT_EQ(gPropFormBoxes, QStringList{QStringLiteral("Ошибка загрузки графического файла:\n%1").arg(broken)});
  // The failed load also drops the icon loaded just before; the frame does not fall back to it.
  EXPECT_FALSE(large->Picture.Present());
  LibUiClick(form.IconSelectFrame2->B_Clear);
  EXPECT_TRUE(form.IconSelectFrame2->Changed);
  LibUiClick(form.Button2);
  EXPECT_TRUE(changed);
  // OK carries the cleared small frame out on disk: Gain.b16 is gone, and the large frame, left
  // empty, wrote no file.
  EXPECT_EQ(QDir(lib_).entryList(QDir::Files), QStringList{"Gain.blk"});
}
