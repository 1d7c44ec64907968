// The rules for user names, the uniqueness and connection-variable checks
// and renaming a variable everywhere in a block's set.

#include <gtest/gtest.h>

#include "fake_host.h"
#include "userfuncs/user_name_rules.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

using wv3test::TFakeHost;

// The message a check showed (empty: none).
std::string ShownText(const TFakeHost& host) { return host.Boxes.empty() ? "" : host.Boxes.back().Text; }

// Names are trimmed before the checks, so " x\t" passes. Keywords are compared with case and "Int"
// is allowed, while the "zpx" prefix is found in any case and also behind a leading T. The
// reserved value name is refused only as a whole, so "errorValue1" passes. Underscores and the
// "Wv3" prefix are refused only in strict mode.
TEST(Wv3UserNameRules, EachRuleRefusesWithItsMessage) {
  struct Case {
    const char* Name;
    bool Strict;
    const char* Message;  // the start of the message, null: passes
  } const cases[] = {
      {"   ", false, "Переменная: имя не может быть пустым"},
      {"a_b", true, "Переменная: в имени не может содержаться символ подчеркивания"},
      {"a_b", false, nullptr},
      {"1x", false, "Переменная: введенное имя не является допустимым в языке C"},
      {"ёж", false, "Переменная: введенное имя не является допустимым в языке C"},
      {"a-b", false, "Переменная: введенное имя не является допустимым в языке C"},
      {"int", false, "Переменная: введенное имя совпадает с одним из ключевых слов языка C"},
      {"Int", false, nullptr},
      {"ZPXvalue", false, "Переменная: введенное имя не должно начинаться с \"zpx\""},
      {"TZpxVal", false, "Переменная: введенное имя не должно начинаться с \"zpx\""},
      {"tzpvar", false, nullptr},
      {"wv3x", true, "Переменная: введенное имя не должно начинаться с \"Wv3\""},
      {"wv3x", false, nullptr},
      {"errorValue", false, "Переменная: введенное имя используется в функциях как значение-признак"},
      {"errorValue1", false, nullptr},
      {" x\t", true, nullptr},
  };
  for (const Case& c : cases) {
    // A new host for each case starts with no message boxes, so the counts below belong to this
    // case alone.
    TFakeHost host;
    host.Attach();
    const bool ok = wv3::CheckUserNameRules(QString::fromUtf8(c.Name), QString(), true, 0, c.Strict);
    EXPECT_EQ(ok, c.Message == nullptr) << c.Name;
    if (c.Message) {
      ASSERT_EQ(host.Boxes.size(), 1u) << c.Name;
      // Finding the text at position 0 makes this a test for the start of the message, so the
      // table need not hold the full wording.
      EXPECT_EQ(host.Boxes[0].Text.rfind(c.Message, 0), 0u) << c.Name << ": " << host.Boxes[0].Text;
      EXPECT_EQ(host.Boxes[0].Flags, 48);
    } else {
      EXPECT_TRUE(host.Boxes.empty()) << c.Name;
    }
    // Silent checks answer the same.
    EXPECT_EQ(wv3::CheckUserNameRules(QString::fromUtf8(c.Name), QString(), false, 0, c.Strict), ok);
    // The silent call must not add a box to the one that the first call may have shown.
    EXPECT_LE(host.Boxes.size(), 1u);
  }
}

// The fourth argument selects the word the message starts with: 4 gives the one for functions, and
// a value without a word of its own, such as 9, falls back to the one for variables. A null string
// is refused like an empty one.
TEST(Wv3UserNameRules, TheMessageNamesTheKindOfNameAndTakesTheCaption) {
  TFakeHost host;
  host.Attach();
  EXPECT_FALSE(wv3::CheckUserNameRules(QString(), QStringLiteral("Окно"), true, 4, false));
  EXPECT_FALSE(wv3::CheckUserNameRules(QString(), QString(), true, 9, false));
  ASSERT_EQ(host.Boxes.size(), 2u);
  EXPECT_EQ(host.Boxes[0].Text, "Функция: имя не может быть пустым");
  EXPECT_EQ(host.Boxes[0].Caption, "Окно");
  EXPECT_EQ(host.Boxes[1].Text, "Переменная: имя не может быть пустым");
}

// Puts one name into each place the uniqueness check may look at, so a refusal can be traced to
// its source. The numeric list and the output tables start out unused, and tests that need them
// switch them on.
class Wv3NameUniqueness : public ::testing::Test {
 protected:
  void SetUp() override {
    Host.Attach();
    Set.NumVars.AddNewVar()->Name = "n";
    Set.SimpleVars.AddNewVar()->Name = "i";
    Set.ServVars.AddNewVar()->Name = "s";
    Set.UserFunctions.AddNew()->ResultVar = "r";
    Set.UserFunctions.AddNew();  // no result variable
    Set.OutTables.AddNew()->Name = "tab";
  }
  // Fixes the arguments the tests do not vary: messages are shown and the strict rules apply. The
  // except arguments name the entry being edited, whose own name must not count as a collision.
  bool Unique(const char* name, const wv3::TWv3UserVar* exceptVar = nullptr,
              int32_t exceptFunction = -1, bool forVariables = true,
              const wv3::TWv3OutTableFunction* exceptTable = nullptr) {
    return Set.CheckUserNameUnique(forVariables, QString::fromUtf8(name), exceptVar, exceptFunction,
                                   exceptTable, QString(), true, 0, true);
  }
  TFakeHost Host;
  wv3::TWv3UserVarsAndFuncs Set;
};

