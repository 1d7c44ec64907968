// Classes of objects that have just arrived in a subsystem: the classes
// they receive from the current configuration, the questions asked when
// they would be hidden by classes or filters, and the status-line text of
// the classes a selection shares.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/class_filters_list.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme_test_support.h"
#include "tests/scheme/filter_state_ids.h"

namespace {

class TFiltersOnServices : public TFakeSchemeProgramServices {
 public:
  bool ClassFiltersOn() override { return FiltersOn; }
  bool FiltersOn = true;
};

// Records every question and warning; answers with a set choice.
class TRecordingQuestions : public TNewObjectQuestions {
 public:
  TInstallScope<TNewObjectQuestions*> installed_{InstallNewObjectQuestions, this};
  int32_t AskClassVisibility(int32_t preset, bool& remember) override {
    Log.push_back("class " + std::to_string(preset));
    remember = Remember;
    return Choice;
  }
  int32_t AskFilterVisibility(int32_t preset, bool& remember) override {
    Log.push_back("filter " + std::to_string(preset));
    remember = Remember;
    return Choice;
  }
  void Warn(const char* key, const char16_t*) override { Log.push_back(std::string("warn ") + key); }
  int32_t Choice = 1;
  bool Remember = false;
  std::vector<std::string> Log;
};

class NewObjectClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    services_.ClassesOn = true;
    SchemeClasses().Clear();
    for (const char* name : {"A", "B", "C"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
    services_.ClassCount = 3;
    ClassVisibilityAnswer() = TVisibilityAnswer();
    FilterVisibilityAnswer() = TVisibilityAnswer();
    config_ = sub_.CurrentLayerConfig();
    ASSERT_NE(config_, nullptr);
    block_ = new TRecordingBlock(&sub_, "Blk", nullptr);
    conn_ = new TRecordingConnection(&sub_);
  }
  void TearDown() override {
    SchemeClasses().Clear();
    ClassVisibilityAnswer() = TVisibilityAnswer();
    FilterVisibilityAnswer() = TVisibilityAnswer();
  }
  static std::vector<int32_t> Entries(const TObjectClassList& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.At(i));
    return out;
  }

  TFiltersOnServices services_;
  TMacroBlock sub_{nullptr, "S", false};
  TConfig* config_ = nullptr;
  TBlock* block_ = nullptr;
  TConnection* conn_ = nullptr;
};

TEST_F(NewObjectClasses, NewObjectsTakeTheConfigurationsClasses) {
  struct Case {
    bool allCurrent;
    std::vector<int32_t> current;
    bool allShown;
    std::vector<int32_t> shown;
    std::vector<int32_t> given;
  } cases[] = {
      {false, {2}, false, {1}, {2}},     // the current classes when in use
      {true, {}, true, {}, {0, 1, 2}},   // else every class when all are shown
      {true, {}, false, {1, 0}, {1, 0}}, // else the shown classes
  };
  for (const Case& c : cases) {
    config_->AllCurrent = c.allCurrent;
    config_->CurrentClasses.Clear();
    for (int32_t v : c.current) config_->CurrentClasses.Add(v);
    config_->AllClasses = c.allShown;
    config_->ShownClasses.Clear();
    for (int32_t v : c.shown) config_->ShownClasses.Add(v);
    block_->Classes.Clear();
    AssignClassesToNew(&sub_, block_, nullptr);
    EXPECT_EQ(Entries(block_->Classes), c.given);
  }
  // Objects with classes keep them; the selection form reaches selected
  // objects only.
  config_->AllCurrent = false;
  config_->CurrentClasses.Clear();
  config_->CurrentClasses.Add(1);
  block_->Classes.Clear();
  block_->Classes.Add(0);
  auto* other = new TRecordingBlock(&sub_, "Other", nullptr);
  auto* selected = new TRecordingBlock(&sub_, "Sel", nullptr);
  block_->SetSelected(1);
  selected->SetSelected(1);
  conn_->SetSelected(1);
  AssignClassesToNew(&sub_, nullptr, nullptr);
  EXPECT_EQ(Entries(block_->Classes), std::vector<int32_t>{0});
  EXPECT_EQ(Entries(selected->Classes), std::vector<int32_t>{1});
  EXPECT_TRUE(other->Classes.IsEmpty());
  EXPECT_EQ(Entries(conn_->Classes), std::vector<int32_t>{1});

  // With classes off nothing is given.
  services_.ClassesOn = false;
  selected->Classes.Clear();
  AssignClassesToNew(&sub_, nullptr, nullptr);
  EXPECT_TRUE(selected->Classes.IsEmpty());
}

