// The variable-set editor through the model API alone.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api_scheme_fixture.h"
#include "service_api/zpx_model_api.h"

namespace {

class VsServices : public ::testing::Test {
 protected:
  void TearDown() override { zpxDeleteObject(vs); }
  int32_t Fields() { return zpxGetObjectInt(vs, 0, 0); }
  std::string FieldName(int32_t index) {
    const char* name = zpxGetObjectStrA(vs, 14, index);
    return name ? name : "(null)";
  }
  std::string TypeName() {
    const char* name = zpxGetObjectStrA(vs, 3, 0);
    return name ? name : "(null)";
  }
  TApiSchemeFixture scheme;
  void* vs = zpxVSCreateEditor();
};

TEST_F(VsServices, AddVarRefusesTakenNamesMatricesByLetterAndUnknownTypes) {
  scheme.AddStructType("Point", "DD");
  struct {
    const char* what;
    const char* name;
    char letter;
    const char* structName;
    int32_t flags;
    int32_t depth;
    int32_t result;
  } const cases[] = {
      {"first x", "x", 'D', nullptr, 1, 0, 0},
      {"x again", "x", 'D', nullptr, 1, 0, -1},
      {"x with a free name", "x", 'D', nullptr, 65537, 0, 1},
      {"matrix letter", "m", 'M', nullptr, 0, 0, -1},
      {"no identifier", "1abc", 'D', nullptr, 0, 0, -1},
      {"unknown structure type", "p", '{', "Nope", 0, 0, -1},
      {"structure without type name", "p", '{', nullptr, 0, 0, -1},
      {"known structure type", "p", '{', "Point", 0, 0, 2},
      {"matrix of matrices", "mm", 'D', nullptr, 32, 2, 3},
      {"matrices nested too deep", "deep", 'D', nullptr, 0, 100000, -1},
      {"inserted in front", "first", 'I', nullptr, 2, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zpxVSAddVarA(vs, c.what[0] == 'i' ? 0 : -1, c.name, c.letter, c.structName, c.flags,
                           c.depth, "0"),
              c.result)
        << c.what;
  EXPECT_EQ(Fields(), 5);
  EXPECT_EQ(FieldName(0), "first");
  EXPECT_EQ(FieldName(2), "x1");

  const char* name = nullptr;
  char letter = 0;
  const char* structName = nullptr;
  int32_t flags = 0;
  int32_t depth = -1;
  const char* remark = nullptr;
  ASSERT_EQ(zpxVSGetVarParamsA(vs, 4, &name, &letter, &structName, &flags, &depth, &remark), 1);
  EXPECT_STREQ(name, "mm");
  EXPECT_EQ(letter, 'D');
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(flags & 32, 32);
  ASSERT_EQ(zpxVSGetVarParamsA(vs, 3, &name, &letter, &structName, nullptr, &depth, nullptr), 1);
  EXPECT_EQ(letter, '{');
  EXPECT_STREQ(structName, "Point");
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(zpxVSGetVarParamsA(vs, 9, &name, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  const ZPX_WCHAR* wide = nullptr;
  ASSERT_EQ(zpxVSGetVarParamsW(vs, 1, &wide, nullptr, nullptr, &flags, nullptr, nullptr), 1);
  EXPECT_EQ(std::u16string(wide), u"x");
  EXPECT_EQ(flags & 3, 1);  // an input

  // Flags and remarks: a quoted remark asks for the remark to be shown.
  EXPECT_EQ(zpxVSAddVarW(vs, -1, u"k 'gain'", 'D', nullptr, 2 | 8, 0, nullptr), 5);
  ASSERT_EQ(zpxVSGetVarParamsA(vs, 5, &name, nullptr, nullptr, &flags, nullptr, &remark), 1);
  EXPECT_STREQ(name, "k");
  EXPECT_STREQ(remark, "gain");
  EXPECT_EQ(flags & (2 | 8 | 128), 2 | 8 | 128);
  EXPECT_EQ(zpxGetObjectInt(vs, 12, 5) & 0x8B, 2 | 8 | 128);
  EXPECT_EQ(zpxVSSetVarFlags(vs, 5, 0x0B, 1), 1);
  EXPECT_EQ(zpxGetObjectInt(vs, 12, 5) & 3, 1);
  EXPECT_EQ(zpxVSSetVarFlags(vs, 50, 0xFF, 1), 0);

  // A structure type reached through a type rename.
  EXPECT_EQ(zpxVSAddTypeRenameA(vs, "Old", "Point"), 0);
  EXPECT_EQ(zpxVSAddTypeRenameA(vs, "Same", "Same"), -1);
  EXPECT_EQ(zpxVSAddVarA(vs, -1, "q", '{', "Old", 0, 0, nullptr), 6);
  EXPECT_EQ(zpxVSUsesStructTypeA(vs, "Point"), 1);
  EXPECT_EQ(zpxVSUsesStructTypeW(vs, u"Other"), 0);
  EXPECT_EQ(zpxVSUsesStructTypeA(vs, nullptr), 0);

  for (void* bad : {static_cast<void*>(nullptr), scheme.Root()})
    EXPECT_EQ(zpxVSAddVarA(bad, -1, "z", 'D', nullptr, 0, 0, nullptr), -1);
}

TEST_F(VsServices, AddingByTypeTextAndByDescription) {
  scheme.AddStructType("Point", "DD");
  EXPECT_EQ(zpxVSAddVarByTypeTextA(vs, -1, "a", "double", 0, nullptr), 0);
  EXPECT_EQ(zpxVSAddVarByTypeTextW(vs, -1, u"m", u"Матрица\nМассив\nСигнал", 0, nullptr), 1);
  EXPECT_EQ(zpxVSAddVarByTypeTextA(vs, -1, "p", "Point", 0, nullptr), 2);
  EXPECT_EQ(zpxVSAddVarByTypeTextA(vs, -1, "q", "Nope", 0, nullptr), -1);
  char letter = 0;
  int32_t flags = 0;
  int32_t depth = 0;
  ASSERT_EQ(zpxVSGetVarParamsA(vs, 1, nullptr, &letter, nullptr, &flags, &depth, nullptr), 1);
  EXPECT_EQ(letter, 'S');
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(flags & 32, 32);
  zpxCommandObject(vs, 7);
  EXPECT_EQ(zpxVSAddVarByDescrA(vs, -1, "int name \"n\" default 3"), 0);
  EXPECT_EQ(zpxVSAddVarByDescrA(vs, -1, "int name \"n\" default 3"), 1);
  EXPECT_EQ(zpxVSAddVarByDescrW(vs, 0, u"double name \"d\""), 0);
  EXPECT_EQ(zpxVSAddVarByDescrA(vs, -1, "blob name \"b\""), -1);
  EXPECT_EQ(zpxVSAddVarByDescrA(vs, -1, nullptr), -1);
  EXPECT_EQ(Fields(), 3);
  EXPECT_EQ(FieldName(0), "d");
  EXPECT_EQ(FieldName(2), "n1");
  int32_t length = -1;
  char* text = zpxVSGetVarDefValueStrA(vs, 2, &length);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "3");
  EXPECT_EQ(length, 1);
  zpxFree(text);
  ZPX_WCHAR* wide = zpxVSGetVarDefValueStrW(vs, 2, &length);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"3");
  zpxFree(wide);
  EXPECT_EQ(zpxVSGetVarDefValueStrA(vs, 7, &length), nullptr);
  EXPECT_EQ(length, 0);
}

TEST_F(VsServices, DescriptionsNameTheStructureByAHeadingOrATypeValue) {
  struct {
    const char* text;
    int32_t result;
    const char* typeName;
    int32_t fields;
  } const cases[] = {
      {"struct type \"Name\"\n begin\n  double name \"a\"\n  int name \"b\"\n end\n", 1, "Name", 2},
      {"struct\n begin\n  double name \"a\"\n end\n", 1, "", 1},
      // Another first word with a "type" value after it is passed over, and
      // the value names the structure.
      {"x type \"Other\"\ndouble name \"q\"\n", 1, "Other", 1},
      // Without one the text is a bare list from its first line.
      {"double name \"a\"\nint name \"b\"\nsignal name \"c\"\n", 1, "", 3},
      {"double name \"a\"\nblob name \"b\"\n", 0, "", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zpxVSCreateByDescrA(vs, c.text), c.result) << c.text;
    EXPECT_EQ(TypeName(), c.typeName) << c.text;
    EXPECT_EQ(Fields(), c.fields) << c.text;
  }
  EXPECT_EQ(zpxVSCreateByDescrW(vs, u"struct type \"W\"\n begin\n  int name \"i\"\n end\n"), 1);
  EXPECT_EQ(TypeName(), "W");
  EXPECT_STREQ(zpxGetObjectStrA(vs, 13, 0), "{I}");
  EXPECT_EQ(zpxVSCreateByDescrA(vs, nullptr), 0);
}

TEST_F(VsServices, AutoConnectionsAreListedOncePerPair) {
  EXPECT_EQ(zpxVSAddAutoConnA(vs, "u", "ctrl"), 0);
  EXPECT_EQ(zpxVSAddAutoConnA(vs, "u", "ctrl"), -1);
  EXPECT_EQ(zpxVSAddAutoConnW(vs, u"u", u"other"), 1);
  EXPECT_STREQ(zpxVSFindAutoConnA(vs, "u"), "ctrl");
  EXPECT_EQ(std::u16string(zpxVSFindAutoConnW(vs, u"u")), u"ctrl");
  EXPECT_EQ(zpxVSFindAutoConnA(vs, "v"), nullptr);
  EXPECT_EQ(zpxGetObjectInt(vs, 1, 0), 2);
  EXPECT_STREQ(zpxGetObjectStrA(vs, 5, 1), "other");
  EXPECT_EQ(zpxCommandObjectEx(vs, 9, 0, 0), 1);
  EXPECT_STREQ(zpxGetObjectStrA(vs, 4, 0), "u");
  EXPECT_EQ(zpxGetObjectStrA(vs, 4, 5), nullptr);

  EXPECT_EQ(zpxVSCreateAutoConnsByDescrA(vs, "auto\n begin\n  var \"a\" ctrl \"b\"\n end\n"), 1);
  EXPECT_STREQ(zpxVSFindAutoConnA(vs, "a"), "b");
  EXPECT_EQ(zpxVSCreateAutoConnsByDescrW(vs, u"var \"c\" ctrl \"d\"\nvar \"e\" ctrl \"f\"\n"), 1);
  EXPECT_EQ(zpxGetObjectInt(vs, 1, 0), 2);
  EXPECT_EQ(zpxVSCreateAutoConnsByDescrA(vs, "bogus line\n"), 0);
}

TEST_F(VsServices, ApplyingToBlocksChecksTheShapeFirst) {
  void* a = scheme.Block("A");
  const std::string before = scheme.BlockVars(a);
  int32_t error = -1;
  // No structure yet, then no fitting block.
  EXPECT_EQ(zpxVSApplyToBlock(vs, a, &error), 0);
  EXPECT_EQ(error, 4);
  zpxVSAddVarA(vs, -1, "k", 'D', nullptr, 0, 0, nullptr);
  zpxVSAddVarA(vs, -1, "Ready", 'S', nullptr, 0, 0, nullptr);
  EXPECT_EQ(zpxVSApplyToBlock(vs, scheme.Block("Sub"), &error), 0);
  EXPECT_EQ(error, 5);
  EXPECT_EQ(zpxVSApplyToBlock(vs, scheme.Connection(), &error), 0);
  EXPECT_EQ(error, 5);
  EXPECT_EQ(zpxVSApplyToBlock(vs, a, &error), 0);
  EXPECT_EQ(error, 6);
  EXPECT_EQ(scheme.BlockVars(a), before);
  EXPECT_EQ(zpxVSApplyToBlock(vs, scheme.Block("In1"), &error), 0);
  EXPECT_EQ(error, 7);
  EXPECT_EQ(zpxVSApplyToBlock(nullptr, a, &error), 0);
  EXPECT_EQ(error, 4);

  ASSERT_EQ(zpxVSCreateByDescrA(vs, "signal name \"Go\"\nsignal name \"Done\"\ndouble name \"k\"\n"), 1);
  zpxSetObjectStrA(vs, 6, 0, "Named");
  ASSERT_EQ(zpxVSApplyToBlock(vs, a, &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(scheme.BlockVars(a), "Go:S,Done:S,k:D");

  zpxCommandObjectEx(vs, 8, 0, 0);
  zpxCommandObjectEx(vs, 8, 0, 0);
  ASSERT_EQ(Fields(), 1);
  ASSERT_EQ(zpxVSApplyToBlock(vs, scheme.Block("Out1"), &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(scheme.PortVarLetter(scheme.Block("Out1")), 'D');
  EXPECT_EQ(zpxVSApplyVarRenames(vs, a), 0);
}

TEST_F(VsServices, InstallingAStructureType) {
  int32_t error = -1;
  EXPECT_EQ(zpxVSInstallStruct(vs, &error), 0);
  EXPECT_EQ(error, 4);
  zpxVSAddVarA(vs, -1, "x", 'D', nullptr, 1, 0, nullptr);
  zpxVSAddVarA(vs, -1, "y", 'D', nullptr, 0, 0, nullptr);
  EXPECT_EQ(zpxVSInstallStruct(vs, &error), 0);
  EXPECT_EQ(error, 2);
  EXPECT_EQ(zpxVSInstallStruct(scheme.Root(), &error), 0);
  EXPECT_EQ(error, 4);

  zpxSetObjectStrA(vs, 6, 0, "Vec");
  EXPECT_EQ(zpxVSInstallStruct(vs, &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(scheme.StructTypeText("Vec"), "{DD}");
  const int types = scheme.StructTypeCount();
  EXPECT_EQ(zpxVSInstallStruct(vs, &error), 1);  // the same again: nothing added
  EXPECT_EQ(error, 0);
  EXPECT_EQ(scheme.StructTypeCount(), types);

  zpxVSAddVarA(vs, -1, "flag", 'L', nullptr, 0, 0, nullptr);
  EXPECT_EQ(zpxVSInstallStruct(vs, &error), 1);
  EXPECT_EQ(error, 1);
  EXPECT_NE(TypeName(), "Vec");
  EXPECT_EQ(scheme.StructTypeText(TypeName()), "{DDL}");
  EXPECT_EQ(scheme.StructTypeCount(), types + 1);
  EXPECT_EQ(scheme.StructTypeText("Vec"), "{DD}");
}

TEST_F(VsServices, CopiesOfBlocksAndConnectionsAndComparisons) {
  zpxVSAddAutoConnA(vs, "x", "y");
  zpxVSCreateFromBlock(vs, scheme.Block("A"), 0);
  EXPECT_EQ(Fields(), 3);
  EXPECT_EQ(zpxGetObjectInt(vs, 1, 0), 0);
  EXPECT_EQ(FieldName(2), "y");

  void* other = zpxVSCreateEditor();
  zpxVSCreateFromBlock(other, scheme.Block("A"), 1);
  EXPECT_EQ(zpxVSCompare(vs, other, 0), 1);
  zpxVSAddAutoConnA(other, "y", "Start");
  EXPECT_EQ(zpxVSCompare(vs, other, 0), 0);     // the auto-connections differ
  EXPECT_EQ(zpxVSCompare(vs, other, 1), 1);     // flags without 128 leave them out
  EXPECT_EQ(zpxVSCompare(vs, other, 0x81), 0);  // with 128 they count
  zpxVSAddVarA(other, -1, "z", 'D', nullptr, 0, 0, nullptr);
  EXPECT_EQ(zpxVSCompare(vs, other, 1), 0);
  EXPECT_EQ(zpxVSCompare(vs, nullptr, 0), 0);

  // A connection gives the value it carries, under the name asked.
  zpxVSCreateFromConnA(other, scheme.Connection(), "speed");
  EXPECT_EQ(zpxGetObjectInt(other, 0, 0), 1);
  EXPECT_STREQ(zpxGetObjectStrA(other, 14, 0), "speed");
  EXPECT_STREQ(zpxGetObjectStrA(other, 13, 0), "{D}");
  zpxVSCreateFromConnW(other, scheme.Bus(), u"ignored");  // a bus gives nothing
  EXPECT_EQ(zpxGetObjectInt(other, 0, 0), 1);
  zpxDeleteObject(other);

  ZPX_VARDESCRIPTION d{};
  d.servSize = sizeof d;
  ASSERT_EQ(zpxVSGetVarDescription(vs, 2, &d), 1);
  EXPECT_EQ(d.Type, 'D');
  EXPECT_STREQ(d.NameA, "y");
  EXPECT_EQ(zpxVSGetVarDescription(vs, -1, &d), 1);
  EXPECT_EQ(zpxVSGetVarDescription(vs, 3, &d), 0);

  EXPECT_EQ(zpxCommandObject(vs, 7), 1);
  EXPECT_EQ(Fields(), 0);
  EXPECT_EQ(zpxGetObjectStrA(vs, 3, 0), nullptr);
  EXPECT_EQ(zpxVSGetVarDescription(vs, -1, &d), 0);
}

TEST_F(VsServices, PropertiesAndEditorsWithoutAWindowLibrary) {
  zpxVSAddVarA(vs, -1, "a", 'D', nullptr, 0, 0, nullptr);
  zpxSetObjectStrW(vs, 15, 0, u"speed of a");
  const char* remark = nullptr;
  ASSERT_EQ(zpxVSGetVarParamsA(vs, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &remark), 1);
  EXPECT_STREQ(remark, "speed of a");
  EXPECT_EQ(zpxGetObjectInt(vs, 2, 0), 1);
  EXPECT_EQ(std::string(zpxGetObjectStrA(vs, 14, 9)), "");
  EXPECT_EQ(zpxCommandObjectEx(vs, 8, 4, 0), 0);
  EXPECT_EQ(zpxCommandObject(vs, 99), 0);
  EXPECT_EQ(zpxCommandObject(vs, 10), 1);
  EXPECT_EQ(zpxCommandObject(vs, 11), 1);
  EXPECT_EQ(zpxVSAddVarRenameA(vs, "a", "b"), 0);
  EXPECT_EQ(zpxVSAddVarRenameW(vs, u"b", u"c"), 0);  // a chain collapses
  EXPECT_EQ(zpxVSAddVarRenameA(nullptr, "a", "b"), -1);
  // No window library is installed here: nothing opens, nothing confirmed.
  EXPECT_EQ(zpxVSExecuteEditorA(vs, 1, 0, -1, "Переменные"), 0);
  EXPECT_EQ(zpxVSExecuteEditorW(vs, 0, 0, 5, nullptr), 0);
  EXPECT_EQ(zpxVSExecuteEditorExA(vs, 1, 0, 5, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxVSExecuteEditorExW(nullptr, 1, 0, 5, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxVSExecuteEditorA(vs, 1, 0, -1, "x"), 0);
  EXPECT_EQ(Fields(), 1);
}

}  // namespace
