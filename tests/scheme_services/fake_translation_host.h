#pragma once
// A scheme for the translation passes without a scheme: a list of texts,
// each with a long unique id or none yet, handed to the table the way scheme
// objects hand theirs; and a recorder of the message boxes shown.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "foundation/long_uid.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translation_problems.h"
#include "scheme/translation_table.h"
#include "scheme_services/scheme_translation_host.h"

struct TFakeTranslText {
  std::string Text;
  std::string Id;  // empty: none yet (the collecting pass gives one)
  bool MultiLine = false;
};

class TFakeTranslationHost : public TSchemeTranslationHost {
 public:
  std::vector<TFakeTranslText> Texts;
  QString File;
  bool CalcMode = false;
  int32_t Passes = 0, ModifiedCalls = 0, SaveCalls = 0, ResetCalls = 0, RefreshCalls = 0;
  int32_t NextId = 1;
  // What EditSchemeLanguages does (and answers).
  std::function<bool()> OnEditLanguages;
  QStringList ShownProblems;
  // Checked when the scheme is saved.
  std::function<void()> OnSave;

  bool CalcModeOn() const override { return CalcMode; }
  QString SchemeFileName() const override { return File; }
  int32_t TranslationStepCount() const override { return static_cast<int32_t>(Texts.size()) + 6; }
  void ProcessSchemeTexts(TTranslTextList* table, bool collect, bool* changed,
                          TTextLines* errors) override {
    ++Passes;
    for (TFakeTranslText& item : Texts) {
      if (collect && item.Id.empty()) {
        item.Id = "\x01" + std::string(1, static_cast<char>(NextId++));
        if (changed) *changed = true;
      }
      TLongUID uid;
      if (!item.Id.empty()) LongUidFromHex(uid, HexOf(item.Id));
      if (collect) {
        table->CollectText(item.MultiLine, item.Text, &uid, -1, std::string());
      } else {
        std::string translation;
        int32_t row = -1;
        if (table->TranslateText(item.MultiLine, item.Text, &uid, -1, std::string(), translation,
                                 row))
          item.Text = translation;
        else if (errors && (row == -2 || (row >= 0 && table->EmptyIsError())))
          errors->Add(QString::fromStdString(item.Text));
      }
      table->NotifyChanged();
    }
  }
  void ResetCalc() override { ++ResetCalls; }
  void SetModified() override { ++ModifiedCalls; }
  void UpdateControls() override {}
  void SaveScheme() override {
    ++SaveCalls;
    if (OnSave) OnSave();
  }
  void RefreshAfterTranslation() override { ++RefreshCalls; }
  bool EditSchemeLanguages() override { return OnEditLanguages ? OnEditLanguages() : false; }
  void ShowTranslationProblems(const QStringList& lines, const QString&) override {
    ShownProblems = lines;
  }

  static std::string HexOf(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
    return out;
  }
};

// Records the message boxes and answers them from a queue (Yes when empty).
struct TTranslBoxRecorder {
  static QStringList& Texts() {
    static QStringList texts;
    return texts;
  }
  static std::vector<int>& Answers() {
    static std::vector<int> answers;
    return answers;
  }
  static int Present(const QString& text, const QString&, int) {
    Texts().append(text);
    if (Answers().empty()) return 6;
    const int answer = Answers().front();
    Answers().erase(Answers().begin());
    return answer;
  }
  static void Install() {
    Texts().clear();
    Answers().clear();
    SetMessageBoxPresenter(&Present);
  }
  static void Remove() { SetMessageBoxPresenter(nullptr); }
};
