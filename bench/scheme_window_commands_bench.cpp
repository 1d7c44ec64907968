// The scheme window's and the main window's other commands over the whole
// chain, offscreen, each timed from the command until it returns with its
// dialog answered (and, where the command repaints, until the scheme
// window's next finished paint): align, mirror, the group edit dialog,
// moving the selection to another layer, the class filters dialog, the
// block search by name, the selection by criteria, the print preview,
// saving the picture of the scheme. The chain of 1,000 and 10,000 blocks and (registered apart,
// slower) 100,000; the baseline is BM_SchemeOpenFromMainWindow of the same
// run. Each command should grow no faster than the scheme. Wall time.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

#include "chain_scheme_file.h"
#include "edit_step_scheme.h"
#include "editor/scheme_edit_commands.h"
#include "editor/ui/scheme_arrange_dialogs.h"
#include "foundation/installed_slot.h"
#include "scheme_services/ui/search_form.h"
#include "scheme_services/ui/select_form.h"
#include "shell/program_options.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

// Answers the modal window a command opens: `answer` gets it once, when it
// is the active modal window, and is to close it.
class TModalAnswer {
 public:
  explicit TModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == answered_) return;
      answered_ = modal;
      answer_(modal);
    });
    timer_.start();
  }
  bool Answered() const { return answered_ != nullptr; }

 private:
  std::function<void(QWidget*)> answer_;
  QTimer timer_;
  QWidget* answered_ = nullptr;
};

// The dialog's button of that object name clicked.
void ClickButton(QWidget* dialog, const char* name) {
  if (auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name)))
    button->click();
  else if (auto* form = qobject_cast<QDialog*>(dialog))
    form->reject();
}

// Align and mirror answered with a fixed choice.
class TFixedArrangeChoice : public TSchemeArrangeDialogs {
 public:
  const TInstallScope<TSchemeArrangeDialogs*> installedSchemeArrangeDialogs_{InstallSchemeArrangeDialogs, this};
  bool AskAlign(QWidget*, int32_t, bool, TAlignChoice& choice) override {
    choice = TAlignChoice{};
    choice.Horizontal = 1;
    return true;
  }
  bool AskMirror(QWidget*, bool, TMirrorChoice& choice) override {
    choice = TMirrorChoice{};
    choice.Horizontal = true;
    choice.AllObjects = true;
    return true;
  }
};

// The point method of dragging (ends of connections move as points) on or
// off for one benchmark.
class TDragMethod {
 public:
  explicit TDragMethod(bool points) : saved_(ProgramOptions.NewDrag) {
    ProgramOptions.NewDrag = points;
  }
  ~TDragMethod() { ProgramOptions.NewDrag = saved_; }

 private:
  const bool saved_;
};

// A command that leaves an undo step, timed, or its undo, or its redo once
// undone, each until the window paints; the others run untimed.
void ArrangeStep(benchmark::State& state, TTimedPart timed, bool pointMethod,
                 const std::function<void(TSysWinForm*)>& command) {
  const TDragMethod method(pointMethod);
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const TFixedArrangeChoice choice;
  scheme.SelectAll();
  const TBlock* second = scheme.Root()->FirstChild->Next;
  const int32_t x = second->X;
  TimeEditPart(
      state, scheme, timed, [] {}, [&] { command(scheme.Window()); },
      [&] {
        if (second->X != x) return true;
        state.SkipWithError("the command did not move the blocks");
        return false;
      },
      [&] {
        if (second->X == x) return true;
        state.SkipWithError("the undo did not bring the blocks back");
        return false;
      });
  EditStepCounters(state, int32_t(state.range(0)));
}

