// Deleting the selection of a subsystem (TSchemeEditCommands).

#include <QCursor>
#include <QGuiApplication>

#include <cstring>

#include "editor/scheme_edit_commands.h"
#include "editor/sys_undo_holder.h"
#include "interface_texts/message_boxes.h"
#include "scheme/macro_block.h"

namespace {

constexpr int kDeleteQuestionFlags = 36;  // Yes/No, question icon
constexpr int kAnswerYes = 6;

// The hourglass for the life of the object, when there is an application.
class TDeleteWaitCursor {
 public:
  // The cast gives null both without an application and with one that has no GUI, and then no
  // cursor is touched.
  TDeleteWaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TDeleteWaitCursor() {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; a copy of
    // this object would restore twice.
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }
  TDeleteWaitCursor(const TDeleteWaitCursor&) = delete;
  TDeleteWaitCursor& operator=(const TDeleteWaitCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace

const char* TSchemeEditCommands::DeleteQuestionKey(int32_t blocks, int32_t conns, int32_t buses) {
  // A bus is counted in both conns and buses: a single selected bus arrives as 0, 1, 1 and gives
  // "DelBus", a plain connection as 0, 1, 0. One block with one connection falls through to
  // "DelSelected".
  if (blocks == 1 && conns == 0) return "DelBlock";
  if (blocks == 0 && conns == 1 && buses == 0) return "DelConn";
  if (blocks == 0 && conns == 1 && buses == 1) return "DelBus";
  return "DelSelected";
}

const char16_t* TSchemeEditCommands::DeleteQuestionText(const char* key) {
  // Keys are compared by content, so any equal string works; an unknown key gets the general
  // question.
  if (std::strcmp(key, "DelBlock") == 0) return u"Удалить блок?";
  if (std::strcmp(key, "DelConn") == 0) return u"Удалить связь?";
  if (std::strcmp(key, "DelBus") == 0) return u"Удалить шину?";
  return u"Удалить выделенные объекты?";
}

bool TSchemeEditCommands::DeleteSelection(bool ask) {
  if (!system_) return false;
  int32_t blocks = 0, conns = 0, buses = 0;
  system_->CountSelected(&blocks, &conns, &buses, nullptr, nullptr);
  if (blocks == 0 && conns == 0) {
    // The command still counts as a deletion: the selection is cleared and
    // the scheme marked modified, as after one.
    system_->DeselectAll();
    SelectionFrame = TERect();
    Modified(ckObjectsDeleted);
    return false;
  }
  // With undo on the deletion can be taken back, so no question is asked. Any answer but Yes
  // leaves the selection and the modified state untouched.
  if (!SysUndoHolder().Enabled() && ask) {
    const char* key = DeleteQuestionKey(blocks, conns, buses);
    if (MessageBoxByKey(key, DeleteQuestionText(key), nullptr, kDeleteQuestionFlags) !=
        kAnswerYes)
      return false;
  }
  {
    TDeleteWaitCursor wait;
    // The notice and the undo record both need the objects while they still exist and are
    // selected, so they come before the deletion. The inner scope restores the cursor before the
    // host is told.
    system_->NotifyManualDeleteSelected();
    if (SysUndoHolder().Enabled()) UndoDeleteSelection();
    system_->DeleteSelectedFast();
    system_->DeselectAll();
    SelectionFrame = TERect();
  }
  Modified(ckObjectsDeleted);
  return true;
}

bool TSchemeEditCommands::DeleteInText(QString& text, int32_t& caret, int32_t selectionStart,
                                       int32_t selectionLength) {
  // With "abcd" and the caret at 1, "b" is removed and the caret stays at 1; a selection from 1 of
  // length 2 leaves "ad". A caret at 4 has nothing after it.
  if (selectionLength <= 0) {
    if (caret < 0 || caret >= text.size()) return false;
    selectionStart = caret;
    selectionLength = 1;
  }
  if (selectionStart < 0 || selectionStart >= text.size()) return false;
  // QString cuts a length that runs past the end, so only the start had to be checked.
  text.remove(selectionStart, selectionLength);
  caret = selectionStart;
  return true;
}
