// The setup dialogs of the small blocks (three-colour indicator, step
// removal, connection colouring, template stripe) in the program's own
// dialog window, driven with real key presses and mouse clicks: what the
// user types, checks and picks reaches the block's settings and its saved
// text when confirmed with OK; Cancel and Escape change nothing.

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "execution/sync_actions.h"
#include "foundation/installed_slot.h"
#include "function_run_support.h"
#include "helper_objects/form_window_link.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ui/helper_object_form.h"
#include "pictures/block_simple_disp.h"
#include "pictures/picture_library_hooks.h"
#include "service_api/text_rect_hooks.h"
#include "service_api/zpx_model_api.h"
#include "tests/helper_objects_ui/form_controls_shown.h"
#include "tests/platform_ui/modal_answer.h"

void SetServiceRootSystem(TMacroBlock* root);

namespace {

using namespace wv3test;

// The control of type T that the window made for input `id` (a check box
// beside a field and the field itself share the id; T tells them apart).
template <class T>
T* InputControl(QWidget* window, int32_t id) {
  for (T* control : window->findChildren<T*>())
    if (control->property("tag").isValid() && control->property("tag").toInt() == id) return control;
  ADD_FAILURE() << "no control for input " << id;
  return nullptr;
}

// Shows the page of the given tab, clicking its tab.
void ShowPage(THelperObjectForm* window, int index) {
  QTabBar* bar = window->PageControl1->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  ASSERT_EQ(window->PageControl1->currentIndex(), index);
}

// Replaces the text of a line edit as the user does: select all, type.
void Retype(QLineEdit* edit, const QString& text) {
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled());
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  TypeText(edit, text);
  ASSERT_EQ(edit->text(), text);
}

void Click(QWidget* control) {
  ASSERT_NE(control, nullptr);
  QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
}

// Clicks a colour button and picks `color` in the colour dialog it opens.
void PickColor(QPushButton* button, QColor color) {
  ASSERT_NE(button, nullptr);
  bool answered = false;
  AnswerNextModal([color, &answered](QWidget* w) {
    auto* dialog = qobject_cast<QColorDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(color);
    dialog->accept();
    answered = true;
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(answered);
}

// How the user leaves the window.
enum TEnding { eOk, eEnter, eCancel, eEscape };

void End(THelperObjectForm* window, TEnding ending) {
  switch (ending) {
    case eOk: QTest::mouseClick(window->OK_Button, Qt::LeftButton); break;
    case eCancel: QTest::mouseClick(window->Cancel_Button, Qt::LeftButton); break;
    case eEnter:
    case eEscape: {
      QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
      QTest::keyClick(focus, ending == eEnter ? Qt::Key_Return : Qt::Key_Escape);
      break;
    }
  }
}

const std::vector<TRunVar> kRygVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'}, {"D", "value", 'i'},
                                       {"D", "low", 'i'},   {"D", "high", 'i'},  {"I", "color", 'o'},
                                       {"L", "is_high", 'o'}, {"L", "is_medium", 'o'},
                                       {"L", "is_low", 'o'}};
const std::vector<TRunVar> kDeStairVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'}, {"MD", "in", 'i'},
                                           {"MD", "out", 'o'},  {"I", "arg", 'i'},   {"I", "val", 'i'},
                                           {"D", "tol", 'i'},   {"L", "pass", 'i'}};
const std::vector<TRunVar> kColorConnVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'}, {"L", "on", 'i'},
                                             {"L", "applied", 'o'}};

struct TDialogCase {
  const char* Model;
  std::vector<TRunVar> Vars;
  // The user's edits in the open window (it stays open).
  std::function<void(THelperObjectForm*)> Edit;
  // Parts of the saved text once confirmed.
  std::vector<std::string> Saved;
  // Further checks of the block once confirmed.
  std::function<void(TBlock*)> Check;
};

