/*
 * Holds one graph's settings and moves them between three places: another instance, sections of a
 * saved text, and the settings window. The integration and drawing parts do their own reading and
 * writing, and the code here adds the arc switch and the four variable names and fixes the order
 * of the parts. Numbers are kept as texts and converted afterwards, so copying, loading and
 * confirming the window each end with UpdateNumbers on both parts. The window works on the form's
 * controls and touches the settings only after the names have passed the check for duplicates.
 */
#include "chain_settings.h"

#include <cstring>

#include "service_table.h"

namespace stovik {

namespace {

// The settings travel through a setup record, the same form ApplySetupRecord takes from elsewhere.
// The record is zeroed first and gets its size after the fill, so the size is right whatever
// FillSetupRecord wrote there.
void CopyNumIntSettings(TNumIntState& target, const TNumIntState& source) {
  TNumIntSetupRecord record;
  std::memset(&record, 0, sizeof record);
  source.FillSetupRecord(record);
  record.Size = static_cast<int32_t>(sizeof record);
  target.ApplySetupRecord(&record);
  target.UpdateNumbers();
}

// The variable-name inputs of the settings window: id, caption, the
// name shown while none is set.
struct TChainNameField {
  int32_t Id;
  const char* Caption;
  const char* Shown;
  TStr TGlobalData::*Name;
};
// The order matters within EditSettings: entry i gives both the control that is read into
// chosen[i] and the member that takes it.
const TChainNameField kChainNameFields[] = {
    {22, "Матрица коэффициентов (интенсивностей):", "A", &TGlobalData::IntensityName},
    {23, "Массив вероятностей состояний:", "p", &TGlobalData::PName},
    {24, "Массив [время, вероятности]:", "tp", &TGlobalData::TPName},
    {25, "Массив состояния расчета:", "Calc", &TGlobalData::CalcName},
};
constexpr int32_t kChainFieldCaption = 4, kChainControlBox = 0x200;
constexpr int32_t kChainPropValue = 0, kChainPropBox = 2;

// The present name is handed over as the default, so a missing key keeps it. The result may then
// be the target's own text, which is why StrNew runs before Adopt replaces it. An empty text is
// stored as null, meaning no name.
void ReadChainText(void* holder, const char* key, TStr& target) {
  const char* text = Svc.zpxINIReadStringA(holder, key, target.Text(), nullptr);
  target.Adopt(text && *text ? StrNew(text) : nullptr);
}

}  // namespace

// Compares each pair once. Null and empty names are skipped, so several unset variables don't
// clash: "A", "p", null, null passes, while "A", "p", "A", null fails at the first and third. Case
// counts, as strcmp compares bytes.
bool CheckDistinctNames(const char* message, const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    if (!names[i] || !*names[i]) continue;
    for (int j = i + 1; j < count; ++j) {
      if (!names[j] || std::strcmp(names[i], names[j]) != 0) continue;
      if (message) Svc.zpxMessageBoxA(message, nullptr, 48);
      return false;
    }
  }
  return true;
}

TGlobalData::TGlobalData()
    : IntensityName(StrNew("A")), PName(StrNew("p")), TPName(StrNew("tp")) {}

void TGlobalData::CopySettingsFrom(const TGlobalData& other) {
  AdjustArcs = other.AdjustArcs;
  IntensityName = other.IntensityName;
  PName = other.PName;
  TPName = other.TPName;
  CalcName = other.CalcName;
  CopyNumIntSettings(Calc, other.Calc);
  Draw = other.Draw;
  Draw.UpdateNumbers();
}

void TGlobalData::SaveSettings(void* holder) const {
  Svc.zpxSetObjectStrA(holder, 5, 0, "Global_Arcs");
  Svc.zpxINIWriteIntA(holder, "AdjustArcs", AdjustArcs ? 1 : 0);
  Svc.zpxSetObjectStrA(holder, 5, 0, "Global_Vars");
  Svc.zpxINIWriteStringA(holder, "DynamicIntensityMatrix", IntensityName.Text());
  Svc.zpxINIWriteStringA(holder, "DynamicPArray", PName.Text());
  Svc.zpxINIWriteStringA(holder, "DynamicTPArray", TPName.Text());
  Svc.zpxINIWriteStringA(holder, "DynamicCalcParams", CalcName.Text());
  Calc.WriteSettings(holder, "Global");
  Svc.zpxSetObjectStrA(holder, 5, 0, "Global_Draw");
  Draw.WriteKeys(holder);
}

