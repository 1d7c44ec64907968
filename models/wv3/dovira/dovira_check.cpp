// The check of a DovIra parameter list that tells the user why a list
// cannot be searched.

#include "dovira/dovira_data.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"

namespace wv3 {

namespace {

QString FormText(const char* key, const char* text) {
  return LibraryText("TDovIraForm", key, 2, QString::fromUtf8(text));
}

}  // namespace

bool DovIraCheckParams(const TDovIraDataParameters& params, bool stopCalc) {
  const double missing = Library.HugeDouble;
  QString problem;
  if (params.Count() == 0) {
    problem = FormText("_NoAdjustableParamsSet", "Не заданы максимизируемые параметры");
  } else {
    // Ends at the first parameter with a problem, so the message tells of one parameter at a time.
    for (int32_t i = 0; i < params.Count() && problem.isEmpty(); ++i) {
      const TDovIraDataParameter& p = params[i];
      QString what;
      // The bounds are compared only when both have a value. A missing bound or equal bounds pass
      // here, and DovIraGridPointCount counts one point for such a range.
      if (p.min != missing && p.max != missing && p.max < p.min)
        what = FormText("_EndValueLessThanRight", "Конечное значение меньше начального");
      else if (p.startstep == missing || p.startstep == 0)
        what = FormText("_NoStartStep", "Не задан начальный шаг");
      if (!what.isEmpty())
        problem = FormatWithNumber(FormText("_ParamErrMsgPrefix", "Параметр %d:"), i) +
                  QLatin1Char(' ') + what;
    }
  }
  if (problem.isEmpty()) return true;
  problem += QLatin1Char('\n') + FormText("_MaxImpossibleErrSuffix", "Максимизация невозможна");
  if (stopCalc) Svc.zpxStopCalc();
  // The pointer from utf16 leads into the string's own buffer, so problem must stay alive and
  // unchanged during the call.
  Svc.zpxMessageBoxW(reinterpret_cast<const ZPX_WCHAR*>(problem.utf16()), nullptr, 48);
  return false;
}

}  // namespace wv3
