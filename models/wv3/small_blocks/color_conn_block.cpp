// The model of ColorConn: when its logical input switches, the connections
// of its subsystem that carry the chosen integer parameter value are given,
// or lose, an alternative appearance in the chosen colour.

#include <string>

#include "connection_colors.h"
#include "interface_group_holder.h"
#include "foundation/utf_codec.h"
#include "library_exports.h"
#include "service_table.h"
#include "small_blocks/small_block_vars.h"

namespace wv3 {

namespace {

// The settings of one block, owned through its BlockData. ParamId is derived from ParamName, so
// RegisterName has to follow each change of the name; Load and Setup both do this.
struct TColorConnData {
  std::string ParamName;
  int32_t ParamVal = 0;
  int32_t Color = 0;
  int32_t ParamId = 0;

  void RegisterName() {
    // An empty name is not registered and gives id 0.
    ParamId = ParamName.empty() ? 0 : Svc.zpxRegisterConnExtParamNameA(ParamName.c_str());
  }
};

// Positions of the block's variables: the switch that is read, and the switch state last acted on,
// which the model writes itself.
enum TColorConnVar { cvSwitch = 2, cvApplied = 3 };

// The section is chosen before the values are written, and command 7 is given after them, before
// the holder is deleted. ParamId is left out, as Load registers the name anew.
void Save(const TColorConnData& data) {
  void* ini = Svc.zpxINICreateTextHolder(1);
  if (!ini) return;
  Svc.zpxSetObjectStrA(ini, 5, 0, "Main");
  Svc.zpxINIWriteIntA(ini, "Color", data.Color);
  Svc.zpxINIWriteIntA(ini, "ParamVal", data.ParamVal);
  Svc.zpxINIWriteStringA(ini, "ParamName", data.ParamName.c_str());
  Svc.zpxCommandObjectEx(ini, 7, 0, 0);
  Svc.zpxDeleteObject(ini);
}

void Load(TColorConnData& data, const char* text) {
  void* ini = Svc.zpxINICreateTextHolder(1);
  if (!ini) return;
  Svc.zpxSetObjectStrA(ini, 1, 0, text ? text : "");
  Svc.zpxINIOpenSectionA(ini, "Main");
  // The current value serves as the default, so a key missing from the text leaves its field
  // unchanged.
  data.Color = Svc.zpxINIReadIntA(ini, "Color", data.Color);
  data.ParamVal = Svc.zpxINIReadIntA(ini, "ParamVal", data.ParamVal);
  const char* name = Svc.zpxINIReadStringA(ini, "ParamName", data.ParamName.c_str(), nullptr);
  // The text is copied into a temporary first, since `name` may be the default passed in, which is
  // ParamName's own buffer. It must also happen before the holder is deleted.
  data.ParamName = name ? std::string(name) : data.ParamName;
  Svc.zpxDeleteObject(ini);
  data.RegisterName();
}

// Shows the settings in a modal form and takes them over only on confirmation, answering 1 then
// and 0 otherwise. The control numbers 1, 2 and 3 tie the fields added, filled and read back to
// each other, so they must change together.
int32_t Setup(TColorConnData& data) {
  TInterfaceGroupHolder texts;
  texts.LoadGroup(QStringLiteral("TColorConnData"));
  const QString caption = texts.ObjectText("SetupWin", 1, QStringLiteral("Раскраска связей"));
  const QString color = texts.ObjectText("Color", 1, QStringLiteral("Цвет:"));
  const QString name =
      texts.ObjectText("ConnParamName", 1, QStringLiteral("Имя параметра связи (int):"));
  const QString value =
      texts.ObjectText("ConnParamValue", 1, QStringLiteral("Значение параметра связи:"));
  void* form = Svc.zpxFORMCreateW(0, -1, -1, UStrChars(caption));
  if (!form) return 0;
  Svc.zpxFORMAddEditW(form, -1, 1, ZPX_FORMCTRL_COLOR, UStrChars(color), 80);
  Svc.zpxFORMAddEditW(form, -1, 2, ZPX_FORMCTRL_EDIT, UStrChars(name), 80);
  Svc.zpxFORMAddEditW(form, -1, 3, ZPX_FORMCTRL_EDIT, UStrChars(value), 50);
  Svc.zpxSetObjectInt(form, 1, 0, data.Color);
  Svc.zpxSetObjectStrA(form, 2, 0, data.ParamName.c_str());
  Svc.zpxSetObjectStrA(form, 3, 0, std::to_string(data.ParamVal).c_str());
  const bool confirmed = Svc.zpxFORMShowModalEx(form, nullptr) != 0;
  if (confirmed) {
    // Results are read and copied while the form still exists; it is deleted after both outcomes.
    const char* text = Svc.zpxGetObjectStrA(form, 2, 0);
    data.ParamName = text ? text : "";
    data.Color = Svc.zpxGetObjectInt(form, 1, 0);
    const char* number = Svc.zpxGetObjectStrA(form, 3, 0);
    // strtol stops at the first character that does not fit: "12ab" gives 12, and a text without a
    // number gives 0.
    data.ParamVal = number ? static_cast<int32_t>(std::strtol(number, nullptr, 10)) : 0;
    data.RegisterName();
  }
  Svc.zpxDeleteObject(form);
  return confirmed ? 1 : 0;
}

int32_t ColorConnModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  // Handled before BlockData is read, because this call is what creates it.
  if (mode == ZPX_BFM_INIT) {
    bd->BlockData = new TColorConnData;
    return 0;
  }
  // Needs no block data, so it is answered even when none exists.
  if (mode == ZPX_BFM_VARCHECK) return StructureCheckAnswer(modeData, "{SSLL");
  auto* data = static_cast<TColorConnData*>(bd->BlockData);
  // Covers calls without an earlier init or after cleanup, which sets the pointer to null.
  if (!data) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL: {
      const uint8_t on = SmallBlockValue<uint8_t>(bd->Block, cvSwitch);
      // Acts on a change, not on each step: with the switch at 1 and the applied state at 0 the
      // connections are coloured and 1 is stored, so the next step with 1 does nothing. Back at 0
      // they lose the colour once.
      if (on != SmallBlockValue<uint8_t>(bd->Block, cvApplied)) {
        if (bd->Parent)
          ColorConnectionsByParam(bd->Parent, data->ParamId, data->ParamVal,
                                  static_cast<uint32_t>(data->Color), on != 0);
        // Stored even without a parent, so the change counts as handled then too.
        SetSmallBlockValue<uint8_t>(bd->Block, cvApplied, on);
      }
      return 0;
    }
    case ZPX_BFM_SETUP:
      return Setup(*data);
    case ZPX_BFM_RESETCALC:
      ResetConnectionColors(bd->Parent);
      return 0;
    case ZPX_BFM_LOADTXT:
      Load(*data, static_cast<const char*>(modeData));
      return 0;
    case ZPX_BFM_SAVETXT:
      Save(*data);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

}  // namespace wv3

// Stands outside the namespace with C linkage, so that the program finds the model by its plain
// name.
WV3_EXPORT int32_t ColorConn(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::ColorConnModel(mode, data, modeData);
}
