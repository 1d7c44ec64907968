// The test block WindowTest: its setup runs one generator test through the
// program. The texts of "template.mdl" and "model.mdl" go to the template
// service's setup window (request 0 of "ProcessVarAndFunc", reached through
// the program as any compiler module reaches it); the model text generated
// on OK is written to "out.mdl" and back to "model.mdl"; when nothing could
// be generated, neither is written.

#include <QString>
#include <QStringList>

#include "file_helpers.h"
#include "foundation/utf_codec.h"
#include "library_exports.h"
#include "library_files.h"
#include "service_table.h"
#include "text_helpers.h"

namespace wv3 {

int32_t WindowTestModel(int32_t mode) {
  if (mode != ZPX_BFM_SETUP) return 0;
  QStringList templ, model;
  LoadUtf8Lines(&templ, FullFilePathW(QStringLiteral("template.mdl")), false);
  LoadUtf8Lines(&model, FullFilePathW(QStringLiteral("model.mdl")), false);
  const QString texts[3] = {templ.join(QStringLiteral("\r\n")), model.join(QStringLiteral("\r\n")),
                            QStringLiteral("EndStep=1")};
  ZPX_WCHAR* in[3];
  for (int i = 0; i < 3; ++i) in[i] = const_cast<ZPX_WCHAR*>(UStrChars(texts[i]));
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  Svc.zpxInitExecToolExtData(&record);
  record.Command = 0;
  record.NInStrings = 3;
  record.InStringsW = in;
  record.NOutStrings = 0;
  record.OutStringsW = nullptr;
  Svc.zpxExecToolExtW(0, u"ProcessVarAndFunc", u"$DLL$\\Wv3.dll", &record);
  templ.clear();
  // A null text: nothing was generated (the block's content holds a name
  // that generated code cannot carry), and the model text stays as it is.
  if (record.NOutStrings >= 1 && record.OutStringsW && record.OutStringsW[0]) {
    const QString generated = UStrFromChars(record.OutStringsW[0]);
    model = generated.isEmpty() ? QStringList() : TextToLines(generated);
    WriteLinesIfChanged(FullFilePathW(QStringLiteral("out.mdl")), &model, false);
    WriteLinesIfChanged(FullFilePathW(QStringLiteral("model.mdl")), &model, false);
  }
  Svc.zpxClearExecToolExtResults(&record);
  return 0;
}

}  // namespace wv3

WV3_EXPORT int32_t WindowTest(int32_t mode, ZPX_BLOCKDATA*, void*) {
  return wv3::WindowTestModel(mode);
}
