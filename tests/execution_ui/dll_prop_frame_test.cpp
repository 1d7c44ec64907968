// The model page frame and the block size dialog, driven through their
// controls.

#include <gtest/gtest.h>

#include <QTest>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "execution/ui/dll_block_size_form.h"
#include "execution/ui/dll_prop_frame.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"

namespace {

// Its address serves as a non-null ModelFunc, so no real library has to be loaded. Nothing in
// these tests reads or calls through it.
int gFrameDummyModel = 0;

std::string FrameText(const TDualString& s) { return DualStringText(s).toStdString(); }

class DllPropFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dll_.isValid());
    saved_ = ProgramFolders.ModelLibraries;
    // Paths below this folder are written with the $DLL$ prefix, so the tests use a temporary one.
    // The setting is global, which is why TearDown puts the saved value back.
    ProgramFolders.ModelLibraries.SetUnicode(dll_.path() + u'/');
    // Slot 0 is the 32-bit pair and slot 1 the 64-bit pair. Both names differ between the slots,
    // so an edit or display that lands in the wrong one shows up.
    block.Model.SetSlotNames(0, "$DLL$\\Old32.dll", "F32");
    block.Model.SetSlotNames(1, "$DLL$\\Gain.so", "Gain");
    block.ModelFunc = &gFrameDummyModel;
  }
  void TearDown() override {
    // The fixture's block is destroyed after TearDown. Clearing the pointer first means the block
    // never ends its life holding the address of an int as its model function.
    block.ModelFunc = nullptr;
    ProgramFolders.ModelLibraries = saved_;
  }
  QString DllFolder() const { return dll_.path() + u'/'; }
  // The frame as a host shows it: loaded, status and enabling refreshed.
  void Load(TDllPropFrame& frame) {
    // The load comes first because the status text and the enabling are worked out from what was
    // loaded.
    frame.LoadFromBlock(&block);
    frame.UpdateStatus();
    frame.UpdateControls();
  }

  TBlock block{nullptr, "B"};

 private:
  QTemporaryDir dll_;
  TDualString saved_;
};

TEST_F(DllPropFrameTest, ShowsThe32BitSlotAndSwitchingStoresNothing) {
  TDllPropFrame frame(nullptr);
  // A new frame counts as updating until it has been loaded and refreshed.
  EXPECT_TRUE(frame.Updating());
  Load(frame);
  EXPECT_FALSE(frame.Updating());
  EXPECT_EQ(frame.ComboBox8->currentText(), "$DLL$\\Old32.dll");
  EXPECT_EQ(frame.ComboBox9->currentText(), "F32");
  EXPECT_EQ(frame.Label17->text(), "Функция подключена");
  // Index 0 shows the 32-bit slot and index 1 the 64-bit one. The switch rewrites both boxes from
  // code, and this must not be taken for typing: after switching there and back ModelChanged is
  // still false.
  frame.CB_Platform->setCurrentIndex(1);
  EXPECT_EQ(frame.ComboBox8->currentText(), "$DLL$\\Gain.so");
  EXPECT_EQ(frame.ComboBox9->currentText(), "Gain");
  frame.CB_Platform->setCurrentIndex(0);
  EXPECT_FALSE(frame.ModelChanged());
  EXPECT_EQ(FrameText(frame.Edit().EditedModel.Pair32.File), "$DLL$\\Old32.dll");
}

TEST_F(DllPropFrameTest, TypingChangesTheShownSlotOnly) {
  TDllPropFrame frame(nullptr);
  Load(frame);
  frame.CB_Platform->setCurrentIndex(1);
  frame.ComboBox9->setEditText(QStringLiteral("Gain (новая)"));
  EXPECT_EQ(frame.Label17->text(), "Функция изменилась. Нажмите OK для ее подключения.");
  // The edited copy keeps the typed text whole, remark included.
  EXPECT_EQ(FrameText(frame.Edit().EditedModel.Pair64.Func), "Gain (новая)");
  EXPECT_EQ(FrameText(frame.Edit().EditedModel.Pair32.Func), "F32");
  // Only the remark changed the text: the name is what counts for the
  // status, so an empty name before the remark shows the missing function.
  frame.ComboBox9->setEditText(QStringLiteral(" (новая)"));
  EXPECT_EQ(frame.Label17->text(), "Функция не указана");
  // Now both names are missing, and the status reports the library before the function.
  frame.ComboBox8->setEditText(QString());
  EXPECT_EQ(frame.Label17->text(), "Библиотека не указана");
  // Nothing reached the block before OK.
  EXPECT_EQ(FrameText(block.Model->Pair64.Func), "Gain");
}

