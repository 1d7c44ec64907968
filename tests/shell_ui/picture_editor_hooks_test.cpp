// The picture editor in the program: reached from a model block's
// properties, following the settings the program keeps, and its dialogs
// served by the program's font dialog and alignment menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "execution/dll_block_props.h"
#include "execution/model_block.h"
#include "model_api/zpx_block_records.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text_block.h"
#include "pictures/picture_library_hooks.h"
#include "picture_editor/ui/pic_edit.h"
#include "pictures/ui/def_draw_param.h"
#include "pictures/ui/graph_txt_blk_prop_form.h"
#include "pictures/ui/group_draw_par.h"
#include "picture_editor/ui/pic_edit_draw_area.h"
#include "picture_editor/ui/pic_edit_options.h"
#include "pictures/ui/picture_form_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/picture_object_hooks.h"
#include "scheme/placeholder_block.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/scheme_text_hooks.h"
#include "shell/program_entry.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/extended_font_dialog_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "shell/ui/setup_form.h"
#include "menu_click.h"
#include "tests/shell/shell_test_files.h"

namespace {

// Drives the picture editor and its dialogs with synthetic mouse events while a main window
// supplies the program's hooks. Calls that open a dialog or menu do not return until it closes, so
// the tests first queue a zero-delay timer whose handler runs inside that nested event loop, finds
// the window, works it and closes it. The handlers leave what they saw in captured locals, which
// the test body checks once the call is back. Settings, options and hooks are shared by the whole
// process, so they are put back after the tests that change them.
int PictureEditorTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// A move carries no changed button but keeps the left one held, which makes it a drag; a release
// names the left button and leaves none held. Widgets that look at either value therefore see a
// consistent press, drag and release.
void PictureEditorMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Events are sent, not posted, so this returns only after the release has been handled, including
// any modal loop that the click opens.
void PictureEditorClick(QWidget* widget) {
  const QPoint at = widget->rect().center();
  PictureEditorMouse(widget, QEvent::MouseButtonPress, at);
  PictureEditorMouse(widget, QEvent::MouseButtonRelease, at);
}

// The program's state the tests below change, put back afterwards.
class PictureEditorInTheProgramSettings : public ::testing::Test {
 protected:
  // The fixture keeps copies of both globals, so a test may change any of their fields without
  // listing them for the clean-up.
  void SetUp() override {
    savedSettings_ = ProgramSettings;
    savedOptions_ = ProgramOptions;
  }
  void TearDown() override {
    ProgramSettings = savedSettings_;
    ProgramOptions = savedOptions_;
    // Assigning the globals back does not by itself undo what was applied from them, so the
    // restored pair is applied again, and only after both assignments.
    ApplyProgramSettings(ProgramSettings, ProgramOptions);
    // The accessor gives the shared options themselves, so assigning a default object resets them
    // for the tests that follow.
    PicEditOptions() = TPicEditOptions();
    InstallPictureFormHooks(TPictureFormHooks());
  }

  // As a member it exists before SetUp and outlives TearDown, so the settings applied there still
  // run with the test folder in place.
  TTestSettingsFolder settingsFolder_;
  TProgramSettings savedSettings_;
  TProgramOptions savedOptions_;
};

}  // namespace

