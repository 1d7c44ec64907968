// Object classes of objects the editing commands add: created blocks and
// port blocks and pasted objects take the classes of the current layer
// configuration, the user is asked when they would be hidden, and undoing
// and redoing a paste brings the scheme's classes and the objects' classes
// back as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/scheme_edit_commands.h"
#include "foundation/installed_slot.h"
#include "scheme/class_filters_list.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/layer_config.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_edit_test_support.h"
#include "service_api/program_value_host.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/scheme/filter_state_ids.h"

namespace {

// Answers the visibility questions as told and records them.
class TAnsweringQuestions : public TNewObjectQuestions {
 public:
  // Hands this object to InstallNewObjectQuestions while it is being constructed, so a fixture
  // only has to hold the member for its answers to be used.
  TInstallScope<TNewObjectQuestions*> installed_{InstallNewObjectQuestions, this};
  int32_t AskClassVisibility(int32_t, bool& remember) override {
    Log.push_back("classes");
    // The answer is not to be kept, so the question comes again at the next creation. The creation
    // test relies on this: it expects a fresh "classes" entry in each of its eight rounds.
    remember = false;
    return Answer;
  }
  int32_t AskFilterVisibility(int32_t, bool& remember) override {
    Log.push_back("filters");
    remember = false;
    return Answer;
  }
  // Warnings share the log with the questions, so a test checks their order as well, such as
  // "classes" followed by "InvisibleClassesAdded".
  void Warn(const char* key, const char16_t*) override { Log.push_back(key); }
  int32_t Answer = 1;
  std::vector<std::string> Log;
};

// Copies the list into a vector so that EXPECT_EQ can compare it with the expected indices in one
// step.
std::vector<int32_t> NewClassIndices(const TObjectClassList& list) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.At(i));
  return out;
}

// Replaces the global class list. Objects refer to a class by its position in this list, so the
// order of the names matters: with "Pumps", "Valves", "Sensors", index 2 means "Sensors".
void SetClassNames(std::initializer_list<const char*> names) {
  SchemeClasses().Clear();
  for (const char* name : names) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
}

class SchemeEditClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClassNames({"Pumps", "Valves", "Sensors"});
    // The two remembered answers live outside the fixture. They are reset here and in TearDown, so
    // that an answer given in one test cannot decide a question in another.
    ClassVisibilityAnswer() = TVisibilityAnswer();
    FilterVisibilityAnswer() = TVisibilityAnswer();
    sub_.FieldWidth = 1000;
    sub_.FieldHeight = 800;
    config_ = sub_.CurrentLayerConfig();
    ASSERT_NE(config_, nullptr);
    // New objects go to "Sensors", but only "Pumps" is shown.
    config_->AllCurrent = false;
    // Both lists are emptied before an index is added. Current class 2 is not among the shown
    // classes {0}, so a new object would be hidden, which is what brings up the question.
    config_->CurrentClasses.Clear();
    config_->CurrentClasses.Add(2);
    config_->AllClasses = false;
    config_->ShownClasses.Clear();
    config_->ShownClasses.Add(0);
  }
  void TearDown() override {
    SchemeClasses().Clear();
    ClassVisibilityAnswer() = TVisibilityAnswer();
    FilterVisibilityAnswer() = TVisibilityAnswer();
  }

  // Declared ahead of sub_, so the services are constructed before the subsystem and destroyed
  // after it.
  TFakeSchemeProgramServices services_{{.ClassesOn = true, .FiltersOn = true}};
  TEditTestCreation creation_;
  TRecordingEditHost host_;
  TEditTestBoxes boxes_;
  TAnsweringQuestions questions_;
  TMacroBlock sub_{nullptr, "S", false};
  // Obtained from sub_ in SetUp; the fixture never deletes it.
  TConfig* config_ = nullptr;
};

