// Requests 0 and 7 of the template service function: the setup window of
// a model opened for a compiler module, and windows hidden when the user
// asked to see another block, kept until a later request shows them again.

#include <QApplication>
#include <QStringList>
#include <list>
#include <memory>
#include <string>

#include "foundation/utf_codec.h"
#include "generator/process_var_and_func.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/block_modal.h"
#include "windows/forms/var_func_setup_form.h"

namespace wv3 {

namespace {

constexpr int32_t kShowBlock = 6;

// The hidden windows, one per block name at most.
class THybernatedWindows : public TKeptSetupWindows {
 public:
  // A later hide of the same block replaces the window kept for it.
  void HybernateWindow(std::unique_ptr<TVarFuncSetupForm> window) {
    for (auto& kept : Windows)
      if (kept->BlockName == window->BlockName) {
        kept = std::move(window);
        return;
      }
    Windows.push_front(std::move(window));
  }
  std::unique_ptr<TVarFuncSetupForm> FindWindow(const std::string& name) {
    for (auto it = Windows.begin(); it != Windows.end(); ++it)
      if ((*it)->BlockName == name) {
        std::unique_ptr<TVarFuncSetupForm> window = std::move(*it);
        Windows.erase(it);
        return window;
      }
    return nullptr;
  }
  void DropWindows(const std::string& name) {
    Windows.remove_if([&](const auto& kept) { return kept->BlockName == name; });
  }

 private:
  std::list<std::unique_ptr<TVarFuncSetupForm>> Windows;
};

std::string InputUtf8(const ZPX_TOOLEXTCALLDATA& record, int32_t i) {
  return record.InStringsW[i] ? UStrToUtf8(UStrFromChars(record.InStringsW[i])) : std::string();
}

// Text i as an option of the window: absent when the request has no such text.
std::optional<std::string> OptionalInput(const ZPX_TOOLEXTCALLDATA& record, int32_t i) {
  if (i >= record.NInStrings) return std::nullopt;
  return InputUtf8(record, i);
}

const char* OrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

// A kept window's block is looked up again by its name, so that a block
// deleted while the window was hidden is never reached through a stale
// handle.
void RefreshBlocks(TVarFuncSetupForm& window) {
  void* block = window.BlockName.empty()
                    ? nullptr
                    : Svc.zpxBlockByFullNameA(window.BlockName.c_str(), nullptr);
  window.BlockToShow = block;
  if (window.TextRectBlock) window.TextRectBlock = block;
}

TSetupWindowAnswer AnswerOf(TVarFuncSetupForm& window) {
  TWv3UserVarsAndFuncs& set = window.VarsAndFuncs;
  TSetupWindowAnswer answer;
  answer.Result = 1;
  char* model = set.GeneratedModelText();
  answer.Texts.push_back(model ? std::optional<std::string>(model) : std::nullopt);
  Svc.zpxFree(model);
  answer.Texts.push_back(set.FunctionBody(0));
  answer.Texts.push_back(set.VarNamesText(0));
  answer.Texts.push_back(set.VarNamesText(1));
  answer.Texts.push_back(set.FunctionTitle(0));
  QStringList lines;
  set.SaveFunctionToText(0, &lines, false);
  answer.Texts.push_back(ListTextToUtf8(lines));
  if (window.TextRectShown() && window.TextRectBlock) {
    int32_t mode = 0;
    std::string text;
    window.SaveTextRectToShownBlock(&mode, &text, set.FunctionTitlesText(), set.FunctionBodiesText());
    answer.Texts.push_back(std::to_string(mode));
    answer.Texts.push_back(text);
  } else {
    answer.Texts.push_back(std::nullopt);
    answer.Texts.push_back(std::nullopt);
  }
  return answer;
}

TSetupWindowAnswer ServeSetupWindowRequest(ZPX_TOOLEXTCALLDATA& record,
                                           std::unique_ptr<TKeptSetupWindows>& kept) {
  if (!kept) kept = std::make_unique<THybernatedWindows>();
  auto& windows = static_cast<THybernatedWindows&>(*kept);
  std::string key;
  std::unique_ptr<TVarFuncSetupForm> window;
  bool keep = true;
  TSetupWindowAnswer answer;
  struct TCleanup {
    bool& Keep;
    std::unique_ptr<TVarFuncSetupForm>& Window;
    THybernatedWindows& Windows;
    std::string& Key;
    ~TCleanup() {
      if (!Keep) return;
      Window.reset();
      Windows.DropWindows(Key);
    }
  } cleanup{keep, window, windows, key};

  if (record.Command == 0) {
    try {
      window = std::make_unique<TVarFuncSetupForm>(QApplication::activeWindow());
      const auto options = OptionalInput(record, 2), allowed = OptionalInput(record, 3),
                 link = OptionalInput(record, 4), rectText = OptionalInput(record, 5);
      window->SetupForModel(UStrFromChars(record.InStringsW[1]), UStrFromChars(record.InStringsW[0]),
                            OrNull(options), record.IntParam, OrNull(allowed), OrNull(link),
                            record.IntValue, OrNull(rectText));
      key = window->BlockName;
    } catch (...) {
      window.reset();
    }
  } else {
    const QStringList lines = TextToLines(UStrFromChars(record.InStringsW[0]));
    for (const QString& line : lines) {
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      if (eq >= 0 && line.left(eq).compare(QStringLiteral("Block"), Qt::CaseInsensitive) == 0) {
        key = UStrToUtf8(line.mid(eq + 1));
        break;
      }
    }
    window = windows.FindWindow(key);
    if (window) RefreshBlocks(*window);
  }
  if (!window) return answer;
  const int result = ShowBlockModal(window.get(), nullptr);
  if (result == 1) {
    answer = AnswerOf(*window);
  } else if (result == kShowBlock) {
    keep = false;
    if (record.servSize >= static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Block) + 4))
      record.Block = window->BlockToShow;
    answer.Result = -1;
    window->hide();
    windows.HybernateWindow(std::move(window));
  }
  return answer;
}

// Installed when the library is loaded.
const bool kRegistered = [] {
  SetSetupWindowRequests(&ServeSetupWindowRequest);
  return true;
}();

}  // namespace

}  // namespace wv3