TEST(PictureEditorInTheProgram, ABlocksPropertiesOpenTheEditorOnItsPicture) {
  // This test does not use the fixture, so it saves the options itself and clears the hooks at its
  // end.
  const TProgramOptions savedOptions = ProgramOptions;
  // The picture library behind the block looks, as the program installs it
  // at start: it also deletes the pictures the dialog leaves.
  InstallPictureLibraryHooks();
  {
    TMainForm form;  // installs the program's hooks
    TMacroBlock root(nullptr, "root", false);
    auto* block = new TDllBlock(&root, "M");
    block->ModelFunc = reinterpret_cast<void*>(&PictureEditorTestModel);
    block->ModelState = 2;
    block->Model.SetSlotNames(1, "m.so", "f");
    // Declared after root, the dialog is destroyed before it and never outlives the scheme that
    // its block was created in.
    TDllBlockProps props(block, nullptr, nullptr, nullptr);

    QString caption;
    bool placeholder = false;
    // Must be queued before ChangePicture, which comes back only when the editor is closed.
    // Capturing locals by reference is sound because the handler runs during that call.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* editor = dynamic_cast<TPicEdit*>(w);
        // The list of top-level widgets also holds hidden ones, so an editor that is not on screen
        // is passed over.
        if (!editor || !editor->isVisible()) continue;
        caption = editor->windowTitle();
        placeholder = dynamic_cast<TDummyBlock*>(editor->Core->DummyBlock) != nullptr;
        editor->Core->SelectTool(TPicEditCore::toolRect);
        // The drag starts at the view's origin and ends 30 pixels right and 20 down, enough to
        // leave one rectangle, the single item counted below.
        const QPoint at(editor->Core->View.OriginX, editor->Core->View.OriginY);
        PictureEditorMouse(editor->DrawArea, QEvent::MouseButtonPress, at);
        PictureEditorMouse(editor->DrawArea, QEvent::MouseMove, at + QPoint(30, 20));
        PictureEditorMouse(editor->DrawArea, QEvent::MouseButtonRelease, at + QPoint(30, 20));
        // Ends the editor with the value of QDialog::Accepted, which lets ChangePicture go on and
        // keep the drawn picture.
        editor->done(1);
      }
    });
    props.ChangePicture();
    // The caption stays empty and the flag false unless the handler met a visible editor, so these
    // checks also prove that it opened.
    EXPECT_EQ(caption, QStringLiteral("Картинка: блок M"));
    EXPECT_TRUE(placeholder);
    ASSERT_NE(props.WorkPicture, nullptr);
    EXPECT_EQ(props.WorkPicture->ItemCount(), 1);
    EXPECT_TRUE(props.AppearanceChanged);
  }
  // Reached after the inner scope, so the form, the dialog and the scheme are destroyed while the
  // picture hooks are still installed.
  ProgramOptions = savedOptions;
  InstallBlockPictureHooks(nullptr);
  InstallPictureObjectHooks(nullptr);
  InstallPictureBindingHooks(nullptr);
}

TEST_F(PictureEditorInTheProgramSettings, TheSettingsDialogReachesTheEditor) {
  InstallProgramHosts();
  // The starting values are the opposite of what the dialog will choose: false to true, true to
  // false, 15 to 40. A later check cannot pass on a value left from before.
  ProgramSettings.StdCursorsOnly = false;
  ProgramSettings.TextFormatIndents = true;
  ProgramOptions.MouseWheelZoomPercent = 15;
  TMainForm form;
  EXPECT_FALSE(PicEditOptions().StdCursorsOnly);

  // The settings dialog from the main menu: standard cursors, a wheel step
  // of 40 % and files without indents.
  bool dialogSeen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* setup = dynamic_cast<TSetupForm*>(w);
      if (!setup || !setup->isVisible()) continue;
      dialogSeen = true;
      // A click toggles the box, so it is made only when the state differs. Unlike setChecked, it
      // also emits the clicked signal, as a user's click does.
      if (!setup->CB_StdCursors->isChecked()) setup->CB_StdCursors->click();
      if (setup->CB_UseIndentsInSchemeFiles->isChecked()) setup->CB_UseIndentsInSchemeFiles->click();
      setup->UpDown10->setValue(40);
      PictureEditorClick(setup->Button5);
    }
  });
  QAction* settings = form.Item("M_ZPX1");
  ASSERT_NE(settings, nullptr);
  settings->trigger();
  ASSERT_TRUE(dialogSeen);
  EXPECT_FALSE(TextFormatIndents);  // scheme files follow the same box

  // The editor gets the address of this pointer as well as its value, so the delete after the
  // inner scope frees whatever the pointer holds by then, once the editor is gone.
  TGraphContainer* picture = new TGraphContainer();
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.show();
    QApplication::processEvents();
    // A drawing tool keeps the standard arrow.
    editor.Core->SelectTool(TPicEditCore::toolRect);
    editor.UpdateControls();
    EXPECT_EQ(editor.DrawArea->cursor().shape(), Qt::ArrowCursor);
    // Ctrl + wheel zooms by the program's step.
    const QPointF at(editor.Core->View.OriginX, editor.Core->View.OriginY);
    // An angle delta of 120 is one notch of a common wheel. From zoom 1 a step of 40 % gives 1.4,
    // while the earlier 15 % would give 1.15.
    QWheelEvent wheel(at, editor.DrawArea->mapToGlobal(at), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.DrawArea, &wheel);
    EXPECT_DOUBLE_EQ(editor.Core->View.Zoom, 1.4);
    // A saved picture file carries the program's version and no indents.
    editor.Core->SelectTool(TPicEditCore::toolRect);
    // The origin is read again because the zoom may have moved it since the wheel event.
    const QPoint origin(editor.Core->View.OriginX, editor.Core->View.OriginY);
    PictureEditorMouse(editor.DrawArea, QEvent::MouseButtonPress, origin);
    PictureEditorMouse(editor.DrawArea, QEvent::MouseMove, origin + QPoint(30, 20));
    PictureEditorMouse(editor.DrawArea, QEvent::MouseButtonRelease, origin + QPoint(30, 20));
    ASSERT_EQ(picture->ItemCount(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.gr"));
    ASSERT_TRUE(editor.SavePictureFile(path));
    const QString text = QString::fromUtf8(ReadTestFile(path));
    // The space after the version makes the match complete: without it, a longer number beginning
    // with the same digits would pass too.
    EXPECT_TRUE(text.contains(QStringLiteral("version 1 rev ") + ProgramVersionText() + u' '))
        << text.toStdString();
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      EXPECT_FALSE(line.startsWith(u' ')) << line.toStdString();
    editor.done(1);
  }
  delete picture;
}

