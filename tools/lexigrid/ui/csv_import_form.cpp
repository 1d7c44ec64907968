/*
 * Builds one dialog from three panels laid over each other, shows the one its mode needs, and
 * wraps it in three blocking functions that return plain results. For a mode with a worker, the
 * caller fills the data pointers before exec(); showing the dialog queues FormActivate, which
 * starts the worker, and a finish method stores the outcome and ends the dialog. Meanwhile
 * TDataLoan keeps the document's pointers null, so the editor behind the dialog cannot reach data
 * that is being worked on. Exit code 1 means OK or success, and 2 means cancelled or failed.
 */
#include "tools/lexigrid/ui/csv_import_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "tools/common/ui/screen_centre.h"
#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_document.h"
#include "tools/lexigrid/table_generation.h"
#include "tools/lexigrid/ui/form_fonts.h"
#include "tools/lexigrid/ui/form_translation.h"

namespace lexigrid {

namespace {

// The object name is what the translation looks a widget up by, so renaming one detaches it from
// its translated texts. The parent owns the result.
template <typename T>
T* DialogWidget(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* widget = new T(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(x, y, w, h);
  return widget;
}

QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
  auto* label = DialogWidget<QLabel>(parent, name, x, y, w, 17);
  label->setText(text);
  return label;
}

}  // namespace

// All three panels are built in every mode, so the widget members are valid whichever panel is
// shown. Default texts come first, then the translation, then the fonts; the window title of modes
// 1 to 3 is set last and replaces the one the translation gave.
TCSVImportForm::TCSVImportForm(QWidget* owner, int32_t mode) : QDialog(owner), Mode(mode) {
  setObjectName(QStringLiteral("CSVImportForm"));
  setWindowTitle(QStringLiteral("Импорт CSV"));
  CentreOnScreenAtFirstShow(this);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  setFont(font);

  CSVPanel = DialogWidget<QWidget>(this, "CSVPanel", 0, 0, 347, 156);
  DialogLabel(CSVPanel, "L_ValuesInCSVLine", QStringLiteral("Чисел в каждой строке файла CSV:"), 16, 16, 240);
  auto* bevel = DialogWidget<QFrame>(CSVPanel, "Bevel1", 264, 10, 65, 28);
  bevel->setFrameShape(QFrame::Box);
  Label2 = DialogLabel(CSVPanel, "Label2", QString(), 270, 16, 50);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DialogLabel(CSVPanel, "L_Args", QStringLiteral("Из них аргументов:"), 16, 52, 140);
  Edit1 = DialogWidget<QSpinBox>(CSVPanel, "Edit1", 160, 48, 50, 24);
  // A provisional range until SetFieldCount raises the maximum; the minimum of 1 keeps at least
  // one argument and one value.
  Edit1->setRange(1, 1);
  DialogLabel(CSVPanel, "L_Values", QStringLiteral("значений:"), 220, 52, 70);
  Edit2 = DialogWidget<QSpinBox>(CSVPanel, "Edit2", 290, 48, 50, 24);
  Edit2->setRange(1, 1);
  CB_FirstLineHeaders = DialogWidget<QCheckBox>(CSVPanel, "CB_FirstLineHeaders", 16, 84, 320, 20);
  CB_FirstLineHeaders->setText(QStringLiteral("Первая строка - названия колонок"));
  Button1 = DialogWidget<QPushButton>(CSVPanel, "Button1", 136, 118, 75, 25);
  Button1->setText(QStringLiteral("OK"));
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
  connect(Edit1, &QSpinBox::valueChanged, this, [this] { Edit1Change(); });
  connect(Edit2, &QSpinBox::valueChanged, this, [this] { Edit2Change(); });

  GeneratePanel = DialogWidget<QWidget>(this, "GeneratePanel", 0, 0, 361, 137);
  GB_RestoreMissing = DialogWidget<QGroupBox>(GeneratePanel, "GB_RestoreMissing", 8, 8, 345, 68);
  GB_RestoreMissing->setTitle(QStringLiteral(" Восстановление пропущенных отсчетов "));
  RB_Weighing = DialogWidget<QRadioButton>(GB_RestoreMissing, "RB_Weighing", 12, 20, 320, 20);
  RB_Weighing->setText(QStringLiteral("Взвешиванием всех отсчетов"));
  RB_Interpolation = DialogWidget<QRadioButton>(GB_RestoreMissing, "RB_Interpolation", 12, 42, 320, 20);
  RB_Interpolation->setText(QStringLiteral("Линейной интер(экстра-)поляцией соседей"));
  CB_MakeDefectMap = DialogWidget<QCheckBox>(GeneratePanel, "CB_MakeDefectMap", 16, 82, 320, 20);
  CB_MakeDefectMap->setText(QStringLiteral("Создать карту дефектов"));
  Button3 = DialogWidget<QPushButton>(GeneratePanel, "Button3", 100, 106, 75, 25);
  Button3->setText(QStringLiteral("OK"));
  Button4 = DialogWidget<QPushButton>(GeneratePanel, "Button4", 186, 106, 75, 25);
  Button4->setText(QStringLiteral("Отмена"));
  connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
  connect(Button4, &QPushButton::clicked, this, [this] { done(2); });

  ProgressPanel = DialogWidget<QWidget>(this, "ProgressPanel", 0, 0, 465, 65);
  Label5 = DialogLabel(ProgressPanel, "Label5", QString(), 8, 6, 360);
  ProgressBar1 = DialogWidget<QProgressBar>(ProgressPanel, "ProgressBar1", 8, 30, 449, 16);
  ProgressBar1->setTextVisible(false);
  Button2 = DialogWidget<QPushButton>(ProgressPanel, "Button2", 382, 2, 75, 25);
  // Without keyboard focus, a stray press of the space bar cannot cancel the work.
  Button2->setFocusPolicy(Qt::NoFocus);
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  // An explicitly hidden child stays hidden when its dialog is shown, so just the panel chosen
  // below appears.
  for (QWidget* panel : {CSVPanel, GeneratePanel, ProgressPanel}) panel->hide();

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, "TCSVImportForm", Button3, Button4);
  // TranslateForm gives the common OK and Cancel texts to the two buttons passed to it; the other
  // two panels copy them, which works only after that call.
  Button1->setText(Button3->text());
  Button2->setText(Button4->text());
  ApplyFontReplacement(this);
  // Removes any caption the translation put here; the label stays blank until the first progress
  // report.
  Label5->clear();
  // The order is that of the stage numbers 0 to 3, which ShowProgress uses as indexes into
  // StageTexts.
  static const char* const kStageKeys[4] = {"SearchEqArg", "ListArgs", "TableFill", "Restore"};
  static const QString kStageDefaults[4] = {
      QStringLiteral("Поиск повторов аргументов..."), QStringLiteral("Составление массивов аргументов..."),
      QStringLiteral("Заполнение таблицы..."), QStringLiteral("Восстановление пропущенных отсчетов...")};
  for (int i = 0; i < 4; ++i) StageTexts[i] = InterfaceText(holder, kStageKeys[i], itkFormText, kStageDefaults[i]);
  CancelText = InterfaceText(holder, "Cancel", itkFormText, QStringLiteral("Отмена создания таблицы..."));