std::string RectText(TBlock* block) {
  ZPX_BLOCKTEXTRECTDATA rect{};
  rect.servSize = sizeof rect;
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  if (!zpxGetBlockTextRectParams(block, &rect, &font)) return "(no text rectangle)";
  return "exists " + std::to_string(rect.Exists) + " text \"" + (rect.TextA ? rect.TextA : "") +
         "\" halign " + std::to_string(rect.HAlign) + " valign " + std::to_string(rect.VAlign) +
         " border " + std::to_string(rect.BorderFlag) + "/" + std::to_string(rect.Border) + "/" +
         std::to_string(rect.BorderWidth) + " fill " + std::to_string(rect.FillFlag) + "/" +
         std::to_string(rect.Fill);
}

const std::vector<TDialogCase>& DialogCases() {
  static const std::vector<TDialogCase> cases = {
      {"RYG", kRygVars,
       [](THelperObjectForm* w) {
         // Colours: the upper bound is fixed and given, the high level's
         // colour picked.
         ShowPage(w, 0);
         auto* fixHigh = InputControl<QCheckBox>(w, 3);
         ASSERT_NE(fixHigh, nullptr);
         EXPECT_FALSE(InputControl<QLineEdit>(w, 3)->isEnabled());
         Click(fixHigh);
         EXPECT_TRUE(fixHigh->isChecked());
         Retype(InputControl<QLineEdit>(w, 3), QStringLiteral("42.5"));
         PickColor(InputControl<QPushButton>(w, 2), QColor(0, 0, 255));
         // Text: no title shown, a title of its own, bold.
         ShowPage(w, 1);
         Click(InputControl<QCheckBox>(w, 8));
         Retype(InputControl<QLineEdit>(w, 9), QStringLiteral("Уровень бака"));
         Click(InputControl<QCheckBox>(w, 12));
         // Value: three decimals with the arrows, italic.
         ShowPage(w, 2);
         auto* decimals = InputControl<QSpinBox>(w, 16);
         ASSERT_NE(decimals, nullptr);
         for (int i = 0; i < 3; ++i) QTest::keyClick(decimals, Qt::Key_Up);
         EXPECT_EQ(InputControl<QLineEdit>(w, 16)->text(), QStringLiteral("3"));
         Click(InputControl<QCheckBox>(w, 20));
       },
       {"var lev2_set \"42.5\"", "var lev2_flag 1", "var high_color 16711680", "var header_flag 0",
        "var header_text \"Уровень бака\"", "var header_bold 1", "var value_dec 3",
        "var value_italic 1", "var lev1_flag 0", "var low_color 255"},
       nullptr},
      {"DeStair", kDeStairVars,
       [](THelperObjectForm* w) {
         auto* argument = InputControl<QSpinBox>(w, 1);
         ASSERT_NE(argument, nullptr);
         QTest::keyClick(argument, Qt::Key_Up);
         QTest::keyClick(argument, Qt::Key_Up);
         Retype(InputControl<QLineEdit>(w, 2), QStringLiteral("4"));
         Retype(InputControl<QLineEdit>(w, 3), QStringLiteral("0.25"));
       },
       {},
       [](TBlock* block) {
         EXPECT_EQ(VarValue<int32_t>(block, "arg"), 2);
         EXPECT_EQ(VarValue<int32_t>(block, "val"), 4);
         EXPECT_EQ(VarValue<double>(block, "tol"), 0.25);
         EXPECT_EQ(VarValue<uint8_t>(block, "Start"), 1);
       }},
      {"ColorConn", kColorConnVars,
       [](THelperObjectForm* w) {
         PickColor(InputControl<QPushButton>(w, 1), QColor(0x34, 0x12, 0));
         Retype(InputControl<QLineEdit>(w, 2), QStringLiteral("line"));
         Retype(InputControl<QLineEdit>(w, 3), QStringLiteral("7"));
       },
       {"Color=4660", "ParamName=line", "ParamVal=7"}, nullptr},
      {"HorzStripe", {},
       [](THelperObjectForm* w) {
         // The type list: from "Полоса" one up to "Левая вертикаль".
         auto* type = InputControl<QComboBox>(w, 6);
         ASSERT_NE(type, nullptr);
         EXPECT_EQ(type->currentIndex(), 2);
         type->setFocus();
         QTest::keyClick(type, Qt::Key_Up);
         EXPECT_EQ(type->currentIndex(), 1);
         Retype(InputControl<QLineEdit>(w, 9), QStringLiteral("5"));
         // The frame (on by default): its box enables the thickness.
         auto* frame = InputControl<QCheckBox>(w, 1);
         ASSERT_NE(frame, nullptr);
         EXPECT_TRUE(frame->isChecked());
         EXPECT_TRUE(InputControl<QLineEdit>(w, 5)->isEnabled());
         Click(frame);
         EXPECT_FALSE(frame->isChecked());
         EXPECT_FALSE(InputControl<QLineEdit>(w, 5)->isEnabled());
         Click(frame);
         EXPECT_TRUE(InputControl<QLineEdit>(w, 5)->isEnabled());
         QTest::keyClick(InputControl<QSpinBox>(w, 5), Qt::Key_Up);
         QTest::keyClick(InputControl<QSpinBox>(w, 5), Qt::Key_Up);
         PickColor(InputControl<QPushButton>(w, 2), QColor(0, 255, 0));
         auto* text = InputControl<QPlainTextEdit>(w, 3);
         ASSERT_NE(text, nullptr);
         text->setFocus();
         TypeText(text, QStringLiteral("Шапка"));
         auto* horizontal = InputControl<QComboBox>(w, 7);
         horizontal->setFocus();
         QTest::keyClick(horizontal, Qt::Key_Down);
         Click(InputControl<QCheckBox>(w, 10));
       },
       {"Type=2", "Order=5", "AutoMove=0"},
       [](TBlock* block) {
         const std::string rect = RectText(block);
         for (const char* part : {"exists 1", "text \"Шапка\"", "halign 1 valign 0", "border 1/0/2", "fill 1/65280"})
           EXPECT_NE(rect.find(part), std::string::npos) << part << " in " << rect;
       }},
  };
  return cases;
}

