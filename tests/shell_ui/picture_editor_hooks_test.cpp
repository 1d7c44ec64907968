// The picture editor reached from a model block's properties in the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "execution/dll_block_props.h"
#include "execution/model_block.h"
#include "model_api/zpx_block_records.h"
#include "pictures/graph_container.h"
#include "pictures/picture_library_hooks.h"
#include "pictures/ui/pic_edit.h"
#include "pictures/ui/pic_edit_draw_area.h"
#include "scheme/macro_block.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/picture_object_hooks.h"
#include "scheme/placeholder_block.h"
#include "scheme/scheme_text_hooks.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"

namespace {

int PictureEditorTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

void PictureEditorMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(PictureEditorInTheProgram, ABlocksPropertiesOpenTheEditorOnItsPicture) {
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
    TDllBlockProps props(block, nullptr, nullptr, nullptr);

    QString caption;
    bool placeholder = false;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* editor = dynamic_cast<TPicEdit*>(w);
        if (!editor || !editor->isVisible()) continue;
        caption = editor->windowTitle();
        placeholder = dynamic_cast<TDummyBlock*>(editor->Core->DummyBlock) != nullptr;
        editor->Core->SelectTool(TPicEditCore::toolRect);
        const QPoint at(editor->Core->View.OriginX, editor->Core->View.OriginY);
        PictureEditorMouse(editor->DrawArea, QEvent::MouseButtonPress, at);
        PictureEditorMouse(editor->DrawArea, QEvent::MouseMove, at + QPoint(30, 20));
        PictureEditorMouse(editor->DrawArea, QEvent::MouseButtonRelease, at + QPoint(30, 20));
        editor->done(1);
      }
    });
    props.ChangePicture();
    EXPECT_EQ(caption, QStringLiteral("Картинка: блок M"));
    EXPECT_TRUE(placeholder);
    ASSERT_NE(props.WorkPicture, nullptr);
    EXPECT_EQ(props.WorkPicture->ItemCount(), 1);
    EXPECT_TRUE(props.AppearanceChanged);
  }
  ProgramOptions = savedOptions;
  InstallBlockPictureHooks(nullptr);
  InstallBlockLookTextHooks(nullptr);
  InstallPictureObjectHooks(nullptr);
  InstallPictureBindingHooks(nullptr);
}