TEST_F(Wv3NameUniqueness, VariableNamesCollideWithListsAndResultVariables) {
  EXPECT_TRUE(Unique("n"));  // list N counts only while used
  Set.UseNumVars = true;
  EXPECT_FALSE(Unique("n"));
  // The name is trimmed before it is compared, so the blanks do not hide the collision. Case does
  // matter, as "I" passes below.
  EXPECT_FALSE(Unique(" i "));
  EXPECT_FALSE(Unique("s"));
  EXPECT_FALSE(Unique("r"));
  EXPECT_TRUE(Unique("r", nullptr, 0));  // the function being edited
  EXPECT_TRUE(Unique("i", Set.SimpleVars.At(0)));
  EXPECT_TRUE(Unique("I"));
  EXPECT_TRUE(Unique("tab"));
  // One box for each of the four refusals above; the calls that passed showed none.
  ASSERT_EQ(Host.Boxes.size(), 4u);
  EXPECT_EQ(Host.Boxes[0].Text, "Переменная: введенное имя уже используется в блоке");
  // The rules come first.
  EXPECT_FALSE(Unique("a_b"));
  EXPECT_NE(Host.Boxes.back().Text.find("подчеркивания"), std::string::npos);
}

// With forVariables false, the name is compared with the tables and not with the variables, so "i"
// passes although a variable has that name.
TEST_F(Wv3NameUniqueness, TableNamesCollideOnlyWhileTablesAreUsed) {
  EXPECT_TRUE(Unique("tab", nullptr, -1, false));
  Set.UseOutTables = true;
  EXPECT_FALSE(Unique("tab", nullptr, -1, false));
  EXPECT_TRUE(Unique("tab", nullptr, -1, false, Set.OutTables.At(0)));
  EXPECT_TRUE(Unique("i", nullptr, -1, false));
}

// A blank name means no connection variable and is allowed, unless the name has to come from the
// list. In that case it must match one of the variables, and "n" does so even though UseNumVars is
// off. The strict naming rules hold in both modes.
TEST_F(Wv3NameUniqueness, ConnectionVariables) {
  struct Case {
    bool FromList;
    const char* Name;
    bool Ok;
    const char* Message;
  } const cases[] = {
      {false, "  ", true, nullptr},
      {true, "  ", false, "Переменная связи: имя не может быть пустым"},
      {false, "other", true, nullptr},
      {true, "other", false, "Переменная связи: введенное имя не совпадает ни с одной из переменных функции"},
      {true, "n", true, nullptr},
      {false, "a_b", false, "Переменная связи: в имени не может содержаться символ подчеркивания, он зарезервирован для служебных переменных блока"},
  };
  for (const Case& c : cases) {
    // All cases share the fixture's host, and ShownText reads the last box, so a message left from
    // an earlier case would be taken for this one's.
    Host.Boxes.clear();
    Set.UserFunctions.ConnVarFromList = c.FromList;
    EXPECT_EQ(Set.CheckConnVarName(QString::fromUtf8(c.Name), QString(), true, 1), c.Ok) << c.Name;
    EXPECT_EQ(ShownText(Host), c.Message ? c.Message : "") << c.Name;
  }
}

// Output tables are searched for the name even while UseOutTables is off.
TEST_F(Wv3NameUniqueness, RenamingReachesTablesAndOptionallyFunctions) {
  Set.UserFunctions.At(0)->Body = "r = i * 2;";
  Set.UserFunctions.At(0)->ConnVar = "i";
  Set.OutTables.At(0)->Arg1 = "i";
  Set.OutTables.At(0)->Results << QStringLiteral("r");
  EXPECT_FALSE(Set.IsNameFreeOfOutTables("i"));
  EXPECT_TRUE(Set.IsNameFreeOfOutTables("j"));
  EXPECT_TRUE(Set.AnyFunctionUsesName("i"));
  EXPECT_FALSE(Set.AnyFunctionUsesName("j"));

  // The last argument decides whether functions are renamed too. Without it only the table's
  // argument changes and the function's body keeps "i".
  EXPECT_TRUE(Set.RenameVarEverywhere("i", "j", false));
  EXPECT_EQ(Set.OutTables.At(0)->Arg1, "j");
  EXPECT_EQ(Set.UserFunctions.At(0)->Body, "r = i * 2;");
  // The table already has "j", so this success comes from the function's body and connection
  // variable.
  EXPECT_TRUE(Set.RenameVarEverywhere("i", "j", true));
  EXPECT_EQ(Set.UserFunctions.At(0)->Body, "r = j * 2;");
  EXPECT_EQ(Set.UserFunctions.At(0)->ConnVar, "j");
  // Neither the tables nor the functions use "i" any more, and the result says that nothing was
  // renamed.
  EXPECT_FALSE(Set.RenameVarEverywhere("i", "k", true));
}

}  // namespace