// The blocks' text rectangles as the program keeps them.
// Not the shared fake: the dialogs under test draw the blocks' real
// appearances, so the rectangles live in them, not in stand-ins.
class TProgramTextRects : public TBlockTextRectHooks {
 public:
  TInstallScope<TBlockTextRectHooks*> installed_{InstallBlockTextRectHooks, this};
  bool ReadTextRect(TBlockSimpleDispParams* look, TSharedTextRectParams& params,
                    TTextRectLook& shape) override {
    if (!look || look->TextRect.IsEmpty()) return false;
    params = *look->TextRect.Params();
    shape.Width = look->Width;
    shape.Height = look->Height;
    shape.Translate = look->Translate;
    return true;
  }
  TBlockSimpleDispParams* NewTextRect(const TSharedTextRectParams& params,
                                      const TTextRectLook& shape) override {
    auto look = std::make_unique<TBlockSimpleDispParams>();
    look->TextRect.Assign(params);
    look->Width = shape.Width;
    look->Height = shape.Height;
    look->Translate = shape.Translate;
    return look.release();
  }
};

class Wv3SmallBlockSetupWindows : public FunctionRunTest {
 protected:
  void SetUp() override {
    FunctionRunTest::SetUp();
    InstallPictureLibraryHooks();
    InstallFormWindow();
  }
  void TearDown() override {
    SetFormWindowFactory(nullptr);
    SyncActions().Clear();
    SetServiceRootSystem(nullptr);
    HelperObjects().DeleteAll();
    FunctionRunTest::TearDown();
  }