TEST_F(SchemeEditClasses, CreatedBlocksTakeTheCurrentClassesAndTheUserIsAsked) {
  struct Case {
    const char* what;
    int32_t answer;
    bool allShownAfter;
    std::vector<std::string> log;
  } cases[] = {
      {"made visible", 1, true, {"classes"}},
      {"left hidden", 2, false, {"classes", "InvisibleClassesAdded"}},
  };
  enum { kModel, kSubsystem, kInput, kOutput };
  for (const Case& c : cases)
    for (int kind : {kModel, kSubsystem, kInput, kOutput}) {
      // Every round starts hidden again. Answer 1 turns AllClasses on, and without this reset the
      // rounds after it would find the class visible and have nothing to ask.
      config_->AllClasses = false;
      config_->ShownClasses.Clear();
      config_->ShownClasses.Add(0);
      questions_.Answer = c.answer;
      questions_.Log.clear();
      TSchemeEditCommands commands(&sub_, host_);
      TBlock* block = kind == kModel       ? commands.CreateBlockAt(40, 40, bkModel)
                      : kind == kSubsystem ? commands.CreateBlockAt(40, 40, bkSubsystem)
                                           : commands.CreatePortBlockAt(40, 40, kind == kInput);
      ASSERT_NE(block, nullptr) << c.what << kind;
      // The block gets class 2 with either answer: the answer decides what is shown, not which
      // classes the object takes.
      EXPECT_EQ(NewClassIndices(block->Classes), std::vector<int32_t>{2}) << c.what << kind;
      EXPECT_EQ(questions_.Log, c.log) << c.what << kind;
      EXPECT_EQ(config_->AllClasses, c.allShownAfter) << c.what << kind;
    }
}

TEST_F(SchemeEditClasses, PastedObjectsTakeTheCurrentClassesAndFiltersAreAskedAbout) {
  TMacroBlock source{nullptr, "Src", false};
  TEditTestBlock* kept = AddEditTestBlock(&source, "Kept", 10, 10);
  // Class 0 differs from the current class 2, so the checks can tell kept classes from newly given
  // ones.
  kept->Classes.Add(0);
  TEditTestBlock* bare = AddEditTestBlock(&source, "Bare", 100, 10);
  kept->SetSelected(1); bare->SetSelected(1);
  const QByteArray data = SelectionClipboardData(&source);
  ASSERT_FALSE(data.isEmpty());
  // The "on" filter lets through only objects of class 1.
  TClassFilter& filter = SchemeClassFilters().Filters.emplace_back();
  filter.Id = 1;
  TClassFilterOption& option = filter.Options.emplace_back();
  option.Id = 1;
  option.Condition.Kind = TClassFilterOperation::okClass;
  option.Condition.Class = 1;
  // A local object clears the global filter list, because a failing ASSERT returns from the test
  // early and would skip a plain call at the end.
  struct TFiltersCleared {
    ~TFiltersCleared() { SchemeClassFilters().Clear(); }
  } cleared;
  sub_.FilterStates.Active = StatesOfFilterIds({1});
  sub_.FilterStates.Active.States[0].EnsureOption(1);
  // With all classes shown the class question has no reason to come, so the log holds filter
  // entries alone.
  config_->AllClasses = true;
  questions_.Answer = 2;
  TSchemeEditCommands commands(&sub_, host_);
  ASSERT_EQ(commands.PasteItems(data, nullptr, nullptr, nullptr), TPasteOutcome::Pasted);
  TBlock* pastedKept = sub_.FindBlockByName("Kept");
  TBlock* pastedBare = sub_.FindBlockByName("Bare");
  ASSERT_NE(pastedKept, nullptr);
  ASSERT_NE(pastedBare, nullptr);
  // A block that came with classes keeps them.
  EXPECT_EQ(NewClassIndices(pastedKept->Classes), std::vector<int32_t>{0});
  EXPECT_EQ(NewClassIndices(pastedBare->Classes), std::vector<int32_t>{2});
  // Two objects were pasted but there is one "filters" entry: the question is asked once for the
  // whole paste.
  EXPECT_EQ(questions_.Log, (std::vector<std::string>{"filters", "InvisibleFiltersAdded"}));
  // Answer 2 leaves the filter active, although neither class 0 nor class 2 passes its condition
  // on class 1.
  EXPECT_EQ(FilterIdsOfStates(sub_.FilterStates.Active), std::vector<int32_t>{1});
}

