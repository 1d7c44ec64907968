// The C declarations the variable list editor writes for its rows, checked
// as whole texts.
#include <gtest/gtest.h>

#include <string>

#include "variables/array_var.h"
#include "builtin_kinds_scope.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_edit.h"
#include "variables/var_factory.h"

namespace {

// The result has no owner yet: callers pass it straight to AppendField or to a TArrayVar.
TVar* MakeDeclVar(char letter, const char* name) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  return var;
}

// Pads a macro line as the generator does and adds its number.
std::string DeclLine(std::string line, int n) {
  // Text shorter than 60 characters is filled up to 60, anything longer gets a single blank.
  // "#define Start (*((char *)(pStart)))" has 35 characters and so gets 25 blanks before "// 0".
  line.append(line.size() < 60 ? 60 - line.size() : 1, ' ');
  return line + "// " + std::to_string(n) + "\r\n";
}

// Separates the defines from the undefs, so code put in its place sees the macros and code after
// the block does not.
const std::string kDeclRemark = "\r\n// Вставьте сюда функцию модели блока\r\n\r\n";

class CDeclarationsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
  // The variables local to a test body are gone by now, so the kinds outlast them.
  void TearDown() override { UnregisterBuiltInVarKinds(); }

  // Gives edit three rows: two signals and a double. The structure built here dies on return while
  // the tests query edit later, so the lists must not depend on it. With blockMode false the
  // structure has a type name, and the rows are used for macros that take a base address.
  void LoadStartReadyX(bool blockMode = true) {
    TStructVar vars("", blockMode ? "" : "T", 0);
    vars.AppendField(MakeDeclVar('S', "Start"));
    vars.AppendField(MakeDeclVar('S', "Ready"));
    vars.AppendField(MakeDeclVar('D', "x"));
    edit.Setup(&vars, 0x1FFF, 5, blockMode, nullptr, nullptr);
  }

  TVarEdit edit;
};

TEST_F(CDeclarationsTest, DataFormDefines) {
  LoadStartReadyX();
  // Data form: each name stands for the value itself, reached from one unnumbered base pointer
  // named after the first row. Equal sizes are gathered into a product, so x lies at 2*ZPX_VSZ_S.
  // The undefs run in reverse, and the base that the others use goes last.
  const std::string expected =
      "#define pStart ((char *)(BlockData->VarTreeData))\r\n" +
      DeclLine("#define Start (*((char *)(pStart)))", 0) +
      DeclLine("#define Ready (*((char *)(pStart+ZPX_VSZ_S)))", 1) +
      DeclLine("#define x (*((ZPX_VAL_D *)(pStart+2*ZPX_VSZ_S)))", 2) + kDeclRemark +
      "#undef x\r\n#undef Ready\r\n#undef Start\r\n#undef pStart\r\n";
  EXPECT_EQ(edit.DefineList(false, false), expected);
}

TEST_F(CDeclarationsTest, PointerFormDefinesWithNumbers) {
  LoadStartReadyX();
  // In pointer form the first row's macro is the base as well, so it is numbered like the rest and
  // no extra line precedes it. The _NUM lines are indented, neither padded nor numbered, and each
  // is undefined just before its pointer.
  const std::string expected =
      DeclLine("#define pStart ((char *)(BlockData->VarTreeData))", 0) +
      "  #define Start_NUM 0\r\n" + DeclLine("#define pReady ((char *)(pStart+ZPX_VSZ_S))", 1) +
      "  #define Ready_NUM 1\r\n" + DeclLine("#define px ((ZPX_VAL_D *)(pStart+2*ZPX_VSZ_S))", 2) +
      "  #define x_NUM 2\r\n" + kDeclRemark +
      "#undef x_NUM\r\n#undef px\r\n#undef Ready_NUM\r\n#undef pReady\r\n"
      "#undef Start_NUM\r\n#undef pStart\r\n";
  EXPECT_EQ(edit.DefineList(true, true), expected);
}