  void MakeBlock(const TDialogCase& c) {
    NewScheme();
    LibraryBlock(Root(), "B", kWv3Library, c.Model, c.Vars);
    Attach(1);
    SetServiceRootSystem(Root());
    TBlock* block = Block("B");
    if (std::string(c.Model) == "DeStair") {
      SetDefault(block, "arg", 0);
      SetDefault(block, "val", 1);
      SetDefault(block, "tol", 0.5);
    }
  }

  TProgramTextRects textRects_;

  // Everything of the block a setup may change: its saved text, its
  // variables' default values, its text rectangle.
  std::string Snapshot(const TDialogCase& c) {
    TBlock* block = Block("B");
    std::string text = SaveState("B") + "\n" + RectText(block);
    for (int32_t i = 0; i < static_cast<int32_t>(c.Vars.size()); ++i) {
      int32_t length = 0;
      char* value = zpxGetBlockVarDefValueStrA(block, i, &length);
      text += "\n" + std::to_string(i) + "=" + (value ? value : "");
      zpxFree(value);
    }
    return text;
  }

  // Opens the block's setup as the program does; `act` runs as the user
  // once the window is up. The model's answer.
  int32_t Setup(const TDialogCase& c, std::function<void(THelperObjectForm*)> act) {
    void* library = dlopen(kWv3Library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    if (!library) return -1;
    auto fn = reinterpret_cast<int32_t (*)(int32_t, ZPX_BLOCKDATA*, void*)>(dlsym(library, c.Model));
    bool shown = false;
    AnswerNextModal([&](QWidget* w) {
      auto* window = dynamic_cast<THelperObjectForm*>(w);
      ASSERT_NE(window, nullptr);
      shown = true;
      act(window);
    });
    const int32_t answer = fn ? fn(ZPX_BFM_SETUP, &Block("B")->BlockData, nullptr) : -1;
    dlclose(library);
    EXPECT_TRUE(shown) << c.Model;
    return answer;
  }
};

TEST_F(Wv3SmallBlockSetupWindows, ConfirmedEntriesReachTheBlockAndItsSavedText) {
  for (const TDialogCase& c : DialogCases()) {
    SCOPED_TRACE(c.Model);
    MakeBlock(c);
    ASSERT_EQ(Setup(c,
                    [&](THelperObjectForm* w) {
                      c.Edit(w);
                      End(w, eOk);
                    }),
              1);
    const std::string saved = SaveState("B");
    for (const std::string& part : c.Saved)
      EXPECT_NE(saved.find(part), std::string::npos) << part << "\n" << saved;
    if (c.Check) c.Check(Block("B"));
    // The confirmed settings come back in the next opening of the window,
    // which Enter confirms.
    const std::string confirmed = Snapshot(c);
    ASSERT_EQ(Setup(c, [](THelperObjectForm* w) { End(w, eEnter); }), 1);
    EXPECT_EQ(Snapshot(c), confirmed);
  }
}

// At the size each window opens at, every page shows all its fields: none
// lies out of sight or has no room.
TEST_F(Wv3SmallBlockSetupWindows, EveryPageShowsAllItsFields) {
  for (const TDialogCase& c : DialogCases()) {
    SCOPED_TRACE(c.Model);
    MakeBlock(c);
    EXPECT_EQ(Setup(c,
                    [](THelperObjectForm* w) {
                      ExpectEveryControlShown(w);
                      End(w, eCancel);
                    }),
              0);
  }
}

TEST_F(Wv3SmallBlockSetupWindows, CancelAndEscapeChangeNothing) {
  for (const TDialogCase& c : DialogCases()) {
    for (TEnding ending : {eCancel, eEscape}) {
      SCOPED_TRACE(std::string(c.Model) + (ending == eCancel ? " cancelled" : " escaped"));
      MakeBlock(c);
      const std::string before = Snapshot(c);
      EXPECT_EQ(Setup(c,
                      [&](THelperObjectForm* w) {
                        c.Edit(w);
                        End(w, ending);
                      }),
                0);
      EXPECT_EQ(Snapshot(c), before);
    }
  }
}

}  // namespace