TEST_F(SchemeEditClasses, UndoingAPasteTakesAwayTheClassesItBroughtAndRedoReturnsThem) {
  // The copy comes from a scheme that knows a class this one lacks.
  SetClassNames({"Pumps", "Valves", "Sensors", "Heaters"});
  TMacroBlock source{nullptr, "Src", false};
  TEditTestBlock* heater = AddEditTestBlock(&source, "Heater", 10, 10);
  heater->Classes.Add(3);
  TEditTestBlock* bare = AddEditTestBlock(&source, "Bare", 100, 10);
  heater->SetSelected(1); bare->SetSelected(1);
  const QByteArray data = SelectionClipboardData(&source);
  // Source and target share the one global list, so another scheme is imitated by changing the
  // list between copy and paste. Index 3 now names nothing here, and the paste has to bring
  // "Heaters" with it.
  SetClassNames({"Pumps", "Valves", "Sensors"});
  config_->AllClasses = true;

  // Undo must be on before the paste, or there would be no record to undo below.
  TEditTestUndo undo(true, &sub_);
  TSchemeEditCommands commands(&sub_, host_);
  ASSERT_EQ(commands.PasteItems(data, nullptr, nullptr, nullptr), TPasteOutcome::Pasted);
  ASSERT_EQ(SchemeClasses().Count(), 4);
  EXPECT_EQ(SchemeClasses().NameAt(3), "Heaters");

  SysUndoHolder().Undo();
  EXPECT_EQ(sub_.BlockCount(), 0);
  EXPECT_EQ(SchemeClasses().Count(), 3);

  SysUndoHolder().Redo();
  ASSERT_EQ(SchemeClasses().Count(), 4);
  // The blocks are looked up by name again, since the undo emptied the subsystem.
  TBlock* again = sub_.FindBlockByName("Heater");
  TBlock* bareAgain = sub_.FindBlockByName("Bare");
  ASSERT_NE(again, nullptr);
  ASSERT_NE(bareAgain, nullptr);
  EXPECT_EQ(NewClassIndices(again->Classes), std::vector<int32_t>{3});
  // Redo brings the pasted objects back with the classes the paste gave.
  EXPECT_EQ(NewClassIndices(bareAgain->Classes), std::vector<int32_t>{2});
}

TEST_F(SchemeEditClasses, ACancelledPasteTakesAwayTheClassesItBrought) {
  SetClassNames({"Pumps", "Heaters"});
  TMacroBlock source{nullptr, "Src", false};
  TEditTestBlock* heater = AddEditTestBlock(&source, "Heater", 10, 10);
  heater->Classes.Add(1);
  heater->SetSelected(1);
  const QByteArray data = SelectionClipboardData(&source);
  SetClassNames({"Pumps"});
  // The pasted block's model cancels the paste while it is made.
  creation_.OnCreate = [] { SetServicePasteFlag(0); };
  TSchemeEditCommands commands(&sub_, host_);
  EXPECT_EQ(commands.PasteItems(data, nullptr, nullptr, nullptr), TPasteOutcome::Cancelled);
  // The hook is removed once the paste is over, so that no later block creation clears the paste
  // flag.
  creation_.OnCreate = nullptr;
  EXPECT_EQ(sub_.BlockCount(), 0);
  // "Heaters" came with the data and would have made two classes; the cancelled paste leaves
  // "Pumps" alone.
  EXPECT_EQ(SchemeClasses().Count(), 1);
}

}  // namespace
