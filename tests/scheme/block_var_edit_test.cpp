// What OK of the block variable editor hands to the caller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "scheme/block_var_edit.h"
#include "scheme/notify_holder.h"
#include "variables/plain_vars.h"
#include "variables/struct_var.h"
#include "variables/var_list_editing.h"

namespace {

// Answers each message box with 1 and notes its key, flags and caption, so a test can tell which
// message appeared and that no other did. A null caption is noted as a dash.
class TNoVarsBoxes : public TMessageServices {
 public:
  TNoVarsBoxes() {}
  int MessageBox(const char*, const char* key, const char16_t*, const char16_t* caption, int flags,
                 const char* const*) override {
    Shown.push_back(std::string(key) + "/" + std::to_string(flags) + "/" +
                    (caption ? QString::fromStdU16String(caption).toStdString() : "-"));
    return 1;
  }
  std::vector<std::string> Shown;

 private:
  // Declared after Shown and therefore destroyed before it, so the service is released while the
  // list still exists.
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
};

// The stand-in editor with a notify holder of its own to hand over.
class TEditorWithHolder : public TPlainVarListEditing {
 public:
  using TPlainVarListEditing::TPlainVarListEditing;
  // One connection from u to run; it accounts for the count of 1 in the new holder below.
  std::vector<TVarEditAutoConn> AutoConnList() const override { return {{"u", "run"}}; }
};

std::unique_ptr<TStructVar> BlockVars(std::vector<std::string> names) {
  // The structure gets the name vars so that the clearing of names on acceptance can be observed.
  auto s = std::make_unique<TStructVar>("vars", "", 0);
  for (const std::string& n : names) s->AppendField(new TDoubleVar(n));
  return s;
}

TEST(BlockVarEdit, EveryVariableDeletedKeepsTheOldStructure) {
  TNoVarsBoxes boxes;
  auto old = BlockVars({"a", "b"});
  TStructVar* structure = old.get();
  TEditorWithHolder editor(structure);
  editor.DeleteCurrent();
  editor.DeleteCurrent();
  auto* holder = new TNotifyHolder;
  TNotifyHolder* callerHolder = holder;
  // With no variables left the edit is refused: a message appears and both pointers keep their
  // values. The test therefore still owns the structure and the holder and frees them itself.
  EXPECT_FALSE(AcceptBlockVarEdit(editor, &structure, &callerHolder, u"Блок"));
  EXPECT_EQ(structure, old.get());
  EXPECT_EQ(callerHolder, holder);
  EXPECT_EQ(boxes.Shown, std::vector<std::string>{"NoVariablesDefined/48/Блок"});
  delete holder;
}

TEST(BlockVarEdit, UnnamedRowsAreDroppedAndNamesCleared) {
  TNoVarsBoxes boxes;
  // Released from its unique_ptr because a successful edit replaces the pointer; what it names
  // afterwards belongs to the caller.
  auto* structure = BlockVars({"a", "b"}).release();
  structure->TypeName.SetUtf8("T");
  TEditorWithHolder editor(structure);
  editor.SetCurrentRow(1);
  editor.InsertAtCurrent();  // an unnamed row between a and b
  auto* holder = new TNotifyHolder;
  TNotifyHolder* callerHolder = holder;
  ASSERT_TRUE(AcceptBlockVarEdit(editor, &structure, &callerHolder, u""));
  std::unique_ptr<TStructVar> made(structure);
  // Three rows went in and two fields come out, with b moved back to index 1.
  ASSERT_EQ(made->FieldCount(), 2);
  EXPECT_EQ(made->GetField(1)->NameUtf8(), "b");
  EXPECT_EQ(made->TypeName.GetUtf8(), "");
  EXPECT_EQ(made->NameUtf8(), "");
  std::unique_ptr<TNotifyHolder> newHolder(callerHolder);
  ASSERT_NE(callerHolder, holder);  // the old one was destroyed
  EXPECT_EQ(newHolder->Count(), 1);
  EXPECT_TRUE(boxes.Shown.empty());
}

TEST(BlockVarEdit, WithoutAHolderPlaceTheHolderIsLeftAlone) {
  auto* structure = BlockVars({"a"}).release();
  TEditorWithHolder editor(structure);
  // A null holder place means that the caller wants no holder, although the editor has a
  // connection to offer; the structure is still replaced.
  ASSERT_TRUE(AcceptBlockVarEdit(editor, &structure, nullptr, u""));
  delete structure;
}

}  // namespace
