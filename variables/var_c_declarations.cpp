// The C declarations of the editor's rows: macros and pointer declarations
// through which a model function written in C reaches each variable of its
// block in the data area, or each field of a structure from a base pointer.
// The data area is laid out in row order without padding, so each row sits
// at its Offset, written as a sum of size macros. Values there may lie at any
// byte, so every wider value is reached through the model header's
// unaligned types (ZPX_VAL_*), never through a plain double* or void**.

#include <string>

#include "variables/var_edit.h"

namespace {

enum class CDeclStyle { BlockMacros, StructMacros, Declarations };

// The pointer type of a row and whether the declaration casts to it.
std::string CDeclPointerType(const TVarEditData& row, CDeclStyle style, bool* cast) {
  if (cast) *cast = true;
  const bool declarations = style == CDeclStyle::Declarations;
  if (row.Levels > 0 || row.Letter == 'M' || row.Letter == 'V' || row.Letter == '{') {
    if (declarations) {
      if (cast) *cast = false;
      return "void *";
    }
    return "ZPX_VAL_PTR *";
  }
  switch (row.Letter) {
    case 'A':
      return "ZPX_VAL_A *";
    case 'C':
    case 'L':
    case 'S':
      if (declarations && cast) *cast = row.Offset == 0;
      return "char *";
    case 'D':
      return "ZPX_VAL_D *";
    case 'F':
      return "ZPX_VAL_F *";
    case 'H':
      return "ZPX_VAL_H *";
    case 'I':
      return "ZPX_VAL_I *";
    default:
      return "void *";
  }
}

// The base the later rows add their offsets to, named after the row at
// offset 0: offsets count bytes, so a base of a wider pointer type is
// seen as char* first.
std::string CDeclByteBase(const TVarEditData& row, const std::string& name, CDeclStyle style) {
  if (CDeclPointerType(row, style, nullptr) == "char *") return name;
  return "((char *)" + name + ")";
}

// Matrices and run-time values are reached through their slot's address.
bool CDeclPointerForm(const TVarEditData& row, bool pointersOnly) {
  return pointersOnly || row.Levels > 0 || row.Letter == 'M' || row.Letter == 'V';
}

// Pads a macro line to 60 bytes (one blank when longer) and appends the
// row's number as a comment.
void CDeclFinishLine(std::string& text, std::string line, int32_t number) {
  if (line.size() < 60)
    line.append(60 - line.size(), ' ');
  else
    line += ' ';
  text += line + "// " + std::to_string(number) + "\r\n";
}

}  // namespace

std::string TVarEdit::DefineList(bool pointersOnly, bool numbers) const {
  std::string text;
  std::string base;
  if (!pointersOnly && !rows_.empty()) {
    base = "p" + rows_.front()->Name;
    text += "#define " + base + " ((char *)(BlockData->VarTreeData))\r\n";
  }
  for (int32_t n = 0; n < Count(); ++n) {
    const TVarEditData& row = *rows_[static_cast<size_t>(n)];
    if (row.Name.empty()) continue;
    const bool pointerForm = CDeclPointerForm(row, pointersOnly);
    std::string address;
    if (row.Offset != 0) {
      address = base + "+" + row.OffsetExpr;
    } else if (pointersOnly) {
      address = "BlockData->VarTreeData";
      base = CDeclByteBase(row, "p" + row.Name, CDeclStyle::BlockMacros);
    } else {
      address = base;
    }
    std::string line = pointerForm ? "#define p" : "#define ";
    line += row.Name + (pointerForm ? " ((" : " (*((");
    line += CDeclPointerType(row, CDeclStyle::BlockMacros, nullptr) + ")(" + address;
    line += pointerForm ? "))" : ")))";
    CDeclFinishLine(text, line, n);
    if (numbers) text += "  #define " + row.Name + "_NUM " + std::to_string(n) + "\r\n";
  }
  text += "\r\n// " + Text(VetCTextRemark) + "\r\n\r\n";
  for (int32_t n = Count() - 1; n >= 0; --n) {
    const TVarEditData& row = *rows_[static_cast<size_t>(n)];
    if (row.Name.empty()) continue;
    if (numbers) text += "#undef " + row.Name + "_NUM\r\n";
    text += (CDeclPointerForm(row, pointersOnly) ? "#undef p" : "#undef ") + row.Name + "\r\n";
  }
  if (!pointersOnly && !rows_.empty()) text += "#undef p" + rows_.front()->Name + "\r\n";
  return text;
}

std::string TVarEdit::StructDefineList(bool pointersOnly) const {
  std::string text;
  for (int32_t n = 0; n < Count(); ++n) {
    const TVarEditData& row = *rows_[static_cast<size_t>(n)];
    if (row.Name.empty()) continue;
    const bool pointerForm = CDeclPointerForm(row, pointersOnly);
    const std::string address =
        row.Offset != 0 ? "((char*)(base))+" + row.OffsetExpr : std::string("base");
    std::string line = pointerForm ? "#define p" : "#define ";
    line += row.Name + (pointerForm ? "(base) ((" : "(base) (*((");
    line += CDeclPointerType(row, CDeclStyle::StructMacros, nullptr) + ")(" + address;
    line += pointerForm ? "))" : ")))";
    CDeclFinishLine(text, line, n);
  }
  text += "\r\n\r\n\r\n";
  for (int32_t n = Count() - 1; n >= 0; --n) {
    const TVarEditData& row = *rows_[static_cast<size_t>(n)];
    if (row.Name.empty()) continue;
    text += (CDeclPointerForm(row, pointersOnly) ? "#undef p" : "#undef ") + row.Name + "\r\n";
  }
  return text;
}

std::string TVarEdit::PointerDeclarations() const {
  std::string text;
  std::string base;
  for (const auto& rowPtr : rows_) {
    const TVarEditData& row = *rowPtr;
    if (row.Name.empty()) continue;
    bool cast = true;
    const std::string type = CDeclPointerType(row, CDeclStyle::Declarations, &cast);
    std::string address;
    if (row.Offset == 0) {
      address = "BlockData->VarTreeData";
      base = CDeclByteBase(row, row.Name, CDeclStyle::Declarations);
    } else {
      address = base + "+" + row.OffsetExpr;
    }
    text += type + row.Name + "=" + (cast ? "(" + type + ")" : std::string()) + "(" + address +
            ");\r\n";
  }
  return text;
}