TEST_F(CDeclarationsTest, PointerTypesAndForms) {
  // Matrices and run-time values stay pointers even in data form;
  // strings and structures yield the pointer stored in their slot.
  TStructVar vars("", "", 0);
  vars.AppendField(MakeDeclVar('I', "n"));
  // The element has an empty name; the name that the list shows belongs to the matrix and is set
  // on the field afterwards.
  vars.AppendField(new TArrayVar(MakeDeclVar('D', "")));
  vars.GetField(1)->Name.SetUtf8("m");
  vars.AppendField(MakeDeclVar('A', "s"));
  vars.AppendField(MakeDeclVar('V', "v"));
  vars.AppendField(MakeDeclVar('H', "h"));
  edit.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  // Offsets of unlike kinds are added up in row order, so h follows I, M, A and V. The base is a
  // char pointer although n is an integer, so those byte sizes can be added without a cast. Rows
  // that stay pointers keep the p prefix in their undef too.
  const std::string expected =
      "#define pn ((char *)(BlockData->VarTreeData))\r\n" +
      DeclLine("#define n (*((ZPX_VAL_I *)(pn)))", 0) +
      DeclLine("#define pm ((ZPX_VAL_PTR *)(pn+ZPX_VSZ_I))", 1) +
      DeclLine("#define s (*((ZPX_VAL_A *)(pn+ZPX_VSZ_I+ZPX_VSZ_M)))", 2) +
      DeclLine("#define pv ((ZPX_VAL_PTR *)(pn+ZPX_VSZ_I+ZPX_VSZ_M+ZPX_VSZ_A))", 3) +
      DeclLine("#define h (*((ZPX_VAL_H *)(pn+ZPX_VSZ_I+ZPX_VSZ_M+ZPX_VSZ_A+ZPX_VSZ_V)))", 4) +
      kDeclRemark + "#undef h\r\n#undef pv\r\n#undef s\r\n#undef pm\r\n#undef n\r\n#undef pn\r\n";
  EXPECT_EQ(edit.DefineList(false, false), expected);
}

TEST_F(CDeclarationsTest, StructureRowYieldsItsStoredPointer) {
  TStructVar vars("", "", 0);
  auto* pair = new TStructVar("s", "Pair", 0);
  pair->AppendField(MakeDeclVar('D', "a"));
  vars.AppendField(pair);
  edit.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  // Row positions run one ahead of the macro numbers: the row at 1 is written with number 0. A
  // structure is labelled with its type name, and its field a gets no macro of its own.
  EXPECT_EQ(edit.RowAt(1)->TypeLabel, "Pair");
  EXPECT_EQ(edit.DefineList(false, false),
            "#define ps ((char *)(BlockData->VarTreeData))\r\n" +
                DeclLine("#define s (*((ZPX_VAL_PTR *)(ps)))", 0) + kDeclRemark +
                "#undef s\r\n#undef ps\r\n");
  EXPECT_EQ(edit.PointerDeclarations(), "void *s=(BlockData->VarTreeData);\r\n");
}

TEST_F(CDeclarationsTest, UnnamedRowsKeepTheirNumbers) {
  // Starts without variables and adds two rows that stay unnamed before naming the row at position
  // 3. The unnamed rows still use up numbers 0 and 1, so k gets 2, yet they add no offset: k, the
  // first named row, lies at the base address itself.
  edit.Setup(nullptr, 0x1FFF, 5, true, nullptr, nullptr);
  edit.InsertRow(0);
  edit.InsertRow(0);
  edit.SelectRow(3);
  edit.CommitName("k");
  const std::string expected = DeclLine("#define pk ((ZPX_VAL_D *)(BlockData->VarTreeData))", 2) +
                               kDeclRemark + "#undef pk\r\n";
  EXPECT_EQ(edit.DefineList(true, false), expected);
}

TEST_F(CDeclarationsTest, EmptyPointerListIsJustTheRemark) {
  edit.Setup(nullptr, 0x1FFF, 5, true, nullptr, nullptr);
  EXPECT_EQ(edit.DefineList(true, false), kDeclRemark);
  // The structure form has bare line breaks where the block form has its remark.
  EXPECT_EQ(edit.StructDefineList(true), "\r\n\r\n\r\n");
  EXPECT_EQ(edit.PointerDeclarations(), "");
}

