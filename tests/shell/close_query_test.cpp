/*
 * Checks the decision whether the program may close, as a table of states run through
 * RunCloseQuery. A recorder stands in for the message boxes, the save and the switch of mode: its
 * hooks give the answers set for the row and note each call. Each row compares both the returned
 * permission and the exact list of calls, so a question asked needlessly or in the wrong order
 * fails even when the permission is right.
 */
#include "shell/close_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box_flags.h"

namespace {

// The hooks record what the query did, in order.
struct TCloseQueryRecorder {
  std::vector<std::string> Steps;
  bool ControllerYes = false;
  int32_t SaveAnswer = kIdNo;
  bool SaveWorks = true;

  // The hooks hold a pointer to this recorder, so it must outlive them and stay where it is.
  TCloseQueryHooks Hooks() {
    TCloseQueryHooks h;
    h.StopRunThenClose = [this] { Steps.push_back("stop"); };
    h.ShowControllerRefusal = [this] { Steps.push_back("refusal"); };
    h.AskControllerClose = [this] {
      Steps.push_back("ask controller");
      return ControllerYes;
    };
    h.AskSave = [this] {
      Steps.push_back("ask save");
      return SaveAnswer;
    };
    h.LeaveCalcMode = [this] { Steps.push_back("edit mode"); };
    h.Save = [this] {
      Steps.push_back("save");
      return SaveWorks;
    };
    return h;
  }
};

// The state from which the save question is reached. The other inputs keep their defaults, and
// each row changes only what it is about.
TCloseQueryInputs ModifiedScheme() {
  TCloseQueryInputs in;
  in.Modified = true;
  in.Root = true;
  return in;
}

}  // namespace

TEST(CloseQueryTest, EachStepDecidesInItsOrder) {
  struct Case {
    const char* name;
    TCloseQueryInputs in;
    bool controllerYes;
    // Rows that must not reach the save question mostly carry kIdCancel, so asking it by mistake
    // would also forbid the close.
    int32_t saveAnswer;
    bool saveWorks;
    bool allowed;
    std::vector<std::string> steps;
  };
  // Takes the inputs by value, so base stays as it was for the next row.
  auto with = [](TCloseQueryInputs in, auto change) {
    change(in);
    return in;
  };
  const TCloseQueryInputs base = ModifiedScheme();
  const Case cases[] = {
      {"running: stop, close after the run", with(base, [](auto& i) { i.Running = true; }), false,
       kIdYes, true, false, {"stop"}},
      {"silent mode discards without a question",
       with(base, [](auto& i) { i.SilentMode = true; }), false, kIdYes, true, true, {}},
      {"controller refuses",
       with(base, [](auto& i) { i.ControllerAttached = true; i.ControllerCloseWarning = 2; }),
       true, kIdNo, true, false, {"refusal"}},
      {"controller asks, No",
       with(base, [](auto& i) { i.ControllerAttached = true; i.ControllerCloseWarning = 1; }),
       false, kIdNo, true, false, {"ask controller"}},
      {"controller asks, Yes, then the save question",
       with(base, [](auto& i) { i.ControllerAttached = true; i.ControllerCloseWarning = 1; }),
       true, kIdNo, true, true, {"ask controller", "ask save"}},
      {"warning without a controller is not asked",
       with(base, [](auto& i) { i.ControllerCloseWarning = 2; }), false, kIdNo, true, true,
       {"ask save"}},
      {"save: Cancel", base, false, kIdCancel, true, false, {"ask save"}},
      {"save: No", base, false, kIdNo, true, true, {"ask save"}},
      {"save: Yes", base, false, kIdYes, true, true, {"ask save", "save"}},
      {"save: Yes in calculation mode", with(base, [](auto& i) { i.CalcMode = true; }), false,
       kIdYes, true, true, {"ask save", "edit mode", "save"}},
      {"save: Yes but the save failed", base, false, kIdYes, false, false, {"ask save", "save"}},
      {"not modified", with(base, [](auto& i) { i.Modified = false; }), false, kIdCancel, true,
       true, {}},
      {"no scheme", with(base, [](auto& i) { i.Root = false; }), false, kIdCancel, true, true, {}},
      {"editing off", with(base, [](auto& i) { i.EnableEdit = false; }), false, kIdCancel, true,
       true, {}},
      {"silent save saves on unload", with(base, [](auto& i) { i.SilentSave = true; }), false,
       kIdCancel, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each row, as Steps only grows.
    TCloseQueryRecorder recorder;
    recorder.ControllerYes = c.controllerYes;
    recorder.SaveAnswer = c.saveAnswer;
    recorder.SaveWorks = c.saveWorks;
    EXPECT_EQ(RunCloseQuery(c.in, recorder.Hooks()), c.allowed);
    EXPECT_EQ(recorder.Steps, c.steps);
  }
}
