#include <gtest/gtest.h>

#include <string>

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/validate_name_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

class NameValidatorTest : public ::testing::Test {
 protected:
  void TearDown() override { HelperObjects().DeleteAll(); }
  // A validator linked into the program's set, as the create functions make
  // it; `used` goes in through the generic accessor as lines.
  static TValidateNameHelper* Validator(uint32_t flags, const char* defaultName,
                                        const char* used = nullptr) {
    void* handle = LinkNewHelperObject(new TValidateNameHelper(flags, defaultName));
    if (used) zpxSetObjectStrA(handle, 3, 0, used);
    return HelperObjectAs<TValidateNameHelper>(handle, hocNameValidator);
  }
};

TEST_F(NameValidatorTest, CorrectsNamesByTheCreationFlags) {
  const struct {
    uint32_t Flags;
    const char* Default;
    const char* Used;  // lines, or null for no used names
    const char* Name;
    const char* Expected;
    int32_t ExpectedFlags;
  } cases[] = {
      // Trimming alone is no change.
      {0, nullptr, nullptr, " name ", "name", vnrValid},
      {0, nullptr, nullptr, "\tname\r\n", "name", vnrValid},
      // An empty name takes the default, made unique like any other.
      {0, "Name1", "Name1", "", "Name2", vnrDefaultTaken | vnrNumberAppended},
      {0, "Item", nullptr, "   ", "Item", vnrDefaultTaken},
      {0, nullptr, nullptr, nullptr, "Name1", vnrDefaultTaken},
      // Identifiers: "_" before a leading digit and for the blank.
      {vnoIdentifier, nullptr, nullptr, "1 a", "_1_a", vnrCharsChanged},
      {vnoIdentifier, nullptr, nullptr, "abc_1", "abc_1", vnrValid},
      {vnoIdentifier | vnoTranslit, nullptr, nullptr, "Щука", "Schuka", vnrCharsChanged},
      // Block-name characters.
      {vnoBlockNameChars, nullptr, nullptr, "a:b$c@d", "a_b_c_d", vnrCharsChanged},
      {vnoBlockNameChars, nullptr, nullptr, "a b", "a b", vnrValid},
      // Nothing but "_" left by a correction: the default instead.
      {vnoIdentifier, "Var", nullptr, "- +", "Var", vnrCharsChanged},
      {vnoBlockNameChars, "Pos", nullptr, ":$@", "Pos", vnrCharsChanged},
      {vnoBlockNameChars, "Pos", "Pos", ":$@", "Pos1", vnrCharsChanged | vnrNumberAppended},
      // A name typed as "___" with no correction stays.
      {vnoIdentifier, "Var", nullptr, "___", "___", vnrValid},
      // Unique names: the lowest free number after the stem.
      {0, nullptr, "x\nx1\nx3", "x", "x2", vnrNumberAppended},
      {0, nullptr, "x\nx1\nx3", "x1", "x2", vnrNumberAppended},
      {0, nullptr, "x\nx1\nx3", "x2", "x2", vnrValid},
      // Letter case: taken unless the case-sensitive option is given.
      {0, nullptr, "Gain", "GAIN", "GAIN1", vnrNumberAppended},
      {vnoCaseSensitive, nullptr, "Gain", "GAIN", "GAIN", vnrValid},
      {vnoCaseSensitive, nullptr, "Gain", "Gain", "Gain1", vnrNumberAppended},
      // All corrections together.
      {vnoIdentifier | vnoBlockNameChars, "N", "a_b", " a:b ", "a_b1",
       vnrCharsChanged | vnrNumberAppended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name ? c.Name : "<null>") + " flags " + std::to_string(c.Flags));
    TValidateNameHelper* v = Validator(c.Flags, c.Default, c.Used);
    std::string result;
    EXPECT_EQ(v->Validate(c.Name, result), c.ExpectedFlags);
    EXPECT_EQ(result, c.Expected);
    EXPECT_EQ(v->Check(c.Name), c.ExpectedFlags);
  }
}

TEST_F(NameValidatorTest, FurtherNamesAreAvoidedTogetherWithUsedNames) {
  void* handle = LinkNewHelperObject(new TValidateNameHelper(0, nullptr));
  auto* v = HelperObjectAs<TValidateNameHelper>(handle, hocNameValidator);
  zpxSetObjectStrA(handle, 4, 0, "  Out ");
  std::string result;
  EXPECT_EQ(v->Validate("out", result), vnrNumberAppended);
  EXPECT_EQ(result, "out1");
  // Numbers of both lists count: Out1 is further, out2 used.
  zpxSetObjectStrA(handle, 4, 0, "Out1");
  zpxSetObjectStrA(handle, 1, 0, " out2 ");
  EXPECT_EQ(v->Validate("out", result), vnrNumberAppended);
  EXPECT_EQ(result, "out3");
  // Replacing the further names by nothing leaves only the used one.
  zpxSetObjectStrA(handle, 5, 0, nullptr);
  EXPECT_TRUE(v->FurtherNames().isEmpty());
  EXPECT_EQ(v->Validate("out", result), vnrValid);
  EXPECT_EQ(v->Validate("out2", result), vnrNumberAppended);
  EXPECT_EQ(result, "out1");
}

TEST_F(NameValidatorTest, NameListsAndDefaultFollowTheStringProperties) {
  void* handle = LinkNewHelperObject(new TValidateNameHelper(0, "  Tank  "));
  auto* v = HelperObjectAs<TValidateNameHelper>(handle, hocNameValidator);
  EXPECT_EQ(v->DefaultName(), "Tank");

  zpxSetObjectStrA(handle, 3, 0, "a\r\nb\rc\n");
  EXPECT_EQ(v->UsedNames(), QStringList({"a", "b", "c"}));
  zpxSetObjectStrA(handle, 1, 0, "   ");  // nothing to add
  zpxSetObjectStrA(handle, 1, 0, nullptr);
  EXPECT_EQ(v->UsedNames().size(), 3);
  zpxSetObjectStrW(handle, 3, 0, nullptr);
  EXPECT_TRUE(v->UsedNames().isEmpty());

  // A null default keeps the current one, in either encoding; a blank one
  // gives "Name1".
  zpxSetObjectStrA(handle, 2, 0, nullptr);
  zpxSetObjectStrW(handle, 2, 0, nullptr);
  EXPECT_EQ(v->DefaultName(), "Tank");
  zpxSetObjectStrW(handle, 2, 0, u" Вход ");
  EXPECT_EQ(v->DefaultName(), "Вход");
  zpxSetObjectStrA(handle, 2, 0, " ");
  EXPECT_EQ(v->DefaultName(), "Name1");
}

TEST_F(NameValidatorTest, CopiesAreTheModelsToFree) {
  TValidateNameHelper* v = Validator(vnoIdentifier, nullptr, "B_1");
  int32_t flags = -1;
  char* a = v->ValidateCopyA(" b 1", &flags);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a, "b_2");
  EXPECT_EQ(flags, vnrCharsChanged | vnrNumberAppended);
  zpxFree(a);
  char16_t* w = v->ValidateCopyW(nullptr, &flags);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::u16string(w), u"Name1");
  EXPECT_EQ(flags, vnrDefaultTaken);
  zpxFree(w);
}

}  // namespace