TEST_F(NewObjectClasses, HiddenNewObjectsAskAboutClasses) {
  config_->AllClasses = false;
  config_->NoClassShown = false;
  config_->ShownClasses.Add(0);
  block_->Classes.Add(1);  // hidden
  block_->SetSelected(1);
  struct Case {
    int32_t choice;
    bool remember;
    std::vector<std::string> log;
    bool allShownAfter;
  } cases[] = {
      {1, false, {"class 1"}, true},
      {2, false, {"class 1", "warn InvisibleClassesAdded"}, false},
  };
  for (const Case& c : cases) {
    TRecordingQuestions questions;
    questions.Choice = c.choice;
    questions.Remember = c.remember;
    config_->AllClasses = false;
    config_->ShownClasses.Clear();
    config_->ShownClasses.Add(0);
    ClassVisibilityAnswer() = TVisibilityAnswer();
    EXPECT_EQ(CheckClassVisibility(&sub_, nullptr), c.choice);
    EXPECT_EQ(questions.Log, c.log);
    EXPECT_EQ(config_->AllClasses, c.allShownAfter);
    EXPECT_EQ(config_->ShownClasses.IsEmpty(), c.allShownAfter);
  }

  // A remembered "do nothing" shows neither the question nor the warning,
  // and the next stored choice is preselected when asked again.
  TRecordingQuestions questions;
  ClassVisibilityAnswer() = {2, true};
  EXPECT_EQ(CheckClassVisibility(&sub_, nullptr), 2);
  EXPECT_TRUE(questions.Log.empty());
  ClassVisibilityAnswer().Remember = false;
  questions.Choice = 2;
  CheckClassVisibility(&sub_, nullptr);
  EXPECT_EQ(questions.Log.front(), "class 2");

  // Nothing hidden (a visible class, or no class while objects without a
  // class are shown): no question.
  questions.Log.clear();
  block_->Classes.Clear();
  config_->NoClassShown = true;
  EXPECT_EQ(CheckClassVisibility(&sub_, nullptr), 0);
  // A given connection is checked alone.
  conn_->Classes.Add(2);
  EXPECT_EQ(CheckClassVisibility(&sub_, conn_), 2);
  EXPECT_EQ(questions.Log, (std::vector<std::string>{"class 2", "warn InvisibleClassesAdded"}));
}

TEST_F(NewObjectClasses, HiddenByFiltersAsksAboutFilters) {
  // Filter 2 is on with its option "class 2".
  TClassFilter& filter = SchemeClassFilters().Filters.emplace_back();
  filter.Id = 2;
  TClassFilterOption& option = filter.Options.emplace_back();
  option.Id = 1;
  option.Condition.Kind = TClassFilterOperation::okClass;
  option.Condition.Class = 2;
  struct TFiltersCleared {
    ~TFiltersCleared() { SchemeClassFilters().Clear(); }
  } cleared;
  TClassFilterState& state = sub_.FilterStates.Active.States.emplace_back();
  state.FilterId = 2;
  state.EnsureOption(1);
  block_->SetSelected(1);
  block_->Classes.Add(0);
  {
    TRecordingQuestions questions;
    questions.Choice = 2;
    CheckFilterVisibility(&sub_, nullptr);
    EXPECT_EQ(questions.Log, (std::vector<std::string>{"filter 1", "warn InvisibleFiltersAdded"}));
    EXPECT_EQ(FilterIdsOfStates(sub_.FilterStates.Active), std::vector<int32_t>{2});
  }
  {
    TRecordingQuestions questions;
    questions.Choice = 1;
    CheckFilterVisibility(&sub_, nullptr);
    EXPECT_EQ(questions.Log, std::vector<std::string>{"filter 2"});
    EXPECT_TRUE(sub_.FilterStates.Active.Empty());
    EXPECT_EQ(FilterIdsOfStates(sub_.FilterStates.Inactive), std::vector<int32_t>{2});
    // The option chosen is kept for when the filter is on again.
    EXPECT_EQ(sub_.FilterStates.Inactive.States[0].FindOption(1), 0);
    // Without filters nothing is asked.
    questions.Log.clear();
    CheckFilterVisibility(&sub_, nullptr);
    EXPECT_TRUE(questions.Log.empty());
  }
}

