// The model of DeStair: each step its output table is its input table with
// the steps removed (de_stair.h), or a plain copy of it.

#include <cstring>
#include <string>

#include "library_exports.h"
#include "library_state.h"
#include "service_table.h"
#include "small_blocks/de_stair.h"
#include "small_blocks/small_block_vars.h"

namespace wv3 {

namespace {

// Positions in the block's variable table. dvArg, dvValue and dvTolerance must stay consecutive,
// because Setup reaches them by adding the dialog field number to dvArg.
enum TDeStairVar { dvStart = 0, dvInput = 2, dvOutput = 3, dvArg = 4, dvValue = 5,
                   dvTolerance = 6, dvPassThrough = 7 };

void* Matrix(void* block, int32_t index) {
  int32_t size = 0;
  return Svc.zpxGetBlockVarBase(block, index, &size);
}

// Leaves the output alone when either matrix has no base pointer; otherwise it ends as the reduced
// table or as a copy of the input.
void Step(void* block) {
  void* in = Matrix(block, dvInput);
  void* out = Matrix(block, dvOutput);
  if (!in || !out) return;
  int32_t rows = 0, cols = 0;
  const auto* x = static_cast<const double*>(Svc.zpxGetVarArrayParams(in, &rows, &cols));
  // A column number of -1 fails the range check in DeStairRows, which then answers nullopt and
  // leads to the plain copy.
  const auto kept = DeStairRows(
      x, rows, cols, SmallBlockValue<int32_t>(block, dvArg, -1),
      SmallBlockValue<int32_t>(block, dvValue, -1), SmallBlockValue<double>(block, dvTolerance),
      SmallBlockValue<uint8_t>(block, dvPassThrough) != 0, Library.HugeDouble);
  // The test of kept comes first because the resize reads its size. A kept list has at least one
  // entry, as row 0 stays.
  if (!kept || !Svc.zpxResizeVarArray(out, static_cast<int32_t>(kept->size()), cols, 0, nullptr)) {
    Svc.zpxCopyVarArray(out, in);
    return;
  }
  int32_t outRows = 0, outCols = 0;
  auto* y = static_cast<double*>(Svc.zpxGetVarArrayParams(out, &outRows, &outCols));
  // The loop below writes kept->size() * cols doubles, so the resized matrix must have exactly
  // that shape.
  if (!y || outRows != static_cast<int32_t>(kept->size()) || outCols != cols) {
    Svc.zpxCopyVarArray(out, in);
    return;
  }
  // With 3 columns and kept rows {0, 2}, k = 1 copies x[6..8] to y[3..5].
  for (size_t k = 0; k < kept->size(); ++k)
    std::memcpy(y + k * cols, x + static_cast<size_t>((*kept)[k]) * cols, sizeof(double) * cols);
}

// Copies the text before freeing the service's buffer; a null text becomes an empty string.
std::string CurrentText(void* block, int32_t index) {
  int32_t length = 0;
  char* text = Svc.zpxGetBlockVarDefValueStrA(block, index, &length);
  std::string result = text ? text : "";
  if (text) Svc.zpxFree(text);
  return result;
}

int32_t Setup(ZPX_BLOCKDATA* bd) {
  void* block = bd->Block;
  void* form = Svc.zpxFORMCreateW(0, -1, -1, u"Удаление ступенек");
  if (!form) return 0;
  Svc.zpxFORMAddEditW(form, -1, 1, ZPX_FORMCTRL_UPDOWN, u"Колонка аргумента:", 50);
  Svc.zpxFORMAddEditW(form, -1, 2, ZPX_FORMCTRL_UPDOWN, u"Колонка значения:", 50);
  Svc.zpxFORMAddEditW(form, -1, 3, ZPX_FORMCTRL_EDIT, u"Погрешность проверки:", 80);
  // Both column fields step by 1 from a minimum of 0, since columns count from zero.
  for (int32_t id : {1, 2}) {
    Svc.zpxSetObjectInt(form, id, 3, 1);
    Svc.zpxSetObjectInt(form, id, 4, 0);
  }
  Svc.zpxSetObjectInt(form, 1, 0, SmallBlockValue<int32_t>(block, dvArg));
  Svc.zpxSetObjectInt(form, 2, 0, SmallBlockValue<int32_t>(block, dvValue));
  Svc.zpxSetObjectStrA(form, 3, 0, CurrentText(block, dvTolerance).c_str());
  const bool confirmed = Svc.zpxFORMShowModalEx(form, nullptr) != 0;
  if (confirmed) {
    // Fields 1, 2 and 3 go to variables 4, 5 and 6 as text, which is how CurrentText reads the
    // tolerance back.
    for (int32_t id = 1; id <= 3; ++id) {
      const char* text = Svc.zpxGetObjectStrA(form, id, 0);
      Svc.zpxSetBlockVarDefValueStrA(block, dvArg + id - 1, text ? text : "");
    }
    SetSmallBlockValue<uint8_t>(block, dvStart, 1);
  }
  Svc.zpxDeleteObject(form);
  return confirmed ? 1 : 0;
}

int32_t DeStairModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  switch (mode) {
    case ZPX_BFM_MODEL:
      Step(bd->Block);
      return 0;
    case ZPX_BFM_VARCHECK:
      return StructureCheckAnswer(modeData, "{SSMDMDIIDL");
    case ZPX_BFM_SETUP:
      return Setup(bd);
    default:
      return 0;
  }
}

}  // namespace

}  // namespace wv3

WV3_EXPORT int32_t DeStair(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::DeStairModel(mode, data, modeData);
}