void TGlobalData::LoadSettings(void* holder) {
  if (Svc.zpxINIOpenSectionA(holder, "Global_Arcs"))
    AdjustArcs = Svc.zpxINIReadIntA(holder, "AdjustArcs", AdjustArcs ? 1 : 0) != 0;
  if (Svc.zpxINIOpenSectionA(holder, "Global_Vars")) {
    ReadChainText(holder, "DynamicIntensityMatrix", IntensityName);
    ReadChainText(holder, "DynamicPArray", PName);
    ReadChainText(holder, "DynamicTPArray", TPName);
    ReadChainText(holder, "DynamicCalcParams", CalcName);
  }
  Calc.ReadSettings(holder, "Global");
  if (Svc.zpxINIOpenSectionA(holder, "Global_Draw")) Draw.ReadKeys(holder);
  // Done outside the section tests, so the numbers match the texts even when a section is absent.
  Calc.UpdateNumbers();
  Draw.UpdateNumbers();
}

bool TGlobalData::EditSettings() {
  void* form = Svc.zpxFORMCreateA(1, -1, -1, "Общие параметры");
  if (!form) return false;
  bool confirmed = false;
  try {
    int32_t tab = 0;
    AddPreviewPanel(form, &tab, 100, -1);
    Draw.AddSetupControls(form, &tab, "Общий вид", "Изменение цвета");
    Calc.AddNumIntSetupControls(form, &tab, true, "Интегрирование", "Переходный процесс");
    // The counter is shared with the calls above, each of which advances it for its own tabs; the
    // names tab takes the next number.
    const int32_t namesTab = ++tab;
    Svc.zpxFORMAddTabA(form, namesTab, "Переменные");
    Svc.zpxFORMAddEditA(form, namesTab, 21, kChainFieldCaption,
                        "Динамические переменные результатов расчета", 0);
    for (const TChainNameField& field : kChainNameFields) {
      const TStr& name = this->*field.Name;
      Svc.zpxFORMAddEditA(form, namesTab, field.Id, kChainControlBox, field.Caption, 200);
      // An unset name shows its suggestion with the box off. Ticking the box is then enough to
      // accept that suggestion.
      Svc.zpxSetObjectStrA(form, field.Id, kChainPropValue, name.Empty() ? field.Shown : name.Text());
      Svc.zpxSetObjectInt(form, field.Id, kChainPropBox, name.Empty() ? 0 : 1);
    }
    // Each pass is one confirmation. Equal names bring the window back with the user's entries
    // still in its controls; a zero result leaves the loop with the settings unchanged.
    while (Svc.zpxFORMShowModalServ(form, DrawSetupCallback) != 0) {
      TStr chosen[4];
      const char* names[4];
      for (int i = 0; i < 4; ++i) {
        const int32_t id = kChainNameFields[i].Id;
        const char* text = Svc.zpxGetObjectStrA(form, id, kChainPropValue);
        if (Svc.zpxGetObjectInt(form, id, kChainPropBox) != 0 && text && *text)
          chosen[i].Adopt(StrNew(text));
        names[i] = chosen[i].Text();
      }
      if (!CheckDistinctNames("Имена переменных не должны совпадать", names, 4)) {
        Svc.zpxCommandObjectEx(form, 9, namesTab, 0);
        continue;
      }
      // Reached only with distinct names, so a refused attempt never leaves some of them replaced.
      for (int i = 0; i < 4; ++i) this->*kChainNameFields[i].Name = chosen[i];
      Draw.ReadSetupControls(form);
      Calc.ReadNumIntSetupControls(form);
      Draw.UpdateNumbers();
      Calc.UpdateNumbers();
      confirmed = true;
      break;
    }
  } catch (...) {
    Svc.zpxDeleteObject(form);
    throw;
  }
  Svc.zpxDeleteObject(form);
  return confirmed;
}

}  // namespace stovik
