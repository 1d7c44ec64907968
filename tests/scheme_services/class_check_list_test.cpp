// The class list frame's check list as data: loading a class list, storing
// the checks back, names by text, and when the "all" buttons may be used.

#include <gtest/gtest.h>

#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"
#include "scheme_services/class_check_list.h"

namespace {

// Gives the tests a class holder of their own with Pumps at index 0, Main valves at 1 and Sensors
// at 2, so the shared scheme classes are not touched.
class ClassCheckList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Pumps", "Main valves", "Sensors"})
      classes_.AddClass(nullptr, true)->Name.SetUtf8(name);
  }
  TObjectClassHolder classes_;
  TClassCheckList list_;
};

TEST_F(ClassCheckList, LoadsAndStoresTheCheckedClasses) {
  TObjectClassList classes;
  classes.Add(2);
  classes.Add(7);  // no such class: nothing is checked for it
  classes.Add(0);
  list_.LoadClasses(classes, classes_);
  EXPECT_EQ(list_.Checked, (std::vector<bool>{true, false, true}));
  TObjectClassList stored;
  list_.StoreClasses(stored);
  ASSERT_EQ(stored.Count(), 2);
  EXPECT_EQ(stored.At(0), 0);  // ascending, whatever the order loaded
  EXPECT_EQ(stored.At(1), 2);
  TClassCheckList empty;
  // Storing replaces the content of the target: the two entries from before are gone, not added
  // to.
  empty.StoreClasses(stored);
  EXPECT_TRUE(stored.IsEmpty());
}

TEST_F(ClassCheckList, CheckedNamesAsTextAndBack) {
  list_.LoadNames(classes_);
  EXPECT_EQ(list_.CheckedNamesText(true), "");
  EXPECT_EQ(list_.CheckedNamesText(false), "");
  // Names are matched without regard to case, a name with a space stands in quotes, and a name
  // that is not in the list is passed over. The flag chooses between one comma-separated line
  // (true) and one name per line (false).
  list_.SetCheckedNames("sensors,\"MAIN VALVES\",Unknown", true);
  EXPECT_EQ(list_.Checked, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(list_.CheckedNamesText(true), "\"Main valves\",Sensors");
  EXPECT_EQ(list_.CheckedNamesText(false), "Main valves\r\nSensors\r\n");
  // Setting names replaces the checks, so Main valves and Sensors go off.
  list_.SetCheckedNames("Pumps\r\n", false);
  EXPECT_EQ(list_.Checked, (std::vector<bool>{true, false, false}));
}

TEST_F(ClassCheckList, TheAllButtonsFollowTheChecks) {
  struct Case {
    const char* what;
    std::vector<bool> checked;
    bool enabled;
    // allOn needs an enabled list with at least one unchecked item, allOff an enabled list with at
    // least one checked item. An empty list has neither.
    bool allOn, allOff;
  } cases[] = {
      {"none checked", {false, false, false}, true, true, false},
      {"some checked", {true, false, false}, true, true, true},
      {"all checked", {true, true, true}, true, false, true},
      {"list disabled", {true, false, false}, false, false, false},
      {"no items", {}, true, false, false},
  };
  for (const Case& c : cases) {
    TClassCheckList list;
    // Only the number of items matters here; Items and Checked must have the same length.
    list.Items.resize(c.checked.size(), "x");
    list.Checked = c.checked;
    list.Enabled = c.enabled;
    EXPECT_EQ(list.AllOnEnabled(), c.allOn) << c.what;
    EXPECT_EQ(list.AllOffEnabled(), c.allOff) << c.what;
  }
}

}  // namespace