// Select all and align the left sides.
void BM_SchemeWindowAlignAll(benchmark::State& state) {
  ArrangeStep(state, TTimedPart::Step, false, [](TSysWinForm* w) { w->M_AlignClick(); });
}
void BM_SchemeWindowUndoAlignAll(benchmark::State& state) {
  ArrangeStep(state, TTimedPart::Undo, false, [](TSysWinForm* w) { w->M_AlignClick(); });
}
void BM_SchemeWindowRedoAlignAll(benchmark::State& state) {
  ArrangeStep(state, TTimedPart::Redo, false, [](TSysWinForm* w) { w->M_AlignClick(); });
}
// The same with the point method of dragging: each block moves as a
// selection of its own.
void BM_SchemeWindowAlignAllPointMethod(benchmark::State& state) {
  ArrangeStep(state, TTimedPart::Step, true, [](TSysWinForm* w) { w->M_AlignClick(); });
}

// Mirror every object left to right.
void BM_SchemeWindowMirrorAll(benchmark::State& state) {
  ArrangeStep(state, TTimedPart::Step, false, [](TSysWinForm* w) { w->M_MirrorClick(); });
}
void BM_SchemeWindowUndoMirrorAll(benchmark::State& state) {
  ArrangeStep(state, TTimedPart::Undo, false, [](TSysWinForm* w) { w->M_MirrorClick(); });
}
void BM_SchemeWindowRedoMirrorAll(benchmark::State& state) {
  ArrangeStep(state, TTimedPart::Redo, false, [](TSysWinForm* w) { w->M_MirrorClick(); });
}

// The whole selection to a second layer and back, one move an iteration.
void BM_SchemeWindowSelectionToLayer(benchmark::State& state) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  TSysWinForm* window = scheme.Window();
  const int32_t first = scheme.Root()->FirstChild->LayerId;
  window->AddLayer();
  int32_t second = first;
  for (const TLayerMenuEntry& entry : TSchemeEditCommands(scheme.Root()).LayerMenuEntries())
    if (!entry.Separator && entry.LayerId != first) second = entry.LayerId;
  if (second == first) {
    state.SkipWithError("no second layer");
    return;
  }
  scheme.SelectAll();
  bool toSecond = true;
  for (auto _ : state) {
    const int32_t target = toSecond ? second : first;
    if (!scheme.UntilPainted([&] { window->SetSelectionLayer(target); })) break;
    if (scheme.Root()->FirstChild->LayerId != target) {
      state.SkipWithError("the selection did not change layers");
      break;
    }
    toSecond = !toSecond;
  }
  EditStepCounters(state, int32_t(state.range(0)));
}

// A modal command answered by `answer`, timed until it returns and the
// events it left are handled.
void ModalCommand(benchmark::State& state, bool selectAll,
                  const std::function<void(TEditStepScheme&)>& command,
                  const std::function<void(QWidget*)>& answer,
                  const std::function<bool()>& check = [] { return true; }) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  if (selectAll) scheme.SelectAll();
  for (auto _ : state) {
    const TModalAnswer modal(answer);
    command(scheme);
    QApplication::processEvents();
    if (!modal.Answered() || !check()) {
      state.SkipWithError("the command's dialog did not come or did not do its work");
      break;
    }
  }
  EditStepCounters(state, int32_t(state.range(0)));
}

// The group edit dialog over the whole selection, confirmed as it opens.
void BM_SchemeWindowGroupEdit(benchmark::State& state) {
  ModalCommand(
      state, true, [](TEditStepScheme& s) { s.Window()->M_GroupSetClick(); },
      [](QWidget* dialog) { ClickButton(dialog, "OkButton"); });
}

// The scheme's class filters dialog, confirmed as it opens.
void BM_MainWindowClassFilters(benchmark::State& state) {
  ModalCommand(
      state, false, [](TEditStepScheme& s) { s.Form().M_ClassFiltersClick(); },
      [](QWidget* dialog) { ClickButton(dialog, "Button2"); });
}

// The block search with a pattern every name matches: all blocks listed.
void BM_MainWindowSearchAllNames(benchmark::State& state) {
  int32_t found = 0;
  ModalCommand(
      state, false, [](TEditStepScheme& s) { s.Form().M_SearchClick(); },
      [&found](QWidget* dialog) {
        auto* form = dynamic_cast<TSearchForm*>(dialog);
        if (!form) return;
        form->RB_SearchNames->setChecked(true);
        form->CB_Wildcards->setChecked(true);
        form->CB_Strict->setChecked(false);
        form->ComboBox1->setEditText(QStringLiteral("*"));
        form->SearchButtonClick();
        found = int32_t(form->ResultsListBox->count());
        form->ExitButton->click();
      },
      [&] { return found >= int32_t(state.range(0)); });
}