TEST_F(NewObjectClasses, CommonClassesOfTheSelection) {
  auto* second = new TRecordingBlock(&sub_, "Two", nullptr);
  block_->SetSelected(1);
  second->SetSelected(1);
  block_->Classes.Add(0);
  block_->Classes.Add(2);
  second->Classes.Add(2);
  second->Classes.Add(0);
  second->Classes.Add(1);
  EXPECT_EQ(CommonClassesText(&sub_), "классы \"A\",\"C\"");
  conn_->SetSelected(1);
  conn_->Classes.Add(2);
  EXPECT_EQ(CommonClassesText(&sub_), "класс \"C\"");
  conn_->Classes.Clear();
  EXPECT_EQ(CommonClassesText(&sub_), "");
  services_.ClassesOn = false;
  conn_->SetSelected(2);
  EXPECT_EQ(CommonClassesText(&sub_), "");
}

// The pass flags of objects that have just arrived (the selection), marked
// from the subsystem's caches, are those a whole pass gives every object:
// the paint after a paste then marks nothing again.
TEST_F(NewObjectClasses, ArrivedObjectsTakeTheMarksAWholePassGives) {
  // Filter 2 passes objects of class 2.
  TClassFilter& filter = SchemeClassFilters().Filters.emplace_back();
  filter.Id = 2;
  TClassFilterOption& option = filter.Options.emplace_back();
  option.Id = 1;
  option.Condition.Kind = TClassFilterOperation::okClass;
  option.Condition.Class = 2;
  struct TFiltersCleared {
    ~TFiltersCleared() { SchemeClassFilters().Clear(); }
  } cleared;
  struct Case {
    const char* what;
    bool allShown;
    std::vector<int32_t> shown;
    bool noClassShown;
    bool filterOn;
    bool passBefore;      // a whole pass made before the objects arrive
    int32_t classCountAfter;  // the scheme's class count once they are in
  } cases[] = {
      {"shown classes", false, {0, 2}, false, false, true, 3},
      {"no class shown for classless", false, {1}, true, false, true, 3},
      {"all shown", true, {}, false, false, true, 3},
      {"filter on", false, {0, 1, 2}, false, true, true, 3},
      {"filter on, all shown", true, {}, false, true, true, 3},
      {"no pass before", false, {2}, false, true, false, 3},
      // Class 3 unknown shows everything until a paste brings it.
      {"a shown class arrives", false, {3}, false, false, true, 4},
      {"a class arrives beside the shown", false, {0}, false, true, true, 4},
  };
  const std::vector<std::vector<int32_t>> oldClasses = {{}, {0}, {1}, {2}, {0, 2}, {3}};
  const std::vector<std::vector<int32_t>> newClasses = {{}, {1}, {2}, {3}, {1, 2}};
  for (const Case& c : cases) {
    TMacroBlock sub(nullptr, "S", false);
    TConfig* config = sub.CurrentLayerConfig();
    ASSERT_NE(config, nullptr);
    config->AllClasses = c.allShown;
    config->ShownClasses.Clear();
    for (int32_t v : c.shown) config->ShownClasses.Add(v);
    config->NoClassShown = c.noClassShown;
    // Classless arrivals take class 1.
    config->AllCurrent = false;
    config->CurrentClasses.Clear();
    config->CurrentClasses.Add(1);
    if (c.filterOn) sub.FilterStates.Active.States.emplace_back().FilterId = 2;
    if (c.filterOn) sub.FilterStates.Active.States.back().EnsureOption(1);
    services_.ClassCount = 3;
    auto add = [&](const std::vector<std::vector<int32_t>>& classes, const char* stem) {
      for (size_t i = 0; i < classes.size(); ++i) {
        auto* b = new TRecordingBlock(&sub, stem + std::to_string(i), nullptr);
        auto* k = new TRecordingConnection(&sub);
        for (int32_t v : classes[i]) b->Classes.Add(v), k->Classes.Add(v);
        b->SetSelected(1);
        k->SetSelected(1);
      }
    };
    add(oldClasses, "Old");
    sub.DeselectAll();
    if (c.passBefore) sub.ApplyVisibility();
    add(newClasses, "New");
    services_.ClassCount = c.classCountAfter;
    TRecordingQuestions questions;
    questions.Choice = 2;  // the objects stay as they are
    SettleNewObjectClasses(&sub, nullptr, nullptr);
    auto marks = [&] {
      sub.ApplyVisibility();
      std::vector<uint32_t> bits;
      for (TBlock* b = sub.FirstChild; b; b = b->Next)
        bits.push_back(b->Options & (boClassVisible | boFilterVisible));
      for (TConnection* k = sub.FirstConn; k; k = k->Next) bits.push_back(k->Flags & 0x410);
      return bits;
    };
    const std::vector<uint32_t> kept = marks();
    sub.ResetCachedVisibility(false);
    EXPECT_EQ(kept, marks()) << c.what;
  }
  services_.ClassCount = 3;
}

}  // namespace