  QWidget* panel = nullptr;
  switch (mode) {
    case cmCsvColumns:
      panel = CSVPanel;
      Button1->setDefault(true);
      break;
    case cmCreateOptions:
      panel = GeneratePanel;
      setWindowTitle(InterfaceText(holder, "CreateTable", itkCaption, QStringLiteral("Создание таблицы")));
      Button3->setDefault(true);
      break;
    case cmCreateProgress:
    case cmSearchProgress:
      panel = ProgressPanel;
      setWindowTitle(mode == cmCreateProgress ? InterfaceText(holder, "TableCreationInProgress", itkCaption,
                                                              QStringLiteral("Идет создание таблицы..."))
                                              : InterfaceText(holder, "SearchInProgress", itkCaption,
                                                              QStringLiteral("Идет поиск...")));
      // Naming the hints one by one, with no close button among them, is what takes the close box
      // away. Changing the flags hides a window that is already on screen, so it is done before
      // the first show.
      setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      break;
    default:
      break;
  }
  if (panel) {
    panel->show();
    // Each panel sits at (0, 0), so the dialog fits the chosen one exactly.
    setFixedSize(panel->size());
  }
}

// Prepares the split of n fields into arguments and values. Five fields give a maximum of 4 and
// start as 2 arguments and 3 values; two fields can only be 1 and 1. Below two no split exists and
// the boxes are left as they were.
void TCSVImportForm::SetFieldCount(int32_t n) {
  FieldCount = n;
  Label2->setText(QString::number(n));
  if (n < 2) return;
  // Keeps the change handlers from rewriting one box while the pair is being set.
  Updating = true;
  const int maximum = n == 2 ? 1 : n - 1;
  Edit1->setMaximum(maximum);
  Edit2->setMaximum(maximum);
  Edit1->setValue(n == 2 ? 1 : 2);
  Edit2->setValue(n == 2 ? 1 : n - 2);
  Updating = false;
}