// The box of the criteria dialog clicked into the state `on`.
void SetCriteriaBox(TSelectForm* form, const char* name, bool on) {
  auto* box = qobject_cast<QAbstractButton*>(form->Control(QLatin1String(name)));
  if (box && box->isChecked() != on) box->click();
}

// "Выделить..." with criteria every block meets (the blocks of every kind,
// the name pattern "*"), timed until the selection is made and the window
// has painted it; every block ends selected.
void BM_SchemeWindowSelectByCriteria(benchmark::State& state) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  TMacroBlock* root = scheme.Root();
  const int32_t blocks = int32_t(state.range(0));
  auto answer = [](QWidget* dialog) {
    auto* form = dynamic_cast<TSelectForm*>(dialog);
    if (!form) {
      if (auto* other = qobject_cast<QDialog*>(dialog)) other->reject();
      return;
    }
    form->ResetButton->click();
    SetCriteriaBox(form, "CBBlocks", true);
    SetCriteriaBox(form, "CBBlockMask", true);
    if (auto* mask = qobject_cast<QLineEdit*>(form->Control(QStringLiteral("EBlockMask"))))
      mask->setText(QStringLiteral("*"));
    form->OkButton->click();
  };
  for (auto _ : state) {
    state.PauseTiming();
    root->DeselectAll();
    QApplication::processEvents();
    state.ResumeTiming();
    const TModalAnswer modal(answer);
    if (!scheme.UntilPainted([&] { scheme.Window()->M_SelectCritClick(); })) break;
    state.PauseTiming();
    int32_t selected = 0;
    for (TBlock* b = root->FirstChild; b; b = b->Next) selected += b->Selected ? 1 : 0;
    if (!modal.Answered() || selected != blocks) {
      state.SkipWithError("the criteria did not select every block");
      break;
    }
    state.ResumeTiming();
  }
  EditStepCounters(state, blocks);
}

// The print preview of the scheme, shown and closed.
void BM_MainWindowPrintPreview(benchmark::State& state) {
  ModalCommand(
      state, false, [](TEditStepScheme& s) { s.Form().MenuCommands().RunSchemePrintPreview(); },
      [](QWidget* dialog) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        if (auto* form = qobject_cast<QDialog*>(dialog)) form->reject();
      });
}

// The picture of the whole scheme saved as PNG through its file dialog.
void BM_SchemeWindowSaveAsPicture(benchmark::State& state) {
  QTemporaryDir folder;
  int32_t saved = 0;
  QString last;
  ModalCommand(
      state, false, [](TEditStepScheme& s) { s.Window()->M_SaveAsBmpClick(); },
      [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files) {
          if (auto* form = qobject_cast<QDialog*>(dialog)) form->reject();
          return;
        }
        last = folder.filePath(QStringLiteral("scheme%1.png").arg(++saved));
        files->selectNameFilter(files->nameFilters().value(1));
        files->selectFile(last);
        static_cast<QDialog*>(files)->accept();
      },
      [&] {
        const bool written = QFileInfo::exists(last);
        QFile::remove(last);
        return written;
      });
}

}  // namespace

ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowAlignAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoAlignAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoAlignAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowAlignAllPointMethod);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowMirrorAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoMirrorAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoMirrorAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowSelectionToLayer);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowGroupEdit);
ZPX_CHAIN_SIZES_BENCH(BM_MainWindowClassFilters);
ZPX_CHAIN_SIZES_BENCH(BM_MainWindowSearchAllNames);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowSelectByCriteria);
ZPX_CHAIN_SIZES_BENCH(BM_MainWindowPrintPreview);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowSaveAsPicture);

#endif
