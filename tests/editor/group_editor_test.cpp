// The group edit over a scheme: counting the objects, reading what they
// have in common, and applying the checked properties, each edit undone and
// redone against the scheme's text.

#include <gtest/gtest.h>

#include "connections/line_styles.h"
#include "editor/group_edit_state.h"
#include "editor/group_editor.h"
#include "helper_objects/block_list_helper.h"
#include "undo_test_scheme.h"

namespace {

class GroupEditorTest : public ::testing::Test, public TUndoTestScheme {
 public:
  GroupEditorTest() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    c = AddBlock("C", 200, 10);
    ab = Connect("A", "B", 50);
    bc = Connect("B", "C", 150);
    sub->CompileAllLinks();
    second = sub->AddLayer("L2", false, 0);
  }
  ~GroupEditorTest() override { SchemeLineStyles().Clear(); }

  void Select(std::initializer_list<TBlock*> blocks, std::initializer_list<TConnection*> conns) {
    sub->DeselectAll();
    for (TBlock* block : blocks) block->Selected = 1;
    for (TConnection* conn : conns) conn->Selected = 1;
    editor.Prepare(sub, nullptr, 0);
  }
  // The scheme's text with what the group edit changes beyond it.
  std::string Text() {
    std::string text = TUndoTestScheme::Text();
    for (TBlock* k = sub->FirstChild; k; k = k->Next)
      text += k->NameUtf8() + " flags " + std::to_string(k->ModelFlags) + " remark \"" +
              (k->Remark.IsEmpty() ? std::string() : k->Remark.Utf8()) + "\" setup \"" +
              k->SetupText.Get() + "\"\n";
    for (TBlock* k = sub->FirstChild; k; k = k->Next)
      if (auto* nested = dynamic_cast<TMacroBlock*>(k))
        text += nested->NameUtf8() + " grid " + std::to_string(nested->GridX) + " " +
                std::to_string(nested->GridY) + " refresh " + std::to_string(nested->RefreshDelay) +
                " window " + std::to_string(nested->EditorFlags) + "\n";
    for (TConnection* k = sub->FirstConn; k; k = k->Next) {
      text += "conn " + std::to_string(k->Id) + " flags " + std::to_string(k->Flags) + " layer " +
              std::to_string(k->LayerId);
      if (auto* plain = dynamic_cast<TPlainConnection*>(k))
        text += " style " + plain->StoredStyle().ToText() + " link " + std::to_string(plain->LinkStyleId);
      text += "\n";
    }
    return text;
  }
  // Applies with undo; the scheme changes, and undo and redo bring back
  // each side exactly.
  void ApplyAndStep() {
    const std::string before = Text();
    QStringList errors;
    EXPECT_TRUE(editor.ApplyWithUndo(errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const std::string after = Text();
    ASSERT_NE(before, after);
    store.Undo();
    EXPECT_EQ(before, Text());
    store.Redo();
    EXPECT_EQ(after, Text());
  }

  TGroupEditState state;
  TGroupEditor editor{state};
  TBlock* a;
  TBlock* b;
  TBlock* c;
  TPlainConnection* ab;
  TPlainConnection* bc;
  int32_t second = 0;
};

}  // namespace

TEST_F(GroupEditorTest, PrepareCountsTheSelectedObjectsByKind) {
  auto* nested = new TMacroBlock(sub, "S", false);
  auto* input = new TInputBlock(sub, "In");
  TBus* bus = AddBus(0, 100, 300);
  nested->Selected = input->Selected = a->Selected = 1;
  ab->Selected = bus->Selected = 1;
  editor.Prepare(sub, nullptr, 0);
  const TGroupEditCounts& n = state.Counts;
  EXPECT_EQ(3, n.Blocks);
  EXPECT_EQ(1, n.Simple);
  EXPECT_EQ(1, n.Subsystems);
  EXPECT_EQ(1, n.Inputs);
  EXPECT_EQ(1, n.Connections);
  EXPECT_EQ(1, n.Buses);
  EXPECT_EQ(QStringList({QStringLiteral("L2")}).size() + 1,
            state.Find(QStringLiteral("LayerComboBox"))->Items.size());
  EXPECT_TRUE(state.Enabled("RemoveEmptyChnCheckBox"));
}

TEST_F(GroupEditorTest, EditsOfBlocksAndConnectionsAreUndone) {
  struct Case {
    const char* name;
    void (*set)(TGroupEditState&);
    bool (*check)(GroupEditorTest&);
  };
  const Case cases[] = {
      {"name hidden and moving forbidden",
       [](TGroupEditState& s) {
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
      {"mouse, hint and setup reactions",
       [](TGroupEditState& s) {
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
         s.SetText("RemarkMemo", QStringLiteral("one\ntwo"));
       },
       [](GroupEditorTest& t) {
         EXPECT_EQ("one\r\ntwo", t.a->Remark.Utf8());
         return t.a->Remark.Utf8() == "one\r\ntwo";
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    state.UncheckSetBoxes();
    Select({a, b}, {ab});
    k.set(state);
    ApplyAndStep();
    EXPECT_TRUE(k.check(*this));
    store.Undo();
  }
}

TEST_F(GroupEditorTest, CommentOperations) {
  struct Case {
    const char* name;
    const char* comment;
    bool search;
    bool matchCase;
    bool add;
    const char* result;
  };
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
    if (!*k.comment) a->Remark.Release();
    Select({a}, {});
    state.CommentRows = {{QStringLiteral("a"), QStringLiteral("b")},
                         {QStringLiteral("b"), QStringLiteral("c")},
                         {QString(), QString()}};
    state.SetChecked("SearchRemarkCheckBox", k.search);
    state.SetChecked("SearchCaseCheckBox", k.matchCase);
    state.SetChecked("AddRemarkCheckBox", k.add);
    state.SetText("RemarkMemo", QStringLiteral("note"));
    QStringList errors;
    EXPECT_TRUE(editor.Apply(std::string(), errors));
    EXPECT_EQ(std::string(k.result), a->Remark.IsEmpty() ? std::string() : a->Remark.Utf8());
  }
}

TEST_F(GroupEditorTest, ColourAfterALinkedStyleLeavesTheConnectionUnlinked) {
  TConnectionStyle red;
  red.Pen.Color = 0xFF;
  red.Pen.Width = 4;
  SchemeLineStyles().AddStyle("Red", &red);
  Select({}, {ab, bc});
  state.SetChecked("ConnStyleCheckBox", true);
  state.SetPos("ConnStyleComboBox", 0);
  state.SetChecked("CB_LinkToStyle", true);
  state.UpdateControls();
  EXPECT_FALSE(state.Enabled("ConnColorCheckBox"));  // a linked style fixes the looks
  ApplyAndStep();
  EXPECT_TRUE(ab->Flags & cfLinkStyle);
  EXPECT_NE(0u, ab->LinkStyleId);
  EXPECT_EQ(4, ab->Style.Pen.Width);

  // A colour checked before the link was chosen stays checked though the
  // link disables it, and wins: the connection ends unlinked.
  state.UncheckSetBoxes();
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
  EXPECT_EQ(4, ab->Style.Pen.Width);
}

TEST_F(GroupEditorTest, DoubleClickChangesOnlyBlocksWithASetupFunction) {
  a->ModelFlags |= bmSetup;
  Select({a, b}, {});
  state.SetChecked("DoubleClickCheckBox", true);
  state.SelectRadio("DllActionRadioButton");
  ApplyAndStep();
  EXPECT_TRUE(a->ModelFlags & bmAuto);
  EXPECT_FALSE(b->ModelFlags & bmAuto);
}

TEST_F(GroupEditorTest, ModelNamesOutsideTheCalledSlotAreStoredWithoutAttaching) {
  // The 64-bit slot is the one this build calls.
  for (TBlock* k : {a, b}) {
    k->Model.SetSlotNames(1, "lib64.so", "Step");
  }
  Select({a, b}, {});
  state.SetChecked("DllNameCheckBox32", true);
  state.SetChecked("FuncNameCheckBox32", true);
  state.SetText("DllNameComboBox32", QStringLiteral(" lib32.so "));
  state.SetText("FuncNameComboBox32", QStringLiteral("Run"));
  QStringList errors;
  EXPECT_TRUE(editor.Apply(std::string(), errors));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ("lib32.so", a->Model->Pair32.File.GetUtf8());
  EXPECT_EQ("Run", b->Model->Pair32.Func.GetUtf8());
  EXPECT_EQ("lib64.so", a->Model->Pair64.File.GetUtf8());
  EXPECT_EQ(nullptr, a->ModelFunc);

  // A library without a function drops the pair.
  state.SetText("FuncNameComboBox32", QString());
  EXPECT_TRUE(editor.Apply(std::string(), errors));
  EXPECT_TRUE(a->Model->Pair32.File.IsEmpty());
  EXPECT_TRUE(a->Model->Pair32.Func.IsEmpty());
}

TEST_F(GroupEditorTest, AMissingModelFunctionIsReported) {
  Select({a}, {});
  state.SetChecked("DllNameCheckBox64", true);
  state.SetChecked("FuncNameCheckBox64", true);
  state.SetText("DllNameComboBox64", QStringLiteral("/nonexistent/libnone.so"));
  state.SetText("FuncNameComboBox64", QStringLiteral("Step"));
  QStringList errors;
  EXPECT_FALSE(editor.Apply(QStringLiteral("Sub").toStdString(), errors));
  ASSERT_EQ(1, errors.size());
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sub: A: Нет функции \"Step\"")))
      << errors[0].toStdString();
}

TEST_F(GroupEditorTest, ListModeRecordsOneUndoPerSubsystem) {
  auto* other = new TMacroBlock(root.get(), "Other", false);
  auto* x = new TBlock(other, "X");
  x->EnsureId();
  TListHelper list;
  list.AddBlock(a, true);
  list.AddBlock(x, true);
  list.AddBlock(b, true);
  list.AddConn(ab, true);
  editor.Prepare(sub, &list, 0);
  EXPECT_EQ(3, state.Counts.Blocks);
  state.SetChecked("NameCheckBox", true);
  state.SetPos("ShowBlockNameComboBox", 1);
  const std::string before = Text();
  const bool xBefore = x->Options & boNameHidden;
  QStringList errors;
  ASSERT_TRUE(editor.ApplyWithUndo(errors));
  EXPECT_TRUE(x->Options & boNameHidden);
  const std::string after = Text();
  ASSERT_NE(before, after);
  store.Undo();
  EXPECT_EQ(before, Text());
  EXPECT_EQ(xBefore, bool(x->Options & boNameHidden));
  store.Redo();
  EXPECT_EQ(after, Text());
  EXPECT_EQ(1, a->Selected);
  EXPECT_EQ(1, x->Selected);
  EXPECT_NE(1, c->Selected);
}

TEST_F(GroupEditorTest, ReadingTheSelection) {
  a->Remark.SetUtf8("same");
  b->Remark.SetUtf8("same");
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

  b->Remark.SetUtf8("other");
  state.SetText("RemarkMemo", QStringLiteral("kept"));
  editor.ReadSelection(true);
  EXPECT_EQ(QStringLiteral("kept"), state.Text("RemarkMemo"));
  EXPECT_FALSE(state.Checked("RemarkCheckBox"));

  // Only connections: layer and hidden state come from the first.
  ab->LayerId = bc->LayerId = second;
  Select({}, {ab, bc});
  editor.ReadSelection(true);
  EXPECT_TRUE(state.Checked("LayerCheckBox"));
  EXPECT_EQ(1, state.Pos("LayerComboBox"));
}

TEST_F(GroupEditorTest, NothingSelectedTurnsOnOnlyLayerAndVisibility) {
  Select({}, {});
  editor.ReadSelection(true);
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
  s1->RefreshDelay = s2->RefreshDelay = 500;
  Select({s1, s2}, {});
  editor.ReadSelection(true);
  EXPECT_EQ(4, state.Pos("AutoRefreshComboBox"));
  EXPECT_TRUE(state.Checked("AutoRefreshCheckBox"));
  EXPECT_TRUE(state.PageVisible("EditorTabSheet"));

  state.UncheckSetBoxes();
  state.SetChecked("GridSizeCheckBox", true);
  state.SetPos("GridXUpDown", 20);
  state.SetPos("GridYUpDown", 30);
  state.SetChecked("AutoRefreshCheckBox", true);
  state.SetPos("AutoRefreshComboBox", 12);
  state.SetChecked("DllWinMouseCheckBox", true);
  state.SetPos("DllWinMouseComboBox", 2);
  ApplyAndStep();
  EXPECT_EQ(20, s1->GridX);
  EXPECT_EQ(30, s2->GridY);
  EXPECT_EQ(100, s1->RefreshDelay);
  EXPECT_EQ(uint32_t(efModelMouse | efModelMoves), s2->EditorFlags & (efModelMouse | efModelMoves));

  // With a simple block among them nothing of the window is common.
  Select({s1, a}, {});
  state.SetPos("AutoRefreshComboBox", 3);
  editor.ReadSelection(true);
  EXPECT_EQ(3, state.Pos("AutoRefreshComboBox"));
  EXPECT_FALSE(state.Checked("AutoRefreshCheckBox"));
}