TEST_F(PictureEditorInTheProgramSettings, ItsDialogsUseTheProgramsFontDialogAndAlignmentMenu) {
  InstallProgramHosts();
  TMainForm form;

  // The text block's alignment button pops the main window's menu up.
  TGraphContainer picture;
  auto* block = new TGraphTextBlock(&picture);
  block->Rect = TERect(0, 0, 80, 40);
  block->Align = 0x11;  // left, top
  {
    TGraphTxtBlkPropForm dialog(nullptr, nullptr, block);
    dialog.show();
    QString menuName;
    QWidget* menuParent = nullptr;
    // Runs while the menu is open. When the item is not found the menu is closed instead, so that
    // the click which opened it can return and the checks can report the failure.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      menuName = menu->objectName();
      menuParent = menu->parentWidget();
      if (QAction* item = menu->findChild<QAction*>(QStringLiteral("AL_CB")))
        ReleaseOnMenuItem(menu, item);
      else
        menu->close();
    });
    PictureEditorClick(dialog.SB_Align);
    EXPECT_EQ(menuName, QStringLiteral("AlignPopupMenu"));
    // The parent shows that this is the main window's own menu and not one the dialog made for
    // itself.
    EXPECT_EQ(menuParent, &form);
    // The choice is first read from the dialog; the block's own value is checked only after
    // Button2 is clicked.
    EXPECT_EQ(dialog.AlignTag(), 5);
    PictureEditorClick(dialog.Button2);
    EXPECT_EQ(block->Align, 0x32);  // centre, bottom
  }

  // The group drawing parameters choose their font in the program's
  // extended font dialog.
  TPicEditDrawDefaults defaults;
  TGroupDrawPar groupDialog(nullptr, defaults, &picture);
  groupDialog.show();
  bool fontDialogSeen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* fontForm = dynamic_cast<TExtendedFontDialogForm*>(w);
      if (!fontForm || !fontForm->isVisible()) continue;
      fontDialogSeen = true;
      if (!fontForm->CB_Bold->isChecked()) fontForm->CB_Bold->click();
      PictureEditorClick(fontForm->Button2);
    }
  });
  // Returns after the font dialog has closed, so the flag and the chosen style can be read at
  // once.
  PictureEditorClick(groupDialog.B_SelectFont);
  EXPECT_TRUE(fontDialogSeen);
  EXPECT_EQ(groupDialog.CB_OnOff->currentIndex(), 0);  // bold
}