// Keeps the two counts adding up to FieldCount: of 5 fields, 4 arguments leave 1 value. Setting
// the other box fires its own change signal, which would come back here; Updating breaks that
// circle.
void TCSVImportForm::Edit1Change() {
  if (Updating) return;
  Updating = true;
  Edit2->setValue(FieldCount - Edit1->value());
  Updating = false;
}

void TCSVImportForm::Edit2Change() {
  if (Updating) return;
  Updating = true;
  Edit1->setValue(FieldCount - Edit2->value());
  Updating = false;
}

void TCSVImportForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The zero timer postpones the start until exec() runs its event loop, so that a worker that
  // ends at once still finds a loop for done() to leave. The started_ test keeps a repeated show
  // from queuing a second start.
  if (Running() && !started_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TCSVImportForm::FormActivate() {
  if (started_ || !ProgressPanel->isVisible() || Thread) return;
  started_ = true;
  // DefectMap may be null here, and so may Settings, in which case the user's choices have already
  // been stored in Source.
  if (Mode == cmCreateProgress)
    Thread = new TCreateInterTable(this, Source, Table, DefectMap, Settings);
  else if (Mode == cmSearchProgress)
    Thread = new TCreateInterTable(this, Source);
  if (!Thread) {
    ended_ = true;
    done(2);
    return;
  }
  Thread->start();
}

// The return value is the worker's order to go on or stop. After a cancel nothing is drawn any
// more, so the cancelling text and the emptied bar stay. The label is written only when the stage
// changes; LastStage starts at -1, so the first stage counts as a change.
bool TCSVImportForm::ShowProgress(int32_t stage, int32_t position, int32_t total) {
  if (CancelRequested) return false;
  if (stage != LastStage) {
    Label5->setText(stage >= 0 && stage <= 3 ? StageTexts[stage] : QStringLiteral("?"));
    LastStage = stage;
  }
  ProgressBar1->setMaximum(total);
  ProgressBar1->setValue(position);
  return true;
}

// Only records the wish. The dialog must stay open until the worker reports its end, since the
// worker still uses the loaned data.
void TCSVImportForm::Button2Click() {
  CancelRequested = true;
  Button2->setEnabled(false);
  Label5->setText(CancelText);
  ProgressBar1->setValue(0);
}

// Code 0 is success; any other code ends the dialog with 2, and the caller reads the reason from
// ResultCode. The worker is only forgotten here, not deleted.
void TCSVImportForm::CreationFinished(int32_t code, int32_t restoredCount) {
  Thread = nullptr;
  ResultCode = code;
  RestoredCount = restoredCount;
  // Lifts the guards in closeEvent and reject, which hold the dialog while a worker runs.
  ended_ = true;
  done(code != 0 ? 2 : 1);
}

// What was found and whether the search was cancelled are kept apart: the first goes to Found, the
// second to the exit code.
void TCSVImportForm::SearchFinished(bool found, bool cancelled) {
  Thread = nullptr;
  Found = found;
  ended_ = true;
  done(cancelled ? 2 : 1);
}

// A close request can still come from the system or the keyboard without a close box, and it is
// refused until the worker has ended.
void TCSVImportForm::closeEvent(QCloseEvent* event) {
  if (Running() && !ended_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TCSVImportForm::reject() {
  // Escape and the close box do nothing while a worker runs.
  if (Running() && !ended_) return;
  // Replaces QDialog's own code 0 with 2, so that Escape and the Cancel button give the same
  // result.
  done(2);
}

bool AskCsvColumns(int32_t fieldCount, int32_t& argCount, int32_t& valueCount, bool& hasHeader) {
  TCSVImportForm form(QApplication::activeWindow(), cmCsvColumns);
  form.SetFieldCount(fieldCount);
  form.CB_FirstLineHeaders->setChecked(hasHeader);
  const bool ok = form.exec() == 1;
  argCount = form.Edit1->value();
  valueCount = form.Edit2->value();
  hasHeader = form.CB_FirstLineHeaders->isChecked();
  // The sum also rules out fewer than two fields: with one field both boxes still hold 1, and 1 +
  // 1 is not 1.
  return ok && argCount + valueCount == fieldCount;
}

namespace {

// Takes the document's data away while a worker owns it, and gives it back.
class TDataLoan {
 public:
  // Copies the pointers before clearing them, then asks for a repaint so that the view stops
  // showing the lent data. The document must outlive the loan.
  TDataLoan(TTableDocument& document, QWidget* repaint)
      : document_(document), repaint_(repaint), source_(document.Source), table_(document.Table),
        map_(document.DefectMap) {
    document.Source = nullptr;
    document.Table = nullptr;
    document.DefectMap = nullptr;
    if (repaint_) repaint_->update();
  }
  // Gives the pointers back on every way out of the scope, an exception included, and overwrites
  // whatever the document holds by then.
  ~TDataLoan() {
    document_.Source = source_;
    document_.Table = table_;
    document_.DefectMap = map_;
    if (repaint_) repaint_->update();
  }
  TMultiTableSource* Source() const { return source_; }
  TMultiTable* Table() const { return table_; }
  TMultiTable* DefectMap() const { return map_; }

 private:
  TTableDocument& document_;
  QWidget* repaint_;
  TMultiTableSource* source_;
  TMultiTable* table_;
  TMultiTable* map_;
};

}  // namespace

bool RunTableCreation(TTableDocument& document, QWidget* repaint, const TMultiTableCreateSettings* settings,
                      int32_t& resultCode, int32_t& restoredCount) {
  // Stands for both early exits, no data and a cancelled options dialog; a run replaces it with
  // the worker's code.
  resultCode = 7;
  restoredCount = 0;
  if (!document.Source || !document.Table) return false;
  if (!settings) {
    TCSVImportForm options(QApplication::activeWindow(), cmCreateOptions);
    TMultiTableSource& source = *document.Source;
    // A method other than 0 or 1 checks neither button, and if the user picks none the stored
    // value stays.
    options.RB_Weighing->setChecked(source.RestoreMethod == 0);
    options.RB_Interpolation->setChecked(source.RestoreMethod == 1);
    // Without a defect map the box is disabled and unchecked, and the stored MakeDefectMap is not
    // touched below.
    options.CB_MakeDefectMap->setEnabled(document.DefectMap != nullptr);
    options.CB_MakeDefectMap->setChecked(document.DefectMap && source.MakeDefectMap);
    if (options.exec() != 1) return false;
    if (options.RB_Weighing->isChecked())
      source.RestoreMethod = 0;
    else if (options.RB_Interpolation->isChecked())
      source.RestoreMethod = 1;
    if (document.DefectMap) source.MakeDefectMap = options.CB_MakeDefectMap->isChecked();
  }
  // Comes after the options dialog, which reads and writes document.Source, and before the
  // progress form, so that the form is destroyed first and the pointers return last.
  TDataLoan loan(document, repaint);
  TCSVImportForm progress(QApplication::activeWindow(), cmCreateProgress);
  progress.Source = loan.Source();
  progress.Table = loan.Table();
  progress.DefectMap = loan.DefectMap();
  progress.Settings = settings;
  // The exit code is not used: the function returns true even for a stopped or failed run, and
  // resultCode tells them apart.
  progress.exec();
  resultCode = progress.ResultCode;
  restoredCount = progress.RestoredCount;
  return true;
}

bool RunEqualArgsSearch(TTableDocument& document, QWidget* repaint, bool& cancelled) {
  cancelled = false;
  if (!document.Source) return false;
  TDataLoan loan(document, repaint);
  TCSVImportForm search(QApplication::activeWindow(), cmSearchProgress);
  search.Source = loan.Source();
  search.Table = loan.Table();
  cancelled = search.exec() != 1;
  // Whatever the worker reported as found is returned even after a cancel, so the caller has to
  // look at both results.
  return search.Found;
}

}  // namespace lexigrid