TEST_F(DllPropFrameTest, MouseBoxesAndTheSetupText) {
  // bmPass is what CB_MouseAlways shows. bmCycle is not touched through a control here, so it
  // proves that storing keeps the flags the test leaves alone.
  block.ModelFlags = bmMouse | bmPass | bmCycle;
  TDllPropFrame frame(nullptr);
  Load(frame);
  EXPECT_TRUE(frame.CB_Mouse->isChecked());
  EXPECT_TRUE(frame.CB_MouseAlways->isEnabled());
  EXPECT_FALSE(frame.Edit2->isEnabled());
  frame.CB_Mouse->click();  // unchecked
  EXPECT_FALSE(frame.CB_MouseAlways->isEnabled());
  EXPECT_TRUE(frame.CB_MouseAlways->isChecked());
  frame.CB_Setup->click();
  EXPECT_TRUE(frame.Edit2->isEnabled());
  EXPECT_TRUE(frame.L_SetupTitle->isEnabled());
  frame.Edit2->setText(QStringLiteral("Настройка"));
  frame.StoreFlags();
  // bmMouse went with the first click. bmPass is dropped too, although its box is still checked,
  // because that box is disabled without the mouse reaction. bmSetup came from the second click.
  EXPECT_EQ(block.ModelFlags, bmCycle | bmSetup);
  EXPECT_EQ(block.SetupText, "Настройка");
  // Without a model the reactions are off.
  frame.ComboBox9->setEditText(QString());
  // The function name is emptied in both slots, while the library names stay.
  frame.CB_Platform->setCurrentIndex(1);
  frame.ComboBox9->setEditText(QString());
  EXPECT_FALSE(frame.HasModel());
  EXPECT_FALSE(frame.CB_Mouse->isEnabled());
  EXPECT_FALSE(frame.CB_Setup->isEnabled());
}