TEST_F(CDeclarationsTest, LongLineGetsOneBlankBeforeTheComment) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeDeclVar('S', "a"));
  // With this name the define is 74 characters long, past the 60 that lines are padded to.
  vars.AppendField(MakeDeclVar('D', "a_rather_long_variable_name_for_c"));
  edit.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  const std::string text = edit.DefineList(false, false);
  const std::string line =
      "#define a_rather_long_variable_name_for_c (*((ZPX_VAL_D *)(pa+ZPX_VSZ_S))) // 1\r\n";
  EXPECT_NE(text.find(line), std::string::npos) << text;
}

TEST_F(CDeclarationsTest, StructureFieldMacros) {
  LoadStartReadyX(false);
  // There is no shared base pointer here: each macro takes the structure's address as its argument
  // and stands alone. The argument is cast to char * before an offset is added, so a caller may
  // pass a pointer of another type. Start lies at offset 0 and needs no such step.
  const std::string data =
      DeclLine("#define Start(base) (*((char *)(base)))", 0) +
      DeclLine("#define Ready(base) (*((char *)(((char*)(base))+ZPX_VSZ_S)))", 1) +
      DeclLine("#define x(base) (*((ZPX_VAL_D *)(((char*)(base))+2*ZPX_VSZ_S)))", 2) +
      "\r\n\r\n\r\n#undef x\r\n#undef Ready\r\n#undef Start\r\n";
  EXPECT_EQ(edit.StructDefineList(false), data);
  // The addresses are the same as in data form, only without the dereference and with p before the
  // name.
  const std::string pointers = DeclLine("#define pStart(base) ((char *)(base))", 0) +
                               DeclLine("#define pReady(base) ((char *)(((char*)(base))+ZPX_VSZ_S))", 1) +
                               DeclLine("#define px(base) ((ZPX_VAL_D *)(((char*)(base))+2*ZPX_VSZ_S))", 2) +
                               "\r\n\r\n\r\n#undef px\r\n#undef pReady\r\n#undef pStart\r\n";
  EXPECT_EQ(edit.StructDefineList(true), pointers);
}

TEST_F(CDeclarationsTest, PointerDeclarations) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeDeclVar('S', "Start"));
  vars.AppendField(MakeDeclVar('S', "Ready"));
  vars.AppendField(MakeDeclVar('I', "n"));
  vars.AppendField(MakeDeclVar('V', "v"));
  edit.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  // These are real C variables, so they bear the plain names. Start is a char pointer, so offsets
  // from it already count bytes; n then needs a cast to its own type, while v is a void pointer
  // and takes the address as it is.
  EXPECT_EQ(edit.PointerDeclarations(),
            "char *Start=(char *)(BlockData->VarTreeData);\r\n"
            "char *Ready=(Start+ZPX_VSZ_S);\r\n"
            "ZPX_VAL_I *n=(ZPX_VAL_I *)(Start+2*ZPX_VSZ_S);\r\n"
            "void *v=(Start+2*ZPX_VSZ_S+ZPX_VSZ_I);\r\n");
}

TEST_F(CDeclarationsTest, WiderFirstRowIsSeenAsBytesBeforeOffsetsAreAdded) {
  // Offsets count bytes: added to a double pointer they would count doubles.
  TStructVar vars("", "", 0);
  vars.AppendField(MakeDeclVar('D', "x"));
  vars.AppendField(MakeDeclVar('D', "y"));
  edit.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  // Were ZPX_VSZ_D 8, adding it to px directly would move 8 doubles, 64 bytes, instead of one. In
  // pointer form the first row serves as the base with its own type, so it is cast back to char *
  // first.
  EXPECT_EQ(edit.DefineList(true, false),
            DeclLine("#define px ((ZPX_VAL_D *)(BlockData->VarTreeData))", 0) +
                DeclLine("#define py ((ZPX_VAL_D *)(((char *)px)+ZPX_VSZ_D))", 1) + kDeclRemark +
                "#undef py\r\n#undef px\r\n");
  EXPECT_EQ(edit.PointerDeclarations(),
            "ZPX_VAL_D *x=(ZPX_VAL_D *)(BlockData->VarTreeData);\r\n"
            "ZPX_VAL_D *y=(ZPX_VAL_D *)(((char *)x)+ZPX_VSZ_D);\r\n");
}

}  // namespace
