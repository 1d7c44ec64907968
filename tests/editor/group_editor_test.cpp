// The group edit over a scheme: counting the objects, reading what they
// have in common, and applying the checked properties, each edit undone and
// redone against the scheme's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "connections/conn_user_text.h"
#include "connections/conn_user_text_frame_state.h"
#include "connections/line_styles.h"
#include "editor/group_edit_state.h"
#include "editor/group_editor.h"
#include "editor/undo_record_support.h"
#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "helper_objects/block_list_helper.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/graph_box.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_displacement.h"
#include "scheme/notify_holder.h"
#include "scheme/object_class_holder.h"
#include "scheme_files/block_binary.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/picture_object_hooks.h"
#include "scheme/scheme_program_services.h"
#include "scheme/scheme_text_hooks.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/scheme/fake_auto_comp_hooks.h"
#include "undo_test_scheme.h"
#include "scheme_files/picture_binary_reader.h"
#include "variables/var_factory.h"
#include "scheme_files/picture_binary_writer.h"

namespace {

// The binary forms of pictures and text rectangles, as the program keeps
// them, so that undo images hold a block's looks.
// Not the shared fake: the undo images must hold the blocks' real pictures
// and text rectangles, which only the pictures' own binary forms keep.
class TGroupEditTestStorage : public TBlockStorageHooks {
 public:
  // False for a block without a picture, without writing anything; otherwise the result is the
  // writer's own.
  bool SavePicture(TGraphContainer* picture, TBaseIO* stream) override {
    return picture && TPictureBinaryWriter(stream).WritePicture(*picture);
  }
  // The picture belongs to the unique_ptr until it is read completely. A failed read frees the
  // half-filled picture and returns null, and a good one passes to the caller, who must free it.
  TGraphContainer* LoadPicture(TBaseIO* stream, TBitmapIdSets* bitmapIds) override {
    auto picture = std::make_unique<TGraphContainer>();
    return TPictureBinaryReader(stream, bitmapIds).ReadPicture(*picture) ? picture.release()
                                                                         : nullptr;
  }
  bool SaveSimpleDisp(TBlockSimpleDispParams* params, TBaseIO* stream, TBlock*) override {
    return params && TPictureBinaryWriter(stream).WriteSimpleDisp(*params, std::string());
  }
  // Ownership goes the same way as for pictures: to the caller on success, freed here on failure.
  TBlockSimpleDispParams* LoadSimpleDisp(TBaseIO* stream, TBlock*) override {
    auto params = std::make_unique<TBlockSimpleDispParams>();
    return TPictureBinaryReader(stream).ReadSimpleDisp(*params, std::string()) ? params.release()
                                                                                : nullptr;
  }
  // Writes nothing, and its counterpart reads nothing, so the stream stays at the right place for
  // the part that follows.
  bool SavePrintLayout(TMacroBlock*, TBaseIO*) override { return true; }
  bool LoadPrintLayout(TMacroBlock*, TBaseIO*) override { return true; }
  // Stores a count of 0 that the load reads back. The two must change together: a save that wrote
  // more would leave the reader in the middle of it.
  bool SaveSelectionGroups(TMacroBlock*, TBaseIO* stream) override { return IOWriteInt(stream, 0); }
  bool LoadSelectionGroups(TMacroBlock*, TBaseIO* stream) override {
    int32_t count = 0;
    return IOReadInt(stream, count) && count == 0;
  }
};

// Object classes switched on, with the scheme's classes "Pumps" and
// "Valves".
class TGroupEditTestClasses {
 public:
  // The class list is shared by the whole program, so it is emptied before it is filled. The order
  // of the names gives the indices the tests use: 0 for Pumps and 1 for Valves.
  TGroupEditTestClasses() {
    SchemeClasses().Clear();
    for (const char* name : {"Pumps", "Valves"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  }
  ~TGroupEditTestClasses() {
    // Runs before services_ is destroyed, so the classes are cleared while they are still switched
    // on, and no later test sees them.
    SchemeClasses().Clear();
  }

 private:
  TFakeSchemeProgramServices services_{{.ClassesOn = true}};
};

// One subsystem with three blocks in a row and two connections, a second layer, and a dialog state
// with its editor. Its members are public because the tables of cases hold lambdas that take the
// fixture as an argument.
class GroupEditorTest : public ::testing::Test, public TUndoTestScheme {
 public:
  GroupEditorTest() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    c = AddBlock("C", 200, 10);
    ab = Connect("A", "B", 50);
    bc = Connect("B", "C", 150);
    sub->CompileAllLinks();
    // The new layer's id is kept because objects store ids, while the dialog's layer box works
    // with positions. The blocks made above are not on this layer.
    second = sub->AddLayer("L2", false, 0);
    InstallPictureLibraryHooks();
  }
  ~GroupEditorTest() override {
    // The scheme goes while the hooks that free its pictures are there.
    store.SetSize(0);
    // Destroyed here and not left to the base class, whose members go after this body has ended,
    // when the hooks below are already removed.
    root.reset();
    // The line styles are shared by the whole program; a style that one test adds would otherwise
    // appear in the next one's list.
    SchemeLineStyles().Clear();
    InstallPictureObjectHooks(nullptr);
    InstallPictureBindingHooks(nullptr);
    InstallBlockPictureHooks(nullptr);
  }
  // A block of the model kind (variables, start mode and port-free looks).
  TBlock* AddModelBlock(const char* name, int32_t x) {
    auto* block = new TUndoTestKindBlock(name, bkModel);
    // Links the block into the subsystem's list of blocks, so it is reached by the selection, by
    // Text and by FindBlockByName, and the pointer returned is for use and not for freeing.
    block->LinkToParent(sub, true);
    block->X = x;
    block->Y = 200;
    block->CreateDefaultVars();
    block->EnsureId();
    return block;
  }

  void Select(std::initializer_list<TBlock*> blocks, std::initializer_list<TConnection*> conns) {
    // Starts from nothing selected, so the arguments are the complete selection and not an
    // addition to the last one.
    sub->DeselectAll();
    for (TBlock* block : blocks) block->SetSelected(1);
    for (TConnection* conn : conns) conn->SetSelected(1);
    // Must follow the selection, because Prepare counts what is selected at this moment. The null
    // list means that the selection is used, and 0 that nothing is restricted.
    editor.Prepare(sub, nullptr, 0);
  }
  // The scheme's text with what the group edit changes beyond it: the
  // binary form of every block and connection, which is what undo keeps.
  std::string Text() {
    // Goes beyond the scheme's own text because two states that differ in a label position or a
    // model flag could otherwise look equal, and the comparisons after undo and redo would prove
    // less.
    std::string text = TUndoTestScheme::Text();
    for (TBlock* k = sub->FirstChild; k; k = k->Next) {
      // A new buffer for each block, so the position after writing is the length of this block's
      // bytes. Hexadecimal makes them printable when a comparison fails.
      TLocalMemIO io;
      io.CreateAdaptive(1024, 0, 0);
      SaveBin(*k, &io);
      text += k->NameUtf8() + " bin " +
              QByteArray(io.Buffer() ? io.Buffer() : "", io.GetPosition()).toHex().toStdString() + "\n";
    }
    for (TConnection* k = sub->FirstConn; k; k = k->Next) {
      TLocalMemIO io;
      io.CreateAdaptive(1024, 0, 0);
      // The form the undo record uses for a connection, so a part that undo would lose shows up as
      // a difference here.
      WriteUndoConnection(k, &io);
      text += "conn bin " +
              QByteArray(io.Buffer() ? io.Buffer() : "", io.GetPosition()).toHex().toStdString() + "\n";
    }
    for (TBlock* k = sub->FirstChild; k; k = k->Next)
      text += k->NameUtf8() + " flags " + std::to_string(k->ModelFlags) + " remark \"" +
              (k->Remark.IsEmpty() ? std::string() : k->Remark.Utf8()) + "\" setup \"" +
              k->SetupText.Get() + "\"\n";
    // The window settings exist only for nested subsystems; the cast picks these out, and other
    // blocks add no line.
    for (TBlock* k = sub->FirstChild; k; k = k->Next)
      if (auto* nested = dynamic_cast<TMacroBlock*>(k))
        text += nested->NameUtf8() + " grid " + std::to_string(nested->GridX) + " " +
                std::to_string(nested->GridY) + " refresh " + std::to_string(nested->RefreshDelay) +
                " window " + std::to_string(nested->EditorFlags) + "\n";
    for (TConnection* k = sub->FirstConn; k; k = k->Next) {
      text += "conn " + std::to_string(k->Id) + " flags " + std::to_string(k->Flags) + " layer " +
              std::to_string(k->LayerId);
      // Buses stand in the same list but have no line style of their own to print, hence the cast.
      if (auto* plain = dynamic_cast<TPlainConnection*>(k))
        text += " style " + plain->StoredStyle().ToText() + " link " + std::to_string(plain->LinkStyleId);
      text += "\n";
    }
    return text;
  }
  // Applies with undo; the scheme changes, and undo and redo bring back
  // each side exactly.
  void ApplyAndStep() {
    // Taken before the edit as the state that undo must restore. A test arranges its blocks before
    // calling this, or its own preparations would count as part of the edit.
    const std::string before = Text();
    QStringList errors;
    EXPECT_TRUE(editor.ApplyWithUndo(errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const std::string after = Text();
    // An edit that did nothing would pass the undo and redo comparisons trivially, so a change is
    // demanded first. A test whose edit may leave the scheme alone has to use ApplyWithUndo or
    // Apply itself.
    ASSERT_NE(before, after);
    store.Undo();
    EXPECT_EQ(before, Text());
    // Redo is compared with the text after the first application: it must give the same bytes, not
    // merely a similar result.
    store.Redo();
    EXPECT_EQ(after, Text());
  }

  TGroupEditTestStorage storage;
  TGroupEditState state;
  // Holds a reference to the state, so the state has to be declared before it: members are made in
  // this order and destroyed in the reverse one.
  TGroupEditor editor{state};
  // The scheme owns the blocks and connections; these pointers are shortcuts and end with the root
  // block.
  TBlock* a;
  TBlock* b;
  TBlock* c;
  TPlainConnection* ab;
  TPlainConnection* bc;
  int32_t second = 0;
  // Declared after storage, so the hook is taken out before the object it points to is destroyed.
  TInstallScope<TBlockStorageHooks*> blockStorageHooksInstalled_{
      InstallBlockStorageHooks, &storage};
};

}  // namespace

TEST_F(GroupEditorTest, PrepareCountsTheSelectedObjectsByKind) {
  auto* nested = new TMacroBlock(sub, "S", false);
  auto* input = new TInputBlock(sub, "In");
  TBus* bus = AddBus(0, 100, 300);
  // Selected one by one instead of through Select, since the bus and the new blocks are made in
  // this test; Prepare is then called directly.
  nested->SetSelected(1); input->SetSelected(1); a->SetSelected(1);
  ab->SetSelected(1); bus->SetSelected(1);
  editor.Prepare(sub, nullptr, 0);
  const TGroupEditCounts& n = state.Counts;
  // S, In and A make 3 blocks of three different kinds. B and C are in the subsystem as well but
  // not selected, so they are not counted.
  EXPECT_EQ(3, n.Blocks);
  EXPECT_EQ(1, n.Simple);
  EXPECT_EQ(1, n.Subsystems);
  EXPECT_EQ(1, n.Inputs);
  EXPECT_EQ(1, n.Connections);
  EXPECT_EQ(1, n.Buses);
  // One entry for L2 and one for the layer that every subsystem starts with, so 2.
  EXPECT_EQ(QStringList({QStringLiteral("L2")}).size() + 1,
            state.Find(QStringLiteral("LayerComboBox"))->Items.size());
  EXPECT_TRUE(state.Enabled("RemoveEmptyChnCheckBox"));
}

// Each case sets some controls, applies them to A, B and the connection between them, and looks at
// the objects afterwards. C and the other connection show that what is not selected stays as it
// is.
TEST_F(GroupEditorTest, EditsOfBlocksAndConnectionsAreUndone) {
  struct Case {
    const char* name;
    // Lambdas without captures turn into plain function pointers, which is why the state and the
    // fixture are passed in.
    void (*set)(TGroupEditState&);
    bool (*check)(GroupEditorTest&);
  };
  const Case cases[] = {
      {"name hidden and moving forbidden",
       [](TGroupEditState& s) {
         // Position 1 hides the name and position 0 of the move box forbids moving. The check
         // looks at one property on A and the other on B, so both blocks must have been reached.
         s.SetChecked("NameCheckBox", true);
         s.SetPos("ShowBlockNameComboBox", 1);
         s.SetChecked("MoveCheckBox", true);
         s.SetPos("MoveComboBox", 0);
       },
       [](GroupEditorTest& t) {
         return (t.a->Options & boNameHidden) && (t.b->Options & boPositionFixed) &&
                !(t.c->Options & boNameHidden);
       }},
      {"hidden on another layer",
       [](TGroupEditState& s) {
         // Hiding and the layer apply to blocks and connections alike. Position 1 of the layer box
         // is the added layer, whose id then has to appear in both A and the connection.
         s.SetChecked("HideOrShowCheckBox", true);
         s.SetPos("HideOrShowComboBox", 1);
         s.SetChecked("LayerCheckBox", true);
         s.SetPos("LayerComboBox", 1);
       },
       [](GroupEditorTest& t) {
         return (t.a->Options & boHidden) && (t.ab->Flags & cfHidden) && t.a->LayerId == t.second &&
                t.ab->LayerId == t.second && t.bc->LayerId != t.second;
       }},
      {"connection switched off, fixed and recoloured",
       [](TGroupEditState& s) {
         // Position 1 of the state box switches the connection off, and position 0 of the fix box
         // fixes it. Colour and width go into the connection's own pen.
         s.SetChecked("ConnStateCheckBox", true);
         s.SetPos("ConnStateComboBox", 1);
         s.SetChecked("ConnFixCheckBox", true);
         s.SetPos("ConnFixComboBox", 0);
         s.SetChecked("ConnColorCheckBox", true);
         s.SetPos("ConnColorBitBtn", 0xFF);
         s.SetChecked("ConnWidthCheckBox", true);
         s.SetPos("ConnWidthUpDown", 3);
       },
       [](GroupEditorTest& t) {
         return (t.ab->Flags & cfOff) && (t.ab->Flags & cfFixPos) && t.ab->Style.Pen.Color == 0xFF &&
                t.ab->Style.Pen.Width == 3 && !(t.bc->Flags & cfOff);
       }},
      {"arrow sizes kept in one byte each",
       [](TGroupEditState& s) {
         // The sizes are limited to what a byte holds, not cut to its low bits: 300 must become
         // 255, while cutting would leave 300 - 256 = 44, an arrow smaller than the one asked for.
         s.SetChecked("ConnALengthCheckBox", true);
         s.SetPos("ConnALengthUpDown", 300);
         s.SetChecked("ConnAWidthCheckBox", true);
         s.SetPos("ConnAWidthUpDown", 1000);
       },
       [](GroupEditorTest& t) { return t.ab->Style.ArrowLength == 255 && t.ab->Style.ArrowWidth == 255; }},
      {"mouse, hint and setup reactions",
       [](TGroupEditState& s) {
         // One position can stand for several flags: 2 in the mouse box sets bmMouse and bmPass
         // together. The setup name is trimmed before it is stored.
         s.SetChecked("DllMouseCheckBox", true);
         s.SetPos("DllMouseComboBox", 2);
         s.SetChecked("DllHintCheckBox", true);
         s.SetPos("DllHintComboBox", 1);
         s.SetChecked("DllSetupNameCheckBox", true);
         s.SetText("DllSetupNameEdit", QStringLiteral("  Tune  "));
       },
       [](GroupEditorTest& t) {
         return (t.a->ModelFlags & (bmMouse | bmPass | bmHint)) == (bmMouse | bmPass | bmHint) &&
                t.b->SetupText == "Tune";
       }},
      {"comment set", [](TGroupEditState& s) {
         s.SetChecked("RemarkCheckBox", true);
         // The memo separates lines with "\n", but a comment is stored with "\r\n", so the editor
         // has to convert it.
         s.SetText("RemarkMemo", QStringLiteral("one\ntwo"));
       },
       [](GroupEditorTest& t) {
         EXPECT_EQ("one\r\ntwo", t.a->Remark.Utf8());
         return t.a->Remark.Utf8() == "one\r\ntwo";
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Without this the boxes of the case before would be applied again together with the new ones.
    state.UncheckSetBoxes();
    Select({a, b}, {ab});
    k.set(state);
    ApplyAndStep();
    EXPECT_TRUE(k.check(*this));
    // ApplyAndStep ends with the edit redone, so one more undo gives the next case the original
    // scheme.
    store.Undo();
  }
}

// The three operations on a comment work on the block's own text: search and replace first, then
// the appended note. Apply is called directly, as undo is not the subject here.
TEST_F(GroupEditorTest, CommentOperations) {
  struct Case {
    const char* name;
    const char* comment;
    bool search;
    bool matchCase;
    bool add;
    const char* result;
  };
  // With the pairs a to b and b to c, each pair works on the result of the one before: "a" becomes
  // "b" and then "c". "xa" gives "xc", and the note follows on a new line. An empty comment gets
  // the line break as well, so the result there starts with "\r\n".
  const Case cases[] = {
      {"pairs apply in order", "a", true, false, false, "c"},
      {"letter case ignored", "A", true, false, false, "c"},
      {"letter case kept", "A", true, true, false, "A"},
      {"appended to an empty comment", "", false, false, true, "\r\nnote"},
      {"searched then appended", "xa", true, true, true, "xc\r\nnote"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    state.UncheckSetBoxes();
    a->Remark.SetUtf8(k.comment);
    // An empty string was just stored; releasing it makes the comment absent, as in a block that
    // never had one.
    if (!*k.comment) a->Remark.Release();
    Select({a}, {});
    // The last pair is the grid's empty row. It must be passed over, because an empty search text
    // would match everywhere.
    state.CommentRows = {{QStringLiteral("a"), QStringLiteral("b")},
                         {QStringLiteral("b"), QStringLiteral("c")},
                         {QString(), QString()}};
    state.SetChecked("SearchRemarkCheckBox", k.search);
    state.SetChecked("SearchCaseCheckBox", k.matchCase);
    state.SetChecked("AddRemarkCheckBox", k.add);
    state.SetText("RemarkMemo", QStringLiteral("note"));
    // No prefix is given to Apply and the list is not examined: in these cases the return value
    // alone says whether something went wrong.
    QStringList errors;
    EXPECT_TRUE(editor.Apply(std::string(), errors));
    EXPECT_EQ(std::string(k.result), a->Remark.IsEmpty() ? std::string() : a->Remark.Utf8());
  }
}

// A linked style and a single property can be asked for at once. The style is applied first and
// the property after it, and the property breaks the link.
TEST_F(GroupEditorTest, ColourAfterALinkedStyleLeavesTheConnectionUnlinked) {
  TConnectionStyle red;
  red.Pen.Color = 0xFF;
  red.Pen.Width = 4;
  SchemeLineStyles().AddStyle("Red", &red);
  Select({}, {ab, bc});
  state.SetChecked("ConnStyleCheckBox", true);
  // The list was empty until "Red" was added, so position 0 is that style.
  state.SetPos("ConnStyleComboBox", 0);
  state.SetChecked("CB_LinkToStyle", true);
  state.UpdateControls();
  EXPECT_FALSE(state.Enabled("ConnColorCheckBox"));  // a linked style fixes the looks
  ApplyAndStep();
  EXPECT_TRUE(ab->Flags & cfLinkStyle);
  EXPECT_NE(0u, ab->LinkStyleId);
  // Linking also copies the style's looks into the connection, so the pen has the style's width of
  // 4 and not just a reference to it.
  EXPECT_EQ(4, ab->Style.Pen.Width);

  // A colour checked before the link was chosen stays checked though the
  // link disables it, and wins: the connection ends unlinked.
  state.UncheckSetBoxes();
  // Checked while the box is still usable. The update below disables it but does not clear its
  // check, which is the state this part of the test needs.
  state.SetChecked("ConnColorCheckBox", true);
  state.SetPos("ConnColorBitBtn", 0x00FF00);
  state.SetChecked("ConnStyleCheckBox", true);
  state.SetChecked("CB_LinkToStyle", true);
  state.UpdateControls();
  ASSERT_FALSE(state.Enabled("ConnColorCheckBox"));
  ApplyAndStep();
  EXPECT_FALSE(ab->Flags & cfLinkStyle);
  EXPECT_EQ(0u, ab->LinkStyleId);
  EXPECT_EQ(0x00FF00u, ab->Style.Pen.Color);
  // The connection keeps the rest of the style's looks when it loses the link: only the colour
  // differs from "Red".
  EXPECT_EQ(4, ab->Style.Pen.Width);
}

TEST_F(GroupEditorTest, DoubleClickChangesOnlyBlocksWithASetupFunction) {
  // A has a setup function and B has none, which is the one difference between them that matters
  // here.
  a->ModelFlags |= bmSetup;
  Select({a, b}, {});
  state.SetChecked("DoubleClickCheckBox", true);
  state.SelectRadio("DllActionRadioButton");
  ApplyAndStep();
  EXPECT_TRUE(a->ModelFlags & bmAuto);
  // Both blocks were selected, so B was passed over by the editor and not by the selection.
  EXPECT_FALSE(b->ModelFlags & bmAuto);
}

TEST_F(GroupEditorTest, ModelNamesOutsideTheCalledSlotAreStoredWithoutAttaching) {
  // The 64-bit slot is the one this build calls.
  for (TBlock* k : {a, b}) {
    // Slot 1 is the 64-bit pair, as the expectation on Pair64 below confirms.
    k->Model.SetSlotNames(1, "lib64.so", "Step");
  }
  Select({a, b}, {});
  state.SetChecked("DllNameCheckBox32", true);
  state.SetChecked("FuncNameCheckBox32", true);
  // The blanks around the library's name have to be gone when it is stored.
  state.SetText("DllNameComboBox32", QStringLiteral(" lib32.so "));
  state.SetText("FuncNameComboBox32", QStringLiteral("Run"));
  QStringList errors;
  EXPECT_TRUE(editor.Apply(std::string(), errors));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ("lib32.so", a->Model->Pair32.File.GetUtf8());
  EXPECT_EQ("Run", b->Model->Pair32.Func.GetUtf8());
  // Writing the 32-bit names must leave the other pair alone, since both belong to the same model
  // record.
  EXPECT_EQ("lib64.so", a->Model->Pair64.File.GetUtf8());
  // Names are stored without trying to load anything, so a library that does not exist here causes
  // no error.
  EXPECT_EQ(nullptr, a->ModelFunc);

  // A library without a function drops the pair.
  state.SetText("FuncNameComboBox32", QString());
  EXPECT_TRUE(editor.Apply(std::string(), errors));
  // The box still holds a library name, but without a function it is of no use, so the file name
  // is cleared along with the function.
  EXPECT_TRUE(a->Model->Pair32.File.IsEmpty());
  EXPECT_TRUE(a->Model->Pair32.Func.IsEmpty());
}

TEST_F(GroupEditorTest, AMissingModelFunctionIsReported) {
  Select({a}, {});
  state.SetChecked("DllNameCheckBox64", true);
  state.SetChecked("FuncNameCheckBox64", true);
  // This slot is the one that gets loaded, and the path leads nowhere, so looking up the function
  // has to fail.
  state.SetText("DllNameComboBox64", QStringLiteral("/nonexistent/libnone.so"));
  state.SetText("FuncNameComboBox64", QStringLiteral("Step"));
  QStringList errors;
  // A failure is reported in two ways that must agree: the false result and one text in the list.
  EXPECT_FALSE(editor.Apply(QStringLiteral("Sub").toStdString(), errors));
  ASSERT_EQ(1, errors.size());
  // The text is built from the caller's prefix, the block's name and the message. Only its start
  // is compared, because what follows depends on the place where the function was looked for.
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sub: A: Нет функции \"Step\"")))
      << errors[0].toStdString();
}

// A list can hold objects of several subsystems, which a selection inside one subsystem cannot.
// The edit must reach all of them, and undo must bring each subsystem back.
TEST_F(GroupEditorTest, ListModeRecordsOneUndoPerSubsystem) {
  auto* other = new TMacroBlock(root.get(), "Other", false);
  auto* x = new TBlock(other, "X");
  x->EnsureId();
  TListHelper list;
  // The blocks of the two subsystems are mixed in the list on purpose: A, X, B. The editor cannot
  // rely on the objects of one subsystem standing together.
  list.AddBlock(a, true);
  list.AddBlock(x, true);
  list.AddBlock(b, true);
  list.AddConn(ab, true);
  editor.Prepare(sub, &list, 0);
  EXPECT_EQ(3, state.Counts.Blocks);
  state.SetChecked("NameCheckBox", true);
  state.SetPos("ShowBlockNameComboBox", 1);
  const std::string before = Text();
  // Text covers the subsystem "sub" only, so the state of X in "Other" is remembered separately
  // and compared on its own.
  const bool xBefore = x->Options & boNameHidden;
  QStringList errors;
  ASSERT_TRUE(editor.ApplyWithUndo(errors));
  EXPECT_TRUE(x->Options & boNameHidden);
  const std::string after = Text();
  ASSERT_NE(before, after);
  // One call has to restore both subsystems; a user sees the group edit as a single step.
  store.Undo();
  EXPECT_EQ(before, Text());
  EXPECT_EQ(xBefore, bool(x->Options & boNameHidden));
  store.Redo();
  EXPECT_EQ(after, Text());
  // Nothing was selected by the test, so the marks come from the edit: after redo the objects it
  // touched are selected and C is not.
  EXPECT_EQ(1, a->Selected);
  EXPECT_EQ(1, x->Selected);
  EXPECT_NE(1, c->Selected);
}

// Reads twice, with equal and then with different comments, and once with connections alone. A
// value in common is shown and its box checked; otherwise the dialog keeps its value and the box
// is cleared.
TEST_F(GroupEditorTest, ReadingTheSelection) {
  a->Remark.SetUtf8("same");
  b->Remark.SetUtf8("same");
  // boSizeable together with bmLockW is what position 3 of the scale box stands for, expected
  // below; the flags lie in two different fields of the block and are read as one choice.
  a->Options |= boNameHidden | boSizeable;
  b->Options |= boNameHidden | boSizeable;
  a->ModelFlags |= bmLockW;
  b->ModelFlags |= bmLockW;
  a->LayerId = b->LayerId = second;
  Select({a, b}, {});
  editor.ReadSelection(true);
  EXPECT_EQ(QStringLiteral("same"), state.Text("RemarkMemo"));
  EXPECT_TRUE(state.Checked("RemarkCheckBox"));
  EXPECT_EQ(1, state.Pos("ShowBlockNameComboBox"));
  EXPECT_EQ(3, state.Pos("ScaleComboBox"));
  EXPECT_EQ(1, state.Pos("LayerComboBox"));
  EXPECT_TRUE(state.Checked("LayerCheckBox"));
  EXPECT_FALSE(state.Checked("DllNameCheckBox32"));  // no names at all: nothing common

  // The blocks now disagree, so the box that the first reading checked has to be cleared again and
  // not just left alone.
  b->Remark.SetUtf8("other");
  state.SetText("RemarkMemo", QStringLiteral("kept"));
  editor.ReadSelection(true);
  EXPECT_EQ(QStringLiteral("kept"), state.Text("RemarkMemo"));
  EXPECT_FALSE(state.Checked("RemarkCheckBox"));

  // Only connections: layer and hidden state come from the first.
  ab->LayerId = bc->LayerId = second;
  // Without blocks the layer cannot be taken from one, so the connections supply it. Both are on
  // the second layer, which is position 1.
  Select({}, {ab, bc});
  editor.ReadSelection(true);
  EXPECT_TRUE(state.Checked("LayerCheckBox"));
  EXPECT_EQ(1, state.Pos("LayerComboBox"));
}

// With an empty selection there is nothing to have in common, and the boxes that stay usable are
// the ones switched on.
TEST_F(GroupEditorTest, NothingSelectedTurnsOnOnlyLayerAndVisibility) {
  Select({}, {});
  editor.ReadSelection(true);
  // Names are collected in the order of the controls, so the expected list has to name them in
  // that order as well.
  std::vector<std::string> checked;
  for (const TGroupEditControl& k : state.Controls())
    if (k.SetBox && k.Checked) checked.push_back(k.Name.toStdString());
  EXPECT_EQ((std::vector<std::string>{"LayerCheckBox", "HideOrShowCheckBox"}), checked);
}

TEST_F(GroupEditorTest, SubsystemWindowSettings) {
  auto* s1 = new TMacroBlock(sub, "S1", false);
  auto* s2 = new TMacroBlock(sub, "S2", false);
  s1->EnsureId();
  s2->EnsureId();
  // A period of 500 ms has to come up as item 4 of the refresh list.
  s1->RefreshDelay = s2->RefreshDelay = 500;
  Select({s1, s2}, {});
  editor.ReadSelection(true);
  EXPECT_EQ(4, state.Pos("AutoRefreshComboBox"));
  EXPECT_TRUE(state.Checked("AutoRefreshCheckBox"));
  EXPECT_TRUE(state.PageVisible("EditorTabSheet"));

  // The reading has checked whatever the two have in common; without clearing, all of that would
  // be applied along with the settings chosen here.
  state.UncheckSetBoxes();
  state.SetChecked("GridSizeCheckBox", true);
  state.SetPos("GridXUpDown", 20);
  state.SetPos("GridYUpDown", 30);
  state.SetChecked("AutoRefreshCheckBox", true);
  // Item 12 stands for 100 ms, the delay expected below.
  state.SetPos("AutoRefreshComboBox", 12);
  state.SetChecked("DllWinMouseCheckBox", true);
  // Position 2 asks for mouse clicks and mouse moves together, hence the two flags in the mask
  // below.
  state.SetPos("DllWinMouseComboBox", 2);
  ApplyAndStep();
  EXPECT_EQ(20, s1->GridX);
  EXPECT_EQ(30, s2->GridY);
  EXPECT_EQ(100, s1->RefreshDelay);
  EXPECT_EQ(uint32_t(efModelMouse | efModelMoves), s2->EditorFlags & (efModelMouse | efModelMoves));

  // With a simple block among them nothing of the window is common.
  Select({s1, a}, {});
  // A value that the reading would not produce here, so that an unchanged box can be told from one
  // that was written.
  state.SetPos("AutoRefreshComboBox", 3);
  editor.ReadSelection(true);
  EXPECT_EQ(3, state.Pos("AutoRefreshComboBox"));
  EXPECT_FALSE(state.Checked("AutoRefreshCheckBox"));
}

namespace {

// A picture of one rectangle.
TGraphContainer* GroupEditTestPicture(int32_t width, int32_t height) {
  // The rectangle enters the picture through its constructor, so no pointer to it is kept. The
  // caller gets the picture and has to hand it to an owner.
  auto* picture = new TGraphContainer();
  (new TGraphBox(picture))->Rect = TERect(0, 0, width, height);
  return picture;
}

}  // namespace

// Covers the changes where a block owns an object of its own: picture, text rectangle and binding
// names. Undo must rebuild these objects, which is why the real binary forms are installed in the
// fixture.
TEST_F(GroupEditorTest, LooksPicturesAndBindingsAreUndone) {
  struct Case {
    const char* name;
    // Takes the fixture and not just the state, because a case also gives the blocks their looks
    // from before the edit.
    void (*set)(GroupEditorTest&);
    bool (*check)(GroupEditorTest&);
  };
  const Case cases[] = {
      {"picture set keeps the block's angle and scale",
       [](GroupEditorTest& t) {
         t.a->SetPicture(GroupEditTestPicture(10, 10));
         // The angle and scale belong to how the block shows its picture. They must be carried
         // over to the new picture, while B, which had none, gets the new picture's own scale of
         // 1.
         t.a->Picture->RotAngle = 0.5;
         t.a->Picture->ScaleFactor = 2.0;
         t.state.Picture.reset(GroupEditTestPicture(30, 20));
         t.state.SetChecked("PictureCheckBox", true);
       },
       [](GroupEditorTest& t) {
         // Three different pointers: each block must own a copy, since sharing the dialog's
         // picture would free it more than once.
         return t.a->Picture && t.b->Picture && t.a->Picture->RotAngle == 0.5 &&
                t.a->Picture->ScaleFactor == 2.0 && t.b->Picture->ScaleFactor == 1.0 &&
                t.a->Picture != t.b->Picture && t.a->Picture != t.state.Picture.get();
       }},
      {"no picture to set removes the block's",
       [](GroupEditorTest& t) {
         // An empty dialog picture with its box checked is an order to remove, not a lack of a
         // value.
         t.a->SetPicture(GroupEditTestPicture(10, 10));
         t.state.SetChecked("PictureCheckBox", true);
       },
       [](GroupEditorTest& t) { return t.a->Picture == nullptr; }},
      {"angle in degrees and scale of the pictures",
       [](GroupEditorTest& t) {
         t.a->SetPicture(GroupEditTestPicture(10, 10));
         t.state.SetChecked("BlockAngleValCheckBox", true);
         // Position 1 means degrees and a picture stores radians, so 90 becomes pi / 2, about
         // 1.5708. The comparison allows 1e-9 for the conversion. B has no picture and must not be
         // given one.
         t.state.SetText("AngleEdit", QStringLiteral("90"));
         t.state.SetPos("AngleUnitComboBox", 1);
         t.state.SetChecked("BlockScaleValCheckBox", true);
         t.state.SetText("ScaleEdit", QStringLiteral("1.5"));
       },
       [](GroupEditorTest& t) {
         return std::abs(t.a->Picture->RotAngle - 3.14159265358979 / 2) < 1e-9 &&
                t.a->Picture->ScaleFactor == 1.5 && t.b->Picture == nullptr;
       }},
      {"a scale of 0 keeps the old one",
       [](GroupEditorTest& t) {
         t.a->SetPicture(GroupEditTestPicture(10, 10));
         // A scale of 0 would make the picture vanish, so it is ignored and 3.0 stays. The angle
         // is changed in the same case because ApplyAndStep demands that the edit change
         // something.
         t.a->Picture->ScaleFactor = 3.0;
         t.state.SetChecked("BlockScaleValCheckBox", true);
         t.state.SetText("ScaleEdit", QStringLiteral("0"));
         t.state.SetChecked("BlockAngleValCheckBox", true);
         t.state.SetText("AngleEdit", QStringLiteral("1"));
         t.state.SetPos("AngleUnitComboBox", 0);  // radians
       },
       [](GroupEditorTest& t) { return t.a->Picture->ScaleFactor == 3.0 && t.a->Picture->RotAngle == 1.0; }},
      {"x and y bindings without a picture",
       [](GroupEditorTest& t) {
         // The bindings belong to the block and can be set although it has no picture.
         t.state.SetChecked("BlockXCheckBox", true);
         t.state.SetText("X_ComboBox", QStringLiteral("px"));
         t.state.SetChecked("BlockYCheckBox", true);
         t.state.SetText("Y_ComboBox", QStringLiteral("py"));
       },
       [](GroupEditorTest& t) {
         std::string x, y, visibility, scale, angle;
         t.b->GetPictureBindings(&x, &y, &visibility, &scale, &angle);
         return x == "px" && y == "py";
       }},
      {"only the checked bindings of a picture",
       [](GroupEditorTest& t) {
         t.a->SetPicture(GroupEditTestPicture(10, 10));
         // The five flags say which of the five names are written, so this gives A its x and y
         // bindings and leaves the other three alone.
         t.a->SetPictureBindings("ox", "oy", "", "", "", true, true, false, false, false);
         t.state.SetChecked("BlockAngleCheckBox", true);
         t.state.SetText("AngleVarComboBox", QStringLiteral("turn"));
         // Text in a box whose check is off must not be used; if it were, x would no longer be
         // "ox".
         t.state.SetText("X_ComboBox", QStringLiteral("ignored"));
       },
       [](GroupEditorTest& t) {
         std::string x, y, visibility, scale, angle;
         t.a->GetPictureBindings(&x, &y, &visibility, &scale, &angle);
         return x == "ox" && y == "oy" && angle == "turn";
       }},
      {"text rectangle replaces the picture",
       [](GroupEditorTest& t) {
         t.a->SetPicture(GroupEditTestPicture(10, 10));
         auto* params = new TBlockSimpleDispParams();
         params->Width = 44;
         TSharedTextRectParams shown;
         shown.Text = QStringLiteral("note");
         params->TextRect.Assign(shown);
         // The state takes ownership here, so params must not be freed by the test.
         t.state.SimpleDisp.reset(params);
         t.state.SetChecked("SimpleDispCheckBox", true);
         // Called as a click would call it: checking the box alone would leave the kind of look
         // unchanged.
         t.state.SimpleDispBoxClicked();
       },
       [](GroupEditorTest& t) {
         return !t.a->Picture && t.a->SimpleDisp && t.a->SimpleDisp->Width == 44 && t.b->SimpleDisp &&
                t.a->SimpleDisp != t.b->SimpleDisp;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // These cases do not undo at the end; instead the dialog and both blocks are brought back to
    // plain looks here, before the next case prepares its own.
    state.UncheckSetBoxes();
    state.Picture.reset();
    state.SimpleDisp.reset();
    for (TBlock* block : {a, b}) {
      block->SetPicture(nullptr);
      block->SetSimpleDispParams(nullptr);
      // All five flags are true, so every binding name is overwritten with an empty one.
      block->SetPictureBindings("", "", "", "", "", true, true, true, true, true);
    }
    Select({a, b}, {});
    // Comes after Select, so that Prepare cannot overwrite what the case puts into the dialog, and
    // before ApplyAndStep, whose first text must already include the blocks' arranged looks.
    k.set(*this);
    ApplyAndStep();
    EXPECT_TRUE(k.check(*this));
  }
}

// Changes a port's integer variable to a double and then to a matrix, and last tries a type that
// names nothing. A simple block is selected too, which the port type must not concern.
TEST_F(GroupEditorTest, PortVariableType) {
  auto* input = new TInputBlock(sub, "In");
  input->EnsureId();
  // Given the port's own name, as the variable is searched for by that name in the subsystem
  // below.
  TVar* first = NewVarOfType('I', std::string(), nullptr, false);
  first->Name.SetUtf8("In");
  input->SetPortVar(first);
  struct Case {
    const char* type;
    bool ok;
    char letter;  // of the port variable afterwards
  };
  // A type that names nothing leaves the matrix of the case before.
  const Case cases[] = {{"D", true, 'D'}, {"MI", true, 'M'}, {"?", false, 'M'}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    Select({input, a}, {});
    state.SetChecked("IOVarTypeCheckBox", true);
    state.PortTypeText = QString::fromLatin1(k.type);
    // A second change is asked for in each case, so the refused type has something besides the
    // port that it must hold back.
    state.SetChecked("NameCheckBox", true);
    state.SetPos("ShowBlockNameComboBox", 1);
    const std::string before = Text();
    QStringList errors;
    if (k.ok) {
      ApplyAndStep();
    } else {
      // A type that names no variable stops the edit before any change.
      EXPECT_FALSE(editor.Apply("Sub", errors));
      // The message names the subsystem but no block: the type is tested once, ahead of the
      // blocks.
      EXPECT_EQ(QStringList{QStringLiteral("Sub: неверно задан тип переменной")}, errors);
      EXPECT_EQ(before, Text());
    }
    // Found by name each time, since first points at the variable from before the edits.
    TVar* port = sub->FindVarByName("In");
    ASSERT_NE(nullptr, port);
    EXPECT_EQ(k.letter, port->TypeLetter());
    state.UncheckSetBoxes();
  }
}

// The dialog's structure is a template: a model block receives a copy of it together with the
// auto-connections that refer to its fields, and a block without variables is passed over.
TEST_F(GroupEditorTest, NewVariableStructureWithItsAutoConnections) {
  TBlock* m = AddModelBlock("M", 300);
  m->AddVar(NewVarOfType('D', std::string(), nullptr, false));
  Select({m, a}, {});
  // ASSERT, because the new field is reached by index 2 below, which is right only if two fields
  // were there before.
  ASSERT_EQ(2, state.NewStruct->FieldCount());  // Start and Ready to begin with
  state.NewStruct->AppendField(NewVarOfType('I', std::string(), nullptr, false));
  state.NewStruct->GetField(2)->Name.SetUtf8("count");
  state.NewAutoConns = std::make_unique<TNotifyHolder>();
  // Ties the field "count" just added to "Start", so the auto-connections make sense only with the
  // new structure and have to be set along with it.
  state.NewAutoConns->Add("count", "Start");
  state.SetChecked("VarStructCheckBox", true);
  ApplyAndStep();
  ASSERT_NE(nullptr, m->VarStruct);
  EXPECT_EQ(state.NewStruct->TypeText(), m->VarStruct->TypeText());
  // Equal in its text but another object: the dialog and the block each free their own.
  EXPECT_NE(state.NewStruct.get(), m->VarStruct);
  ASSERT_NE(nullptr, m->AutoConns);
  EXPECT_TRUE(m->AutoConns->Contains("count", "Start"));
  EXPECT_EQ(nullptr, a->VarStruct);  // a plain block has no variables to set
}

// An assignment sets the variable's present value and also its default, so the value is not lost
// when the variables return to their defaults.
TEST_F(GroupEditorTest, AssignedValuesBecomeDefaultsToo) {
  TBlock* m = AddModelBlock("M", 300);
  TVar* gain = NewVarOfType('D', std::string(), nullptr, false);
  gain->Name.SetUtf8("k");
  m->AddVar(gain);
  Select({m}, {});
  state.AddAssignment(QStringLiteral("k"), QStringLiteral("2.5"));
  // No block here has this variable. ApplyAndStep expects an empty error list, so an assignment
  // that finds nothing is silently passed over.
  state.AddAssignment(QStringLiteral("missing"), QStringLiteral("1"));
  state.SetChecked("VarSetCheckBox", true);
  ApplyAndStep();
  EXPECT_EQ("2.5", m->GetVarValueTextByPath("k"));
  EXPECT_EQ("2.5", m->FindVarByName("k")->DefaultText());
}

TEST_F(GroupEditorTest, ClassesByTheChosenWay) {
  // Must exist before Select: Prepare reads the class names at that moment, and they are there
  // only while classes are switched on.
  TGroupEditTestClasses classes;
  struct Case {
    const char* name;
    int32_t way;
    std::vector<int32_t> before;
    std::vector<int32_t> after;
  };
  // The checked class is Valves, index 1, and the way decides: replacing turns {0} into {1},
  // adding gives {0, 1}, and removing it from {0, 1} leaves {0}.
  const Case cases[] = {
      {"replaced by the list", 0, {0}, {1}},
      {"added to the classes", 1, {0}, {0, 1}},
      {"removed from the classes", 2, {0, 1}, {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (TBlock* block : {a, b}) {
      // The lists are set anew for each case, as the case before has left its result in them.
      block->Classes.Clear();
      for (int32_t i : k.before) block->Classes.Add(i);
    }
    ab->Classes.Clear();
    for (int32_t i : k.before) ab->Classes.Add(i);
    Select({a}, {ab});
    ASSERT_TRUE(state.ClassesInUse);
    ASSERT_EQ((QStringList{QStringLiteral("Pumps"), QStringLiteral("Valves")}), state.ClassNames);
    state.CheckedClasses = {QStringLiteral("Valves")};
    state.SetChecked("ClassesSetCheck", true);
    state.SetPos("ClassesSetCombo", k.way);
    ApplyAndStep();
    for (TObjectClassList* list : {&a->Classes, &ab->Classes}) {
      std::vector<int32_t> got;
      for (int32_t i = 0; i < list->Count(); ++i) got.push_back(list->At(i));
      // The order within a class list is of no interest here, so it is sorted before the
      // comparison.
      std::sort(got.begin(), got.end());
      EXPECT_EQ(k.after, got);
    }
    EXPECT_EQ(k.before.size(), static_cast<size_t>(b->Classes.Count()));  // not selected
    state.UncheckSetBoxes();
  }
}

// Parameters and text are two parts of a connection that it owns through pointers; both are
// created by the first edit. The second edit meets existing parameters and has to merge.
TEST_F(GroupEditorTest, ConnectionParametersAndText) {
  Select({}, {ab});
  TConnectionExternalParam* param = nullptr;
  state.ConnParams.AddFromText("Pressure", 'D', &param, true, 0, "1.5");
  state.SetChecked("ConnExtParamsSetCheckBox", true);
  state.SetChecked("ConnTextCheckBox", true);
  state.ConnTextRecord = {QStringLiteral("2"), QStringLiteral("first"), QStringLiteral("second"),
                          QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")};
  ApplyAndStep();
  ASSERT_NE(nullptr, ab->ExtParams);
  ASSERT_EQ(1u, ab->ExtParams->Items.size());
  EXPECT_EQ("Pressure", ab->ExtParams->Items[0].Name);
  EXPECT_EQ(1.5, ab->ExtParams->Items[0].DoubleValue);
  ASSERT_NE(nullptr, ab->Label);
  EXPECT_TRUE(ab->Flags & cfLabelShown);
  // The other connection was not selected and must not have received a parameter list, not even an
  // empty one.
  EXPECT_EQ(nullptr, bc->ExtParams);

  // The parameter of the same name is replaced, the others stay.
  state.ConnParams.Clear();
  state.ConnParams.AddFromText("Pressure", 'I', &param, true, 0, "7");
  // Switched off so that the second edit is about the parameters alone.
  state.SetChecked("ConnTextCheckBox", false);
  // Placed directly on the connection and not in the dialog, so it stands for a parameter that the
  // edit must not remove.
  ab->ExtParams->AddFromText("Other", 'I', &param, true, 0, "3");
  ApplyAndStep();
  ASSERT_EQ(2u, ab->ExtParams->Items.size());
  // The name decides what is replaced, not the type: the double 1.5 gives way to the integer 7 in
  // the same place, and with "Other" the list has 2 entries.
  EXPECT_EQ(7, ab->ExtParams->FindById(ab->ExtParams->Items[0].Id)->IntValue);
}

TEST_F(GroupEditorTest, FontsWallpaperAndNameGapOfSubsystems) {
  auto* s1 = new TMacroBlock(sub, "S1", false);
  s1->EnsureId();
  // A block inside the subsystem is needed to see the effect of the name settings, since these
  // place the labels of the blocks within.
  auto* inner = new TBlock(s1, "Inner");
  inner->EnsureId();
  Select({s1}, {});
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  state.SetWallpaperImage(image);
  state.SetChecked("WallPaperCheckBox", true);
  state.SetChecked("TileCheckBox", true);
  state.VarFont = QFont(QStringLiteral("Courier"), 11);
  state.SetChecked("VarFontCheckBox", true);
  state.BlockFont = QFont(QStringLiteral("Times"), 14, QFont::Bold);
  state.SetChecked("BlockFontCheckBox", true);
  state.SetChecked("BlockGapCheckBox", true);
  state.SetPos("BlockGapUpDown", 20);
  // Remembered because the new position depends on font measures, which may differ between
  // machines; the test asks only that it has changed.
  const int16_t nameDyBefore = inner->NameDy;
  ApplyAndStep();
  ASSERT_NE(nullptr, s1->Wallpaper.Image());
  EXPECT_EQ(QSize(4, 3), s1->Wallpaper.Image()->size());
  // The tile box belongs to the wallpaper and is stored as a flag of the subsystem's window.
  EXPECT_TRUE(s1->EditorFlags & efWallpaperTile);
  EXPECT_EQ(QStringLiteral("Courier"), s1->VarNameFont.family());
  EXPECT_EQ(QStringLiteral("Times"), s1->BlockNameFont.family());
  EXPECT_TRUE(s1->BlockNameFont.bold());
  EXPECT_EQ(20, s1->BlockNameSpacing);
  EXPECT_NE(nameDyBefore, inner->NameDy);  // the name labels were placed anew

  // A dialog without a wallpaper clears it.
  state.Wallpaper.clear();
  // The other boxes are still checked, but their values are already in the subsystem, so the
  // wallpaper is what makes this edit a change.
  ApplyAndStep();
  EXPECT_TRUE(s1->Wallpaper.IsEmpty());
}

// A block's size is set through its model function. Without one nothing is changed, and that is
// not an error.
TEST_F(GroupEditorTest, SizeThroughTheModel) {
  struct Case {
    const char* name;
    const char* width;
    const char* height;
    bool model;
    int32_t w, h;
  };
  // A side given as 0 means that it stays: the width remains 30 while the height becomes 40.
  const Case cases[] = {
      {"width 0: only the height", "0", "40", true, 30, 40},
      {"both", "50", "60", true, 50, 60},
      {"no model: the size stays", "50", "60", false, 30, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A real function of the test scheme is put in directly, so no library has to be loaded.
    a->ModelFunc = k.model ? reinterpret_cast<void*>(&UndoTestModel) : nullptr;
    a->BlockData.Width = 30;
    a->BlockData.Height = 20;
    const int32_t x = a->X, y = a->Y;
    Select({a}, {});
    state.SetChecked("DllSizeCheckBox", true);
    state.SetChecked("DllWidthCheckBox", true);
    state.SetChecked("DllHeightCheckBox", true);
    state.SetText("DllWidthEdit", QString::fromLatin1(k.width));
    state.SetText("DllHeightEdit", QString::fromLatin1(k.height));
    QStringList errors;
    // Not ApplyAndStep, because the case without a model changes nothing and would fail its demand
    // for a change.
    EXPECT_TRUE(editor.ApplyWithUndo(errors));
    EXPECT_EQ(k.w, a->BlockData.Width);
    EXPECT_EQ(k.h, a->BlockData.Height);
    EXPECT_EQ(x, a->X);  // the top left corner stays
    EXPECT_EQ(y, a->Y);
    // Without a model there was no change to step back over, so undo is tried only for the other
    // cases.
    if (k.model) {
      store.Undo();
      EXPECT_EQ(30, a->BlockData.Width);
      EXPECT_EQ(20, a->BlockData.Height);
      store.Redo();
      EXPECT_EQ(k.h, a->BlockData.Height);
    }
    state.UncheckSetBoxes();
  }
  // The pointer was put in by hand and is taken out by hand, before the fixture destroys the
  // block.
  a->ModelFunc = nullptr;
}

// The compilation module named by the dialog is not available, so the edit reports it and leaves
// the block's model names as they are.
TEST_F(GroupEditorTest, AutoCompilationThatCannotBeUsedIsReported) {
  Select({a}, {});
  state.SetChecked("ACOnCheckBox", true);
  state.SetChecked("ACModelCheckBox", true);
  state.SetText("ACModelEdit", QStringLiteral("model.c"));
  // Names chosen together with it are not set: the compilation decides.
  state.SetChecked("DllNameCheckBox64", true);
  state.SetText("DllNameComboBox64", QStringLiteral("lib.so"));
  QStringList errors;
  EXPECT_FALSE(editor.Apply("Sub", errors));
  ASSERT_EQ(1, errors.size());
  // The message is compared from both ends and its middle, the name of the module, is left open.
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sub: A: Невозможно использовать модуль компиляции ")))
      << errors[0].toStdString();
  EXPECT_TRUE(errors[0].endsWith(QStringLiteral(" или модель model.c"))) << errors[0].toStdString();
  // The library name in the box was not used as a substitute after the compilation failed.
  EXPECT_TRUE(a->Model->Pair64.File.IsEmpty());
}

// The choice in the scale box combines a flag of Options with one of ModelFlags. Two blocks that
// agree in one of them still differ in the choice as a whole.
TEST_F(GroupEditorTest, ScalingThatDiffersIsNotCommon) {
  a->Options |= boSizeable;
  a->ModelFlags |= bmLockW;
  b->ModelFlags |= bmLockW;
  Select({a, b}, {});
  state.SetPos("ScaleComboBox", 1);
  editor.ReadSelection(true);
  EXPECT_FALSE(state.Checked("ScaleCheckBox"));
  EXPECT_EQ(1, state.Pos("ScaleComboBox"));  // kept, though both lock the width
  // Makes the second flag equal as well, and the same reading now finds a common choice, position
  // 3.
  b->Options |= boSizeable;
  editor.ReadSelection(true);
  EXPECT_TRUE(state.Checked("ScaleCheckBox"));
  EXPECT_EQ(3, state.Pos("ScaleComboBox"));
}

// The class box joins the list because classes are switched on here; with them off the same empty
// selection checks two boxes.
TEST_F(GroupEditorTest, NothingSelectedWithClassesTurnsOnTheClassesToo) {
  TGroupEditTestClasses classes;
  Select({}, {});
  editor.ReadSelection(true);
  std::vector<std::string> checked;
  for (const TGroupEditControl& k : state.Controls())
    if (k.SetBox && k.Checked) checked.push_back(k.Name.toStdString());
  EXPECT_EQ((std::vector<std::string>{"LayerCheckBox", "HideOrShowCheckBox", "ClassesSetCheck"}), checked);
}

namespace {

// One module of automatic compilation whose models are their names; the
// blocks are given theirs, attaching makes none.
class TGroupEditReadAutoComp : public TFakeAutoCompHooks {
 public:
  TGroupEditReadAutoComp() { NoModels = true; }
  // The block uses the model of that name, built by the module.
  void Attach(TBlock* block, std::string* model) {
    block->AutoComp = new TBlockAutoCompParams();
    block->AutoComp->Module = Module();
    // The address of a string serves as the model. Two blocks have the same model if they hold the
    // same address, so it must be one of the two members below and not a temporary.
    block->AutoComp->Model = reinterpret_cast<TAutoCompModel*>(model);
    TDllFunction module;
    module.Pair32.File.SetUtf8("cc.so");
    module.Pair32.Func.SetUtf8("Compile");
    // The block keeps the names of its module in addition to the pointer, and both are part of
    // what is compared between blocks.
    block->AutoCompModule = module;
  }

  // Members, so that their addresses stay valid for as long as the hooks exist.
  std::string First = "first.c";
  std::string Second = "second.c";
};

// A text rectangle showing the text.
TBlockSimpleDispParams* GroupEditReadTextRect(const char* text) {
  // Returned as a plain pointer because the block it is given to takes it over.
  auto* params = new TBlockSimpleDispParams();
  TSharedTextRectParams shown;
  shown.Text = QString::fromUtf8(text);
  params->TextRect.Assign(shown);
  return params;
}

// The connection's label as the text frame writes it.
void GroupEditReadLabel(TPlainConnection* conn, const char* text) {
  // Goes through the frame's own reader and writer, so the label has exactly the form that the
  // dialog later reads back for comparison.
  TConnUserTextFrameState frame;
  frame.LoadFromText(std::string("1\r\n") + text + "\r\n1\r\n0\r\n1\r\n");
  frame.StoreToConnection(*conn);
}

// Looks at marked set boxes only. DllSetupNameCheckBox lacks that mark and cannot appear here,
// which is why a case checks it separately. Sorting makes the result independent of the order of
// the controls.
std::vector<std::string> GroupEditCheckedSetBoxes(const TGroupEditState& state) {
  std::vector<std::string> names;
  for (const TGroupEditControl& k : state.Controls())
    if (k.SetBox && k.Checked) names.push_back(k.Name.toStdString());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// "Включить все" over small selections: the set boxes end checked exactly
// for what the objects have in common (and the dialog offers), the common
// values reach the dialog, and the others keep what the dialog showed.
TEST_F(GroupEditorTest, SelectAllChecksExactlyWhatTheSelectionHasInCommon) {
  TGroupEditTestClasses classes;
  // Lives outside the loop, as blocks of several cases point to its two model strings.
  TGroupEditReadAutoComp autoComp;
  // What every block has in common when nothing sets them apart.
  const std::vector<std::string> kBlockBoxes = {
      "DllHintCheckBox", "DllKbdCheckBox",  "DllMouseCheckBox", "DllSetupCheckBox",
      "DoubleClickCheckBox", "DrawTypeCheckBox", "MoveCheckBox", "NameCheckBox",
      "PicPointCheckBox", "ScaleCheckBox", "BlockXCheckBox", "BlockYCheckBox"};
  const std::vector<std::string> kConnBoxes = {
      "ConnALengthCheckBox", "ConnAWidthCheckBox", "ConnColorCheckBox", "ConnDotCheckBox",
      "ConnFixCheckBox",     "ConnStateCheckBox",  "ConnTypeCheckBox",  "ConnWidthCheckBox"};
  // Takes the list by value, so the two constant lists above stay unchanged from case to case.
  auto plus = [](std::vector<std::string> list, std::initializer_list<const char*> more) {
    for (const char* name : more) list.push_back(name);
    return list;
  };
  struct Case {
    const char* name;
    std::function<void(GroupEditorTest&, TGroupEditReadAutoComp&)> arrange;
    // An empty list does not mean that nothing is checked: the comparison is then left out, and
    // the case relies on its own check.
    std::vector<std::string> on;  // exactly the checked set boxes
    std::function<void(GroupEditorTest&)> check;
  };
  const Case cases[] = {
      {"one block: its texts, picture, bindings and classes",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         // Class 1 is Valves. With a single block everything it has is common, so this case goes
         // through the most values at once.
         t.a->Remark.SetUtf8("note");
         t.a->SetupText = "Tune";
         t.a->SetPicture(GroupEditTestPicture(30, 20));
         t.a->Picture->RotAngle = 0.25;
         t.a->PlaceNameLabel();  // where a picture puts the name
         t.a->Classes.Add(1);
         t.Select({t.a}, {});
       },
       plus(kBlockBoxes, {"LayerCheckBox", "HideOrShowCheckBox", "ClassesSetCheck", "RemarkCheckBox",
                          "PictureCheckBox", "VarStructCheckBox"}),
       [](GroupEditorTest& t) {
         EXPECT_EQ(QStringLiteral("note"), t.state.Text("RemarkMemo"));
         EXPECT_TRUE(t.state.Checked("DllSetupNameCheckBox"));
         EXPECT_EQ(QStringLiteral("Tune"), t.state.Text("DllSetupNameEdit"));
         ASSERT_NE(nullptr, t.state.Picture);
         // The dialog must show a copy. Holding the block's own picture would leave two owners,
         // and changes in the dialog would reach the scheme.
         EXPECT_NE(t.a->Picture, t.state.Picture.get());
         EXPECT_TRUE(t.state.Picture->SameAs(t.a->Picture));
         EXPECT_EQ(QStringLiteral("0.250000"), t.state.Text("AngleEdit"));
         EXPECT_EQ(QStringList{QStringLiteral("Valves")}, t.state.CheckedClasses);
         EXPECT_EQ(0, t.state.Pos("ClassesSetCombo"));
         // What the dialog now shows is what the block has: applying it
         // changes nothing.
         const std::string before = t.Text();
         // The round trip shows that reading and applying agree on the meaning of each value, for
         // example the angle in "0.250000" and the replacing way of the classes.
         QStringList errors;
         EXPECT_TRUE(t.editor.Apply(std::string(), errors));
         EXPECT_EQ(before, t.Text());
       }},
      {"two blocks whose comments differ keep the dialog's comment",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         t.a->Remark.SetUtf8("one");
         t.b->Remark.SetUtf8("two");
         t.Select({t.a, t.b}, {});
         // Written after Select, so it is the dialog's content at the moment of reading.
         t.state.SetText("RemarkMemo", QStringLiteral("kept"));
       },
       plus(kBlockBoxes, {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox"}),
       [](GroupEditorTest& t) { EXPECT_EQ(QStringLiteral("kept"), t.state.Text("RemarkMemo")); }},
      {"a picture the dialog does not offer stays off",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         t.a->SetPicture(GroupEditTestPicture(30, 20));
         t.Select({t.a}, {});
         // Select has prepared without a mask; this repeats it with the picture controls
         // restricted. The binding boxes for x and y are missing from the expected list for the
         // same reason, but the picture itself is still read.
         t.editor.Prepare(t.sub, nullptr, gmPicture);
       },
       plus({"DllHintCheckBox", "DllKbdCheckBox", "DllMouseCheckBox", "DllSetupCheckBox",
             "DoubleClickCheckBox", "DrawTypeCheckBox", "MoveCheckBox", "NameCheckBox",
             "PicPointCheckBox", "ScaleCheckBox"},
            {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox"}),
       [](GroupEditorTest& t) { EXPECT_NE(nullptr, t.state.Picture); }},
      {"pictures that differ keep the dialog's",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         t.a->SetPicture(GroupEditTestPicture(30, 20));
         // One unit of height apart, so comparing no more than the kind or the width of the
         // pictures would wrongly find them equal.
         t.b->SetPicture(GroupEditTestPicture(30, 21));
         t.Select({t.a, t.b}, {});
         // A third picture, different from both, to show that the dialog's own one is kept.
         t.state.Picture.reset(GroupEditTestPicture(5, 5));
       },
       plus(kBlockBoxes, {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox"}),
       [](GroupEditorTest& t) {
         ASSERT_NE(nullptr, t.state.Picture);
         EXPECT_FALSE(t.state.Picture->SameAs(t.a->Picture));
       }},
      {"bindings: the common one only",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         // The x names differ and the y names agree. Each binding is judged on its own, so the box
         // for y is checked and the one for x is not.
         t.a->SetPictureBindings("x1", "y", "", "", "", true, true, false, false, false);
         t.b->SetPictureBindings("x2", "y", "", "", "", true, true, false, false, false);
         t.Select({t.a, t.b}, {});
         t.state.SetText("X_ComboBox", QStringLiteral("mine"));
       },
       plus({"DllHintCheckBox", "DllKbdCheckBox", "DllMouseCheckBox", "DllSetupCheckBox",
             "DoubleClickCheckBox", "DrawTypeCheckBox", "MoveCheckBox", "NameCheckBox",
             "PicPointCheckBox", "ScaleCheckBox", "BlockYCheckBox"},
            {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox"}),
       [](GroupEditorTest& t) {
         EXPECT_EQ(QStringLiteral("mine"), t.state.Text("X_ComboBox"));
         EXPECT_EQ(QStringLiteral("y"), t.state.Text("Y_ComboBox"));
       }},
      {"equal text rectangles are shown, their box untouched",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         t.a->SetSimpleDispParams(GroupEditReadTextRect("same"));
         t.b->SetSimpleDispParams(GroupEditReadTextRect("same"));
         t.Select({t.a, t.b}, {});
       },
       // The rectangle look makes the size box a choice of the dialog.
       plus(kBlockBoxes, {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox"}),
       [](GroupEditorTest& t) {
         ASSERT_NE(nullptr, t.state.SimpleDisp);
         EXPECT_TRUE(t.state.SimpleDisp->SameAs(t.a->SimpleDisp));
         // The kind of look follows the blocks, while the box that would set the rectangle stays
         // off.
         EXPECT_TRUE(t.state.Checked("SimpleDispRadioButton"));
         EXPECT_FALSE(t.state.Checked("SimpleDispCheckBox"));
       }},
      {"subsystems and model blocks share no window settings",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         // One object has a window and no variables to compare, the other has variables and no
         // window, so neither group of settings can be common.
         auto* s1 = new TMacroBlock(t.sub, "S1", false);
         s1->EnsureId();
         TBlock* m = t.AddModelBlock("M", 300);
         t.Select({s1, m}, {});
         t.state.SetPos("AutoRefreshComboBox", 3);
       },
       {},
       [](GroupEditorTest& t) {
         EXPECT_EQ(3, t.state.Pos("AutoRefreshComboBox"));
         for (const char* box : {"DllWinMouseCheckBox", "DllWinKbdCheckBox", "AutoRefreshCheckBox",
                                 "RefreshModeCheckBox", "VarStructCheckBox", "ModelStartCheckBox"})
           EXPECT_FALSE(t.state.Checked(box)) << box;
       }},
      {"port blocks of one type",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         // Each port gets a variable of its own with the same type; it is the type that must be
         // equal, not the variable.
         TInputBlock* ports[2] = {new TInputBlock(t.sub, "P1"), new TInputBlock(t.sub, "P2")};
         for (TInputBlock* port : ports) {
           port->EnsureId();
           TVar* var = NewVarOfType('D', std::string(), nullptr, false);
           var->Name.SetUtf8(port->NameUtf8());
           port->SetPortVar(var);
         }
         t.Select({ports[0], ports[1]}, {});
       },
       {},
       [](GroupEditorTest& t) {
         EXPECT_TRUE(t.state.Checked("IOVarTypeCheckBox"));
         EXPECT_EQ(QStringLiteral("D"), t.state.PortTypeText);
       }},
      {"a port block among others has no common port type",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         auto* port = new TInputBlock(t.sub, "P3");
         port->EnsureId();
         t.Select({port, t.a}, {});
       },
       {},
       [](GroupEditorTest& t) {
         EXPECT_FALSE(t.state.Checked("IOVarTypeCheckBox"));
         // The text is still the one a new dialog starts with, as the reading has not written to
         // it.
         EXPECT_EQ(QStringLiteral("I"), t.state.PortTypeText);
       }},
      {"model blocks with one structure and auto-connections",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         // Selects by hand because the blocks are made in a loop and Select takes a fixed list;
         // Prepare must then follow here as well.
         t.sub->DeselectAll();
         for (const char* name : {"M1", "M2"}) {
           TBlock* m = t.AddModelBlock(name, 300);
           m->AutoConns = new TNotifyHolder();
           m->AutoConns->Add("Ready", "Start");
           m->SetSelected(1);
         }
         t.editor.Prepare(t.sub, nullptr, 0);
       },
       {},
       [](GroupEditorTest& t) {
         EXPECT_TRUE(t.state.Checked("VarStructCheckBox"));
         TBlock* m = t.sub->FindBlockByName("M1");
         ASSERT_NE(nullptr, t.state.NewStruct);
         EXPECT_NE(m->VarStruct, t.state.NewStruct.get());
         // Equal as text but, by the line above, not the same object: the dialog may change its
         // structure without touching the blocks.
         EXPECT_EQ(m->VarStruct->TypeText(), t.state.NewStruct->TypeText());
         ASSERT_NE(nullptr, t.state.NewAutoConns);
         EXPECT_TRUE(t.state.NewAutoConns->Contains("Ready", "Start"));
       }},
      {"model blocks whose auto-connections differ",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         TBlock* m1 = t.AddModelBlock("M3", 300);
         TBlock* m2 = t.AddModelBlock("M4", 400);
         // Only the first of the two gets auto-connections. Their structures are equal, but the
         // box covers both parts, so it stays off.
         m1->AutoConns = new TNotifyHolder();
         m1->AutoConns->Add("Ready", "Start");
         t.Select({m1, m2}, {});
       },
       {},
       [](GroupEditorTest& t) {
         EXPECT_FALSE(t.state.Checked("VarStructCheckBox"));
         EXPECT_EQ(nullptr, t.state.NewAutoConns);
       }},
      {"classes no object shares",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         t.a->Classes.Add(0);
         // The block has class 0 and the connection class 1. Blocks and connections are compared
         // together, so nothing is left in common and the dialog's choice remains.
         t.ab->Classes.Add(1);
         t.Select({t.a}, {t.ab});
         t.state.CheckedClasses = {QStringLiteral("Pumps")};
       },
       {},
       [](GroupEditorTest& t) {
         EXPECT_FALSE(t.state.Checked("ClassesSetCheck"));
         EXPECT_EQ(QStringList{QStringLiteral("Pumps")}, t.state.CheckedClasses);
       }},
      {"only connections: layer from the first, one text",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         t.ab->LayerId = t.bc->LayerId = t.second;
         GroupEditReadLabel(t.ab, "flow");
         GroupEditReadLabel(t.bc, "flow");
         t.Select({}, {t.ab, t.bc});
       },
       plus(kConnBoxes, {"LayerCheckBox", "HideOrShowCheckBox"}),
       [](GroupEditorTest& t) {
         EXPECT_EQ(1, t.state.Pos("LayerComboBox"));
         // A common text is shown in the dialog, but its box is not switched on by the reading.
         EXPECT_FALSE(t.state.Checked("ConnTextCheckBox"));
         EXPECT_TRUE(t.state.ConnTextRecord.contains(QStringLiteral("flow")))
             << t.state.ConnTextRecord.join(QLatin1Char('|')).toStdString();
       }},
      {"connection texts that differ leave the dialog's text",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         GroupEditReadLabel(t.ab, "flow");
         GroupEditReadLabel(t.bc, "return");
         t.Select({}, {t.ab, t.bc});
         // Set after Select and of a form that no connection has, so it can only be there
         // afterwards if the reading left it alone.
         t.state.ConnTextRecord = {QStringLiteral("mine")};
       },
       plus(kConnBoxes, {"LayerCheckBox", "HideOrShowCheckBox"}),
       [](GroupEditorTest& t) { EXPECT_EQ(QStringList{QStringLiteral("mine")}, t.state.ConnTextRecord); }},
      {"equal appearances without a matching line style",
       [](GroupEditorTest& t, TGroupEditReadAutoComp&) {
         TConnectionStyle red;
         red.Pen.Color = 0xFF;
         SchemeLineStyles().AddStyle("Red", &red);
         // Equal to each other but unlike the only style in the list. The width is common and
         // shown, while the style box neither moves nor gets its check.
         t.ab->Style.Pen.Width = t.bc->Style.Pen.Width = 3;
         t.Select({}, {t.ab, t.bc});
         t.state.SetPos("ConnStyleComboBox", 0);
       },
       plus(kConnBoxes, {"LayerCheckBox", "HideOrShowCheckBox"}),
       [](GroupEditorTest& t) {
         EXPECT_EQ(3, t.state.Pos("ConnWidthUpDown"));
         EXPECT_FALSE(t.state.Checked("ConnStyleCheckBox"));
         EXPECT_EQ(0, t.state.Pos("ConnStyleComboBox"));
       }},
      {"automatic compilation with one model",
       [](GroupEditorTest& t, TGroupEditReadAutoComp& ac) {
         ac.Attach(t.a, &ac.First);
         ac.Attach(t.b, &ac.First);
         t.Select({t.a, t.b}, {});
         // Set beforehand although the blocks do use compilation. It is missing from the expected
         // list, so the reading has to clear it when it checks ACOnCheckBox.
         t.state.SetChecked("ACOffCheckBox", true);
       },
       plus(kBlockBoxes, {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox", "ACOnCheckBox",
                          "ACModuleCheckBox", "ACModelCheckBox"}),
       [](GroupEditorTest& t) { EXPECT_EQ(QStringLiteral("first.c"), t.state.Text("ACModelEdit")); }},
      {"automatic compilation with two models",
       [](GroupEditorTest& t, TGroupEditReadAutoComp& ac) {
         ac.Attach(t.a, &ac.First);
         // The same module but another model: the box for the module is checked and the one for
         // the model is not, so the two are compared separately.
         ac.Attach(t.b, &ac.Second);
         t.Select({t.a, t.b}, {});
         t.state.SetText("ACModelEdit", QStringLiteral("mine.c"));
       },
       plus(kBlockBoxes, {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox", "ACOnCheckBox",
                          "ACModuleCheckBox"}),
       [](GroupEditorTest& t) { EXPECT_EQ(QStringLiteral("mine.c"), t.state.Text("ACModelEdit")); }},
      {"a block without automatic compilation",
       [](GroupEditorTest& t, TGroupEditReadAutoComp& ac) {
         // The second block has none, so none of the compilation boxes is checked, not even the
         // one for the module that the first block uses.
         ac.Attach(t.a, &ac.First);
         t.Select({t.a, t.b}, {});
       },
       plus(kBlockBoxes, {"LayerCheckBox", "HideOrShowCheckBox", "VarStructCheckBox"}),
       [](GroupEditorTest& t) {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.arrange(*this, autoComp);
    editor.ReadSelection(true);
    // Cases that add objects of other kinds leave their list empty and name the boxes that matter
    // to them in their check.
    if (!k.on.empty()) {
      std::vector<std::string> expected = k.on;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(expected, GroupEditCheckedSetBoxes(state));
    }
    k.check(*this);
    // The next case starts from plain blocks and connections.
    for (TBlock* block : {a, b}) {
      block->Remark.Release();
      block->SetupText.clear();
      block->SetPicture(nullptr);
      // Frees the rectangle of the case before and returns the block to its plain look.
      block->SetSimpleDispParams(nullptr);
      block->SetPictureBindings("", "", "", "", "", true, true, true, true, true);
      block->Classes.Clear();
      if (block->AutoComp) {
        // Attach made this object by hand. It goes while the hooks are still installed, and the
        // pointer is cleared because the block lives on into the next case.
        delete block->AutoComp;
        block->AutoComp = nullptr;
      }
      block->AutoCompModule = TDllFunction();
    }
    for (TPlainConnection* conn : {ab, bc}) {
      conn->Classes.Clear();
      // Two cases move the connections to the second layer; this brings them back. Blocks that a
      // case added stay in the subsystem but are no longer selected.
      conn->LayerId = 0;
    }
    // Otherwise "Red" would still be there and could be found as the common style of a later case.
    SchemeLineStyles().Clear();
    state.UncheckSetBoxes();
    state.SetText("RemarkMemo", QString());
  }
}

// The block-name colour goes with the font, and the colour chosen on its
// own is written after the font, so it wins; the window page shows the
// subsystem's colour.
TEST_F(GroupEditorTest, BlockNameColourAfterTheFont) {
  auto* s1 = new TMacroBlock(sub, "S1", false);
  s1->EnsureId();
  // Given to the subsystem whose window the page describes, not to the nested one that is edited
  // later.
  sub->BlockNameColor = 0x000080;
  editor.LoadWindowPage(sub);
  EXPECT_EQ(0x000080, state.Pos("BlockNamesColorBitBtn"));
  // The page fills two places, the button and the colour that goes with the font, so applying the
  // font alone does not change the colour unasked.
  EXPECT_EQ(0x000080u, state.BlockFontColor);
  struct Case {
    const char* name;
    bool font, colour;
    uint32_t result;
  };
  const Case cases[] = {
      {"the font's colour", true, false, 0x111111},
      {"the colour alone", false, true, 0x222222},
      {"both: the colour wins", true, true, 0x222222},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Black at the start of each case, so the result cannot be left over from the case before and
    // ApplyAndStep has a change to see.
    s1->BlockNameColor = 0;
    Select({s1}, {});
    // The font's colour and the button's colour differ, so the result tells which of the two was
    // written last.
    state.BlockFontColor = 0x111111;
    state.SetChecked("BlockFontCheckBox", k.font);
    state.SetChecked("BlockNamesColorCheckBox", k.colour);
    state.SetPos("BlockNamesColorBitBtn", 0x222222);
    ApplyAndStep();
    EXPECT_EQ(k.result, s1->BlockNameColor);
    state.UncheckSetBoxes();
  }
}

// The library-block warning is decided for each set of objects anew: on
// while the setting asks so and a block has a library model.
TEST_F(GroupEditorTest, LibraryBlockWarningForEachSetOfObjects) {
  a->ModelFunc = reinterpret_cast<void*>(&UndoTestModel);
  // Together with the function above this makes A a block with a library model, while B stays
  // without one.
  a->ModelState = 2;
  struct Case {
    bool setting;
    bool library;  // the library block is among the objects
    bool warning;
  };
  // The warning goes on, off, on again and off. A flag that was only ever set, or decided once for
  // the dialog, would fail the second or the third case.
  const Case cases[] = {{true, true, true}, {true, false, false}, {true, true, true}, {false, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.setting) + " " + std::to_string(k.library));
    // Set before Select, because the decision is made while the objects are prepared.
    state.WarnLibraryBlocks = k.setting;
    Select({k.library ? a : b}, {});
    EXPECT_EQ(k.warning, state.Warning);
    EXPECT_EQ(k.warning, state.PageVisible(QStringLiteral("WarningTabSheet")));
    // While the warning is shown the block's looks cannot be edited, so the box for the kind of
    // look is the opposite of the warning.
    EXPECT_EQ(!k.warning, state.Enabled("DrawTypeCheckBox"));
  }
  // Undoes what the test put into the block by hand, before the fixture takes the scheme apart.
  a->ModelFunc = nullptr;
  a->ModelState = 0;
}

namespace {

// A language whose load-error texts are known by key only.
class TKeyedLoadErrors : public TMessageServices {
 public:
  // Keeps the language in use so that the destructor can restore it; it is a setting of the whole
  // program and would otherwise reach later tests.
  TKeyedLoadErrors() : language_(CurrentInterfaceLanguage) {
    CurrentInterfaceLanguage.SetUtf8("Keyed");
  }
  ~TKeyedLoadErrors() override { CurrentInterfaceLanguage = language_; }
  std::string Text(const char* group, const char* key, int32_t kind,
                   const char16_t* defaultText) override {
    // A null group is turned into an empty text first, as a std::string cannot be made from a null
    // pointer. Texts of other groups come from the base class as usual.
    if (std::string(group ? group : "") == "LoadErrors")
      return std::string("[") + key + "] %PREFIX";
    return TMessageServices::Text(group, key, kind, defaultText);
  }

 private:
  // Installed for the lifetime of this object. The destructor body restores the language first,
  // and the services are taken out after it.
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
  TDualString language_;
};

}  // namespace

TEST_F(GroupEditorTest, ErrorsComeInTheInterfaceLanguageByTheirKeys) {
  TKeyedLoadErrors language;
  auto* input = new TInputBlock(sub, "In");
  input->EnsureId();
  Select({input}, {});
  state.SetChecked("IOVarTypeCheckBox", true);
  state.PortTypeText = QStringLiteral("?");
  QStringList errors;
  // The refused port type is the shortest way to an error, as it needs neither a library nor a
  // model.
  EXPECT_FALSE(editor.Apply("Sub", errors));
  // The key in brackets shows that the text was looked up and not taken from its default wording,
  // and "Sub" in place of %PREFIX that the prefix is filled in after the lookup.
  EXPECT_EQ(QStringList{QStringLiteral("[BadVarType] Sub")}, errors);
}
