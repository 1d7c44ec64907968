// The integration settings outside the run: saved keys, the record that
// carries them between blocks and the controls of a setup dialog.

#include <cstddef>
#include <cstring>

#include "num_int_state.h"
#include "ini_text_holder.h"
#include "service_table.h"

namespace stovik {

// Values are copied by computed offset, so the record must follow the order of kNumIntKeys. 8
// bytes of header and 20 slots of 8 make 168; MaxTimeStepValueS is entry 2 and so lies at 8 + 8·2
// = 24. A new field that shifts these offsets stops the build here, before settings can end up in
// the wrong slots.
static_assert(sizeof(TNumIntSetupRecord) == 168);
static_assert(offsetof(TNumIntSetupRecord, MaxTimeStepValueS) == 24);
static_assert(offsetof(TNumIntSetupRecord, NormalSumS) == 72);
static_assert(offsetof(TNumIntSetupRecord, StableSpeedThreshS) == 104);
static_assert(offsetof(TNumIntSetupRecord, StableSpeedTimeS) == 120);
static_assert(offsetof(TNumIntSetupRecord, StablePercentS) == 136);
static_assert(offsetof(TNumIntSetupRecord, StableAbsS) == 160);

namespace {

// Tells how a setting is stored: as an integer, as an integer 0 or 1, or as a text.
enum TNumIntKeyKind { kIntKey, kFlagKey, kTextKey };

// Kind tells which of the three member pointers is set; the other two are null and must not be
// followed. Saving, loading and the setup record all walk this one table, so a new setting needs a
// row here, a slot in the record and a higher count in the two record loops.
struct TNumIntKey {
  const char* Key;
  TNumIntKeyKind Kind;
  int32_t TNumIntState::*Int;
  bool TNumIntState::*Flag;
  TStr TNumIntState::*Text;
};

// The twenty settings in the order of their keys.
const TNumIntKey kNumIntKeys[] = {
    {"NumIntMethod", kIntKey, &TNumIntState::NumIntMethod, nullptr, nullptr},
    {"AdaptiveStep", kFlagKey, nullptr, &TNumIntState::AdaptiveStep, nullptr},
    {"MaxTimeStepValueS", kTextKey, nullptr, nullptr, &TNumIntState::MaxTimeStepValueS},
    {"MinTimeStepValueS", kTextKey, nullptr, nullptr, &TNumIntState::MinTimeStepValueS},
    {"MaxAbsEpsilonS", kTextKey, nullptr, nullptr, &TNumIntState::MaxAbsEpsilonS},
    {"MinAbsEpsilonS", kTextKey, nullptr, nullptr, &TNumIntState::MinAbsEpsilonS},
    {"MaxRelEpsilonS", kTextKey, nullptr, nullptr, &TNumIntState::MaxRelEpsilonS},
    {"MinRelEpsilonS", kTextKey, nullptr, nullptr, &TNumIntState::MinRelEpsilonS},
    {"NormalSumS", kTextKey, nullptr, nullptr, &TNumIntState::NormalSumS},
    {"Normalize", kFlagKey, nullptr, &TNumIntState::Normalize, nullptr},
    {"StartNormCheck", kFlagKey, nullptr, &TNumIntState::StartNormCheck, nullptr},
    {"CalcTransient", kFlagKey, nullptr, &TNumIntState::CalcTransient, nullptr},
    {"StableSpeedThreshS", kTextKey, nullptr, nullptr, &TNumIntState::StableSpeedThreshS},
    {"StableAccelThreshS", kTextKey, nullptr, nullptr, &TNumIntState::StableAccelThreshS},
    {"StableSpeedTimeS", kTextKey, nullptr, nullptr, &TNumIntState::StableSpeedTimeS},
    {"UseStablePercent", kFlagKey, nullptr, &TNumIntState::UseStablePercent, nullptr},
    {"StablePercentS", kTextKey, nullptr, nullptr, &TNumIntState::StablePercentS},
    {"StablePercentBase", kIntKey, &TNumIntState::StablePercentBase, nullptr, nullptr},
    {"UseStableAbs", kFlagKey, nullptr, &TNumIntState::UseStableAbs, nullptr},
    {"StableAbsS", kTextKey, nullptr, nullptr, &TNumIntState::StableAbsS},
};

// The record's slots in the same order: slot k at offset 8 + 8·k.
void* NumIntRecordSlot(void* record, int k) {
  // Callers move values with memcpy, since a slot holds either an int32_t or a text pointer,
  // depending on the table row.
  return static_cast<char*>(record) + 8 + 8 * static_cast<size_t>(k);
}
const void* NumIntRecordSlot(const void* record, int k) {
  return static_cast<const char*>(record) + 8 + 8 * static_cast<size_t>(k);
}

// Selects the section for the writes that follow: the prefix "Graph" gives "Graph_Calc".
// ReadSettings builds the same name itself, so the two must change together or saved settings are
// not found.
void SetNumIntSection(void* holder, const char* prefix) {
  TStr section(StrNew(prefix));
  section.Append("_Calc");
  Svc.zpxSetObjectStrA(holder, 5, 0, section.Text());
}

// Field types and flags of a dialog description input.
constexpr int32_t kFieldEdit = 0, kFieldList = 2, kFieldCheck = 3, kFieldCaption = 4,
                  kFieldHidden = 13;
// These bits lie above the field types, so a type and its flags fit in one number: a list with a
// line below would be 0x102. An edit with kControlBox has two values, its text under kPropValue
// and its box under kPropBox.
constexpr int32_t kLineBelow = 0x100, kControlBox = 0x200;
// Properties of an input.
constexpr int32_t kPropValue = 0, kPropItems = 1, kPropBox = 2, kPropEnabled = 7;

// One row of the dialog. The Id links the input to the code that fills, reads and enables it, so
// changing it here means changing it in all three methods below. Check boxes and captions have
// Width 0.
struct TNumIntControl {
  int32_t Id;
  int32_t Flags;
  const char* Caption;
  int32_t Width;
};

// Rows are added in this order, which is not the order of the ids: 40007 comes before 40006. 40010
// and 40021 are left out because AddNumIntSetupControls adds them itself.
const TNumIntControl kNumIntControlsFirst[] = {
    {40001, kFieldList, "Метод численного интегрирования:", 200},
    {40002, kFieldEdit, "Максимальный шаг:", 80},
    {40003, kFieldCheck, "Подстройка шага", 0},
    {40004, kFieldEdit, "Минимальный шаг:", 80},
    {40005, kFieldEdit, "Максимальная абсолютная погрешность за секунду:", 80},
    // The relative tolerances are plain fractions, not percentages.
    {40007, kFieldEdit, "Максимальная относительная погрешность за секунду:", 80},
    {40006, kFieldEdit, "Минимальная абсолютная погрешность за секунду:", 80},
    {40008, kFieldEdit | kLineBelow, "Минимальная относительная погрешность за секунду:", 80},
    {40009, kFieldEdit | kControlBox, "Нормализация - сумма значений:", 80},
};

// 40014 and 40016 are captions without a value, but they need ids because they are enabled and
// disabled together with the fields they head.
const TNumIntControl kNumIntControlsSecond[] = {
    {40011, kFieldCheck, "Расчет длительности переходного процесса", 0},
    {40014, kFieldCaption, "Определение момента стабилизации значений:", 0},
    {40012, kFieldEdit, "    Порог скорости изменения (первой производной) значения:", 80},
    {40013, kFieldEdit, "    Порог второй производной значения:", 80},
    {40015, kFieldEdit, "    Требуемое время нахождения ниже порогов:", 80},
    {40016, kFieldCaption, "Момент окончания переходного процесса:", 0},
    {40017, kFieldCheck, "Вход в относительную трубку:", 0},
    {40018, kFieldEdit, "    Относительное отклонение в процентах:", 80},
    {40019, kFieldList, "        ...относительно:", 200},
    {40020, kFieldEdit | kControlBox, "Вход в абсолютную трубку:", 80},
};

void AddNumIntControl(void* form, int32_t tab, const TNumIntControl& control) {
  Svc.zpxFORMAddEditA(form, tab, control.Id, control.Flags, control.Caption, control.Width);
}

// Takes the text as it was typed; nothing is parsed or checked at this point.
void ReadNumIntText(void* form, int32_t id, TStr& text) {
  text.Adopt(StrNew(Svc.zpxGetObjectStrA(form, id, kPropValue)));
}

bool NumIntFlagOf(void* form, int32_t id, int32_t property) {
  return Svc.zpxGetObjectInt(form, id, property) != 0;
}

}  // namespace

// The section has to be selected first, because the key writes carry no section name of their own.
void TNumIntState::WriteSettings(void* holder, const char* prefix) const {
  SetNumIntSection(holder, prefix);
  for (const TNumIntKey& key : kNumIntKeys) {
    switch (key.Kind) {
      case kIntKey: Svc.zpxINIWriteIntA(holder, key.Key, this->*key.Int); break;
      case kFlagKey: Svc.zpxINIWriteIntA(holder, key.Key, (this->*key.Flag) ? 1 : 0); break;
      case kTextKey: Svc.zpxINIWriteStringA(holder, key.Key, (this->*key.Text).Text()); break;
    }
  }
}

void TNumIntState::SaveText(const char* prefix) {
  TIniTextHolder holder;
  // Without a holder nothing is saved, and the caller is not told.
  if (!holder) return;
  WriteSettings(holder.Get(), prefix);
  // Comes last, so if writing throws, the half-filled sections are not handed over and the holder
  // is still deleted.
  holder.Commit();
}

// Returns false and changes nothing when the section cannot be opened. It leaves UpdateNumbers to
// the caller, as LoadText shows.
bool TNumIntState::ReadSettings(void* holder, const char* prefix) {
  TStr section(StrNew(prefix));
  section.Append("_Calc");
  if (!Svc.zpxINIOpenSectionA(holder, section.Text())) return false;
  for (const TNumIntKey& key : kNumIntKeys) {
    switch (key.Kind) {
      case kIntKey:
        // The current value goes in as the default, so a key that is not in the section leaves the
        // setting as it was.
        this->*key.Int = Svc.zpxINIReadIntA(holder, key.Key, this->*key.Int);
        break;
      case kFlagKey:
        this->*key.Flag = Svc.zpxINIReadIntA(holder, key.Key, (this->*key.Flag) ? 1 : 0) != 0;
        break;
      case kTextKey: {
        TStr& target = this->*key.Text;
        const char* present = target.Text();
        const char* read = Svc.zpxINIReadStringA(holder, key.Key, present, nullptr);
        // Getting the same pointer back means the default was returned, so the text is already in
        // place. Adopting a new one regardless would only replace the text with itself.
        if (read != present) target.Adopt(StrNew(read));
        break;
      }
    }
  }
  return true;
}

void TNumIntState::LoadText(const char* text, const char* prefix) {
  if (TIniTextHolder holder(text); holder) ReadSettings(holder.Get(), prefix);
  // Runs even when no holder was made or the section was not found, so the numbers are worked out
  // from whatever texts the object now has.
  UpdateNumbers();
}

// Texts go into the record as addresses and not as characters, so the record is usable only while
// this object exists and its texts stay unchanged.
void TNumIntState::FillSetupRecord(TNumIntSetupRecord& record) const {
  // An integer or flag fills only 4 of its slot's 8 bytes; clearing the record first leaves the
  // rest at 0.
  std::memset(&record, 0, sizeof record);
  record.Size = sizeof record;
  for (int k = 0; k < 20; ++k) {
    const TNumIntKey& key = kNumIntKeys[k];
    void* slot = NumIntRecordSlot(&record, k);
    int32_t value = 0;
    switch (key.Kind) {
      case kIntKey: value = this->*key.Int; break;
      case kFlagKey: value = (this->*key.Flag) ? 1 : 0; break;
      case kTextKey: {
        const char* text = (this->*key.Text).Text();
        std::memcpy(slot, &text, sizeof text);
        // Goes on to the next key, since the integer copy after the switch would overwrite half of
        // the pointer just stored.
        continue;
      }
    }
    std::memcpy(slot, &value, sizeof value);
  }
}

bool TNumIntState::ApplySetupRecord(const void* record) {
  int32_t size = 0;
  if (!record) return false;
  std::memcpy(&size, record, sizeof size);
  // The size is tested before any setting changes. A record of 160 bytes would end just before the
  // slot of StableAbsS and is refused; one longer than 168 is accepted and its tail ignored.
  if (size < static_cast<int32_t>(sizeof(TNumIntSetupRecord))) return false;
  for (int k = 0; k < 20; ++k) {
    const TNumIntKey& key = kNumIntKeys[k];
    const void* slot = NumIntRecordSlot(record, k);
    if (key.Kind == kTextKey) {
      const char* text;
      std::memcpy(&text, slot, sizeof text);
      (this->*key.Text).Adopt(StrNew(text));
      continue;
    }
    int32_t value;
    std::memcpy(&value, slot, sizeof value);
    if (key.Kind == kIntKey) {
      this->*key.Int = value;
    } else {
      this->*key.Flag = value != 0;
    }
  }
  // The texts have been replaced, so the numbers are brought up to date before the caller can use
  // them.
  UpdateNumbers();
  return true;
}

int32_t TNumIntState::SendApply(const ZPX_BLOCKDATA* block, int32_t variableIndex) {
  // The record lives only for this call and points to this object's texts, so a receiver must take
  // over what it needs before it returns.
  TNumIntSetupRecord record;
  FillSetupRecord(record);
  return Svc.zpxCallConnectedBlocksFunction(block ? block->Block : nullptr, variableIndex, 4,
                                            ApplyNumIntSetupFunctionId, &record);
}

// A caption opens a new tab; a null caption puts the group on the tab already in use. `tab` is
// raised before the tab is added, so it ends at the last one used: starting from 0 with both
// captions, the groups land on tabs 1 and 2 and the caller gets 2 back.
void TNumIntState::AddNumIntSetupControls(void* form, int32_t* tab, bool withStartCheck,
                                          const char* firstTabCaption,
                                          const char* secondTabCaption) {
  if (firstTabCaption) Svc.zpxFORMAddTabA(form, ++*tab, firstTabCaption);
  for (const TNumIntControl& control : kNumIntControlsFirst) AddNumIntControl(form, *tab, control);
  // This hidden field remembers in the form whether the start check was offered, because
  // ReadNumIntSetupControls is not given withStartCheck.
  Svc.zpxFORMAddEditA(form, *tab, 40021, kFieldHidden, nullptr, 0);
  if (withStartCheck) {
    AddNumIntControl(form, *tab, {40010, kFieldCheck, "Проверка суммы при запуске расчета", 0});
  }
  if (secondTabCaption) Svc.zpxFORMAddTabA(form, ++*tab, secondTabCaption);
  for (const TNumIntControl& control : kNumIntControlsSecond) AddNumIntControl(form, *tab, control);

  // The items, separated by line breaks, are set before the value that selects one of them.
  Svc.zpxSetObjectStrA(form, 40001, kPropItems, "Эйлера\nРунге-Кутты 4-го порядка");
  Svc.zpxSetObjectInt(form, 40001, kPropValue, NumIntMethod);
  Svc.zpxSetObjectStrA(form, 40002, kPropValue, MaxTimeStepValueS.Text());
  Svc.zpxSetObjectInt(form, 40003, kPropValue, AdaptiveStep ? 1 : 0);
  Svc.zpxSetObjectStrA(form, 40004, kPropValue, MinTimeStepValueS.Text());
  Svc.zpxSetObjectStrA(form, 40005, kPropValue, MaxAbsEpsilonS.Text());
  Svc.zpxSetObjectStrA(form, 40007, kPropValue, MaxRelEpsilonS.Text());
  Svc.zpxSetObjectStrA(form, 40006, kPropValue, MinAbsEpsilonS.Text());
  Svc.zpxSetObjectStrA(form, 40008, kPropValue, MinRelEpsilonS.Text());
  Svc.zpxSetObjectStrA(form, 40009, kPropValue, NormalSumS.Text());
  // 40009 carries two settings: its text is the sum, and its box says whether to normalise. 40020
  // works the same way with StableAbsS and UseStableAbs.
  Svc.zpxSetObjectInt(form, 40009, kPropBox, Normalize ? 1 : 0);
  Svc.zpxSetObjectInt(form, 40021, kPropValue, withStartCheck ? 1 : 0);
  if (withStartCheck) Svc.zpxSetObjectInt(form, 40010, kPropValue, StartNormCheck ? 1 : 0);
  Svc.zpxSetObjectInt(form, 40011, kPropValue, CalcTransient ? 1 : 0);
  Svc.zpxSetObjectStrA(form, 40012, kPropValue, StableSpeedThreshS.Text());
  Svc.zpxSetObjectStrA(form, 40013, kPropValue, StableAccelThreshS.Text());
  Svc.zpxSetObjectStrA(form, 40015, kPropValue, StableSpeedTimeS.Text());
  Svc.zpxSetObjectInt(form, 40017, kPropValue, UseStablePercent ? 1 : 0);
  Svc.zpxSetObjectStrA(form, 40018, kPropValue, StablePercentS.Text());
  Svc.zpxSetObjectStrA(form, 40019, kPropItems, "Установившегося значения\nСуммы состояний");
  Svc.zpxSetObjectInt(form, 40019, kPropValue, StablePercentBase);
  Svc.zpxSetObjectStrA(form, 40020, kPropValue, StableAbsS.Text());
  Svc.zpxSetObjectInt(form, 40020, kPropBox, UseStableAbs ? 1 : 0);
}

// Mirrors the filling above, id by id, so an input whose property changes there has to change here
// too. It stores the entries without calling UpdateNumbers, which LoadText and ApplySetupRecord
// run after changing the texts.
void TNumIntState::ReadNumIntSetupControls(void* form) {
  NumIntMethod = Svc.zpxGetObjectInt(form, 40001, kPropValue);
  ReadNumIntText(form, 40002, MaxTimeStepValueS);
  ReadNumIntText(form, 40004, MinTimeStepValueS);
  ReadNumIntText(form, 40005, MaxAbsEpsilonS);
  ReadNumIntText(form, 40006, MinAbsEpsilonS);
  ReadNumIntText(form, 40007, MaxRelEpsilonS);
  ReadNumIntText(form, 40008, MinRelEpsilonS);
  ReadNumIntText(form, 40009, NormalSumS);
  AdaptiveStep = NumIntFlagOf(form, 40003, kPropValue);
  Normalize = NumIntFlagOf(form, 40009, kPropBox);
  // Read only when the dialog had this check box; otherwise StartNormCheck keeps its value and is
  // not taken from a control that was never added.
  if (NumIntFlagOf(form, 40021, kPropValue)) StartNormCheck = NumIntFlagOf(form, 40010, kPropValue);
  CalcTransient = NumIntFlagOf(form, 40011, kPropValue);
  ReadNumIntText(form, 40012, StableSpeedThreshS);
  ReadNumIntText(form, 40013, StableAccelThreshS);
  ReadNumIntText(form, 40015, StableSpeedTimeS);
  ReadNumIntText(form, 40018, StablePercentS);
  ReadNumIntText(form, 40020, StableAbsS);
  UseStablePercent = NumIntFlagOf(form, 40017, kPropValue);
  StablePercentBase = Svc.zpxGetObjectInt(form, 40019, kPropValue);
  UseStableAbs = NumIntFlagOf(form, 40020, kPropBox);
}

// Works from what the form shows now and not from the stored settings, so the inputs follow boxes
// the user has ticked but not yet applied.
void TNumIntState::EnableNumIntSetupControls(void* form) {
  const bool adaptive = NumIntFlagOf(form, 40003, kPropValue);
  const bool normalize = NumIntFlagOf(form, 40009, kPropBox);
  const bool transient = NumIntFlagOf(form, 40011, kPropValue);
  // Needs both boxes: with 40017 ticked but 40011 cleared, the percentage and its base are
  // disabled along with the rest of the group.
  const bool percent = transient && NumIntFlagOf(form, 40017, kPropValue);
  // The minimum step and the four tolerances depend on step adjustment. The maximum step, 40002,
  // is not in the list and stays enabled.
  for (int32_t id : {40004, 40005, 40006, 40007, 40008}) {
    Svc.zpxSetObjectInt(form, id, kPropEnabled, adaptive ? 1 : 0);
  }
  Svc.zpxSetObjectInt(form, 40010, kPropEnabled, normalize ? 1 : 0);
  // 40018 and 40019 are left out because they also depend on 40017 and are set separately below.
  for (int32_t id : {40012, 40013, 40014, 40015, 40016, 40017, 40020}) {
    Svc.zpxSetObjectInt(form, id, kPropEnabled, transient ? 1 : 0);
  }
  Svc.zpxSetObjectInt(form, 40018, kPropEnabled, percent ? 1 : 0);
  Svc.zpxSetObjectInt(form, 40019, kPropEnabled, percent ? 1 : 0);
}

}  // namespace stovik