TEST_F(DllPropFrameTest, AnAutoCompiledBlockLocksTheLibraryControls) {
  // The parameters are set before the frame loads the block, and they win over the connected
  // ModelFunc in the status text.
  block.AutoComp = new TBlockAutoCompParams();
  TDllPropFrame frame(nullptr);
  Load(frame);
  EXPECT_EQ(frame.Label17->text(), "Функция блока компилируется автоматически");
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (QWidget* w : {static_cast<QWidget*>(frame.CB_Platform),
                     static_cast<QWidget*>(frame.ComboBox8), static_cast<QWidget*>(frame.ComboBox9),
                     static_cast<QWidget*>(frame.B_Browse)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The host switches the page back when auto-compilation is turned off.
  frame.SetLibraryEditable(true);
  // block.AutoComp is still set here, so status and enabling follow the frame's own switch and not
  // the block.
  frame.UpdateStatus();
  frame.UpdateControls();
  EXPECT_TRUE(frame.ComboBox8->isEnabled());
  EXPECT_EQ(frame.Label17->text(), "Функция подключена");
}

TEST_F(DllPropFrameTest, BrowsingFoldsTheModelLibraryFolder) {
  TDllPropFrame frame(nullptr);
  Load(frame);
  QString chosen;
  // Replaces the file dialog. The lambda holds chosen by reference, so each new value steers the
  // next click. An empty value overwrites path and returns false, so the frame must ignore path
  // after a cancel.
  frame.ChooseLibraryFile = [&chosen](QString& path) {
    path = chosen;
    return !chosen.isEmpty();
  };
  chosen = DllFolder() + "sub/x.so";
  frame.B_Browse->click();
  // The folder prefix becomes $DLL$ and the slashes turn into backslashes. A path outside the
  // folder, as below, stays as chosen.
  EXPECT_EQ(frame.ComboBox8->currentText(), "$DLL$\\sub\\x.so");
  EXPECT_EQ(FrameText(frame.Edit().EditedModel.Pair32.File), "$DLL$\\sub\\x.so");
  EXPECT_EQ(frame.Label17->text(), "Функция изменилась. Нажмите OK для ее подключения.");
  chosen = QStringLiteral("/usr/lib/other/y.so");
  frame.B_Browse->click();
  EXPECT_EQ(frame.ComboBox8->currentText(), "/usr/lib/other/y.so");
  chosen.clear();  // cancelled
  frame.B_Browse->click();
  EXPECT_EQ(frame.ComboBox8->currentText(), "/usr/lib/other/y.so");
}

// Nothing offers a library's functions: the function box is a plain edit
// field, without a button and without a list to open.
TEST_F(DllPropFrameTest, TheFunctionBoxIsAPlainEditField) {
  TDllPropFrame frame(nullptr);
  frame.resize(400, 300);
  // The geometry and popup checks need a frame that is shown and laid out.
  frame.show();
  Load(frame);
  QApplication::processEvents();
  QComboBox* box = frame.ComboBox9;
  ASSERT_EQ(box->count(), 0);
  ASSERT_NE(box->lineEdit(), nullptr);
  // The edit field reaches within 4 pixels of the right edge, which leaves no room for an arrow
  // button.
  EXPECT_GE(box->lineEdit()->geometry().right(), box->width() - 4);
  box->setFocus();
  // Alt+Down and F4 are the keys that normally open a combo box list.
  QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(box, Qt::Key_F4);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(box->currentText(), QStringLiteral("F32"));
}

TEST_F(DllPropFrameTest, DropDownListsTheFolderAndKeepsTheText) {
  QDir().mkpath(DllFolder() + "sub");
  // The names are created out of order, with one in a subfolder and one that is no library, to
  // test sorting, recursion and filtering together.
  for (const char* name : {"b.so", "a.so", "sub/c.so", "note.txt"}) {
    QFile file(DllFolder() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TDllPropFrame frame(nullptr);
  Load(frame);
  frame.ComboBox8DropDown();
  QStringList items;
  for (int i = 0; i < frame.ComboBox8->count(); ++i) items << frame.ComboBox8->itemText(i);
  EXPECT_EQ(items, (QStringList{"$DLL$\\a.so", "$DLL$\\b.so", "$DLL$\\sub\\c.so"}));
  // Old32.dll is not in the folder and so not in the list, yet filling the list must leave it in
  // the edit field.
  EXPECT_EQ(frame.ComboBox8->currentText(), "$DLL$\\Old32.dll");
  EXPECT_FALSE(frame.ModelChanged());
}

TEST(DllBlockSizeFormTest, OkReadsBothFieldsAndCancelKeepsTheValues) {
  // The constructor takes height before width. Different start values expose a swap: Edit3 is the
  // width and Edit4 the height.
  int32_t width = 40, height = 30;
  {
    TDllBlockSizeForm form(nullptr, &height, &width);
    EXPECT_EQ(form.Edit3->text(), "40");
    EXPECT_EQ(form.Edit4->text(), "30");
    EXPECT_EQ(form.Label10->text(), form.L_pixels->text());
    form.Edit3->setText("12ab");
    form.Edit4->setText("-5");
    form.Button1->click();
    EXPECT_EQ(form.result(), 2);
  }
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 30);
  {
    TDllBlockSizeForm form(nullptr, &height, &width);
    form.Edit3->setText("12ab");
    form.Edit4->setText("ab");
    form.Button2->click();
    EXPECT_EQ(form.result(), 1);
  }
  // The leading digits count, so "12ab" gives 12, and "ab" has none and gives 0.
  EXPECT_EQ(width, 12);
  EXPECT_EQ(height, 0);
}

TEST(DllBlockSizeFormTest, HelpButtonOnlyWithHelp) {
  const uint8_t saved = HelpTopicAvailable;
  int32_t width = 1, height = 2;
  HelpTopicAvailable = 0;
  // isHidden is used because the form is never shown, so isVisible would be false in both cases.
  EXPECT_TRUE(TDllBlockSizeForm(nullptr, &height, &width).Button5->isHidden());
  HelpTopicAvailable = 1;
  EXPECT_FALSE(TDllBlockSizeForm(nullptr, &height, &width).Button5->isHidden());
  HelpTopicAvailable = saved;
}

}  // namespace

// The size dialog opens at its own client size with its three buttons whole.
TEST(DllBlockSizeFormTest, OpensAtItsOwnSize) {
  int32_t height = 40, width = 60;
  TDllBlockSizeForm form(nullptr, &height, &width);
  // Shown explicitly, so the layout check covers this button whatever HelpTopicAvailable says.
  form.Button5->show();
  form.show();
  QApplication::processEvents();
  EXPECT_NEAR(form.width(), 246, 3);
  EXPECT_NEAR(form.height(), 110, 3);
  for (QWidget* w : std::initializer_list<QWidget*>{form.Edit3, form.Label10, form.Button2,
                                                     form.Button5})
    EXPECT_TRUE(form.rect().contains(QRect(w->mapTo(&form, QPoint()), w->size())))
        << w->objectName().toStdString();
}
