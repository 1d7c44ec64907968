/*
 * Shows how a subsystem's scheme will fall on printed pages, lets the user change the layout, and
 * prints it. Drawing holds the chosen system, its page plan and the printer's measures; the tool
 * buttons and ruler drags change the layout, then UpdatePreview recomputes the plan and the screen
 * sizes that both paint handlers use. Showing the form fills the window list and picks a system
 * before anything is drawn. Ready holds back painting and list refreshes while that state is being
 * replaced or printed. The ruler's paint handler also records the band positions that its mouse
 * handlers test.
 */
#include "editor/ui/print_preview_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/preview_ruler.h"
#include "editor/print_state_watch.h"
#include "editor/ui/print_setup_forms.h"
#include "editor/ui/scheme_printing.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/shell_services.h"
#include "foundation/ui/command_icons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/printer_query.h"
#include "foundation/ui/program_printer.h"
#include "foundation/ui/typed_combo_text.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/macro_block.h"
#include "scheme/print_layout.h"
#include "service_api/service_handles.h"

// The widget the page images are painted on.
class TPrintPreviewPages : public QWidget {
 public:
  explicit TPrintPreviewPages(TPrintPreviewForm* form) : form_(form) {
    setObjectName(QStringLiteral("PaintBox1"));
    // Qt does not clear the background of an opaque widget, so PaintBox1Paint has to cover the
    // whole exposed rectangle itself; it starts by filling it with the gap colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter canvas(this);
    form_->PaintBox1Paint(canvas, event->rect());
  }

 private:
  TPrintPreviewForm* form_;
};

// The strip around the scroll box that carries the rulers.
class TPrintPreviewRulers : public QWidget {
 public:
  explicit TPrintPreviewRulers(TPrintPreviewForm* form) : QWidget(form), form_(form) {
    setObjectName(QStringLiteral("PaintBox2"));
    // Without tracking, move events would come only with a button held, and the cursor could not
    // change while hovering over a band end.
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    form_->PaintBox2Paint(canvas);
  }
  void resizeEvent(QResizeEvent*) override {
    // The scroll box is a child placed by hand, not by a layout. A strip of 24 pixels stays free
    // at the left and top: a widget of 800 x 600 gives a box of 776 x 576 at (24, 24). The test
    // covers a resize that comes when there is no box yet.
    if (form_->ScrollBox1)
      form_->ScrollBox1->setGeometry(kRulerStrip, kRulerStrip, width() - kRulerStrip,
                                     height() - kRulerStrip);
  }
  void mousePressEvent(QMouseEvent* e) override {
    form_->PaintBox2MouseDown(e->button(), e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    form_->PaintBox2MouseMove(e->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    form_->PaintBox2MouseUp(e->position().toPoint());
  }

 public:
  static constexpr int32_t kRulerStrip = 24;

 private:
  TPrintPreviewForm* form_;
};

namespace {

// The labels at the glue marks: texts of the preview's interface group.
void LoadGlueLabelTexts(TGlueLabelTexts& labels) {
  constexpr const char* kGroup = "TPrintPreviewForm";
  constexpr int32_t kLabelKind = 2;
  const struct {
    QString* Text;
    const char* Key;
    const char16_t* Default;
  } entries[] = {
      {&labels.CropHorz, "Label_CropHorz", u"отрезать (Г%d)"},
      {&labels.GlueHorz, "Label_GlueHorz", u"приклеить (Г%d)"},
      {&labels.CropVert, "Label_CropVert", u"отрезать (В%d)"},
      {&labels.GlueVert, "Label_GlueVert", u"приклеить (В%d)"},
  };
  for (const auto& e : entries)
    *e.Text = QString::fromStdString(TranslatedText(kGroup, e.Key, kLabelKind, e.Default));
}

// Cuts toward zero and clamps to the int32_t range, since casting a double outside that range is
// undefined. 2.9 gives 2, -2.9 gives -2, 3e9 gives 2147483647.
int32_t TruncPreviewValue(double value) {
  // NaN is the one value that differs from itself; it becomes 0.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

QToolButton* PreviewToolButton(QWidget* parent, const char* name, const QString& text,
                               const QString& hint, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setToolTip(hint);
  button->setCheckable(checkable);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return button;
}

// System is a plain pointer to a block owned elsewhere. It goes on into the combo box as item
// data, which is one reason the list is rebuilt on activation.
struct TPreviewWindowEntry {
  TMacroBlock* System;
  QString Caption;
};

void CollectPreviewWindows(TMacroBlock* root, std::vector<TPreviewWindowEntry>& entries) {
  if (!root) return;
  // The lambda captures nothing and gets the vector through the user pointer, so the cast must
  // name the type of `entries` exactly. A block passed without a window is listed under its own
  // caption.
  root->ForEachWindow(
      [](TMacroBlock* owner, TSysWinForm* window, void* user) {
        static_cast<std::vector<TPreviewWindowEntry>*>(user)->push_back(
            {owner, window ? window->windowTitle() : owner->GetCaption()});
      },
      &entries);
}

// Climbs the Parent links to the top block; null gives null, which lets FormActivate try its next
// source.
TMacroBlock* RootOfPreviewSystem(TMacroBlock* system) {
  while (system && system->Parent) system = system->Parent;
  return system;
}

}  // namespace

// Printer is a reference: to the program's printer when there is one, else to the form's own.
// OwnPrinter has to be declared before it, because members are initialised in the order of
// declaration. With the program's printer, orientation changes made here remain on it after the
// form closes.
TPrintPreviewForm::TPrintPreviewForm(QWidget* owner)
    : QDialog(owner),
      OwnPrinter(ProgramPrinter() ? nullptr : std::make_unique<QPrinter>(QPrinter::HighResolution)),
      Printer(ProgramPrinter() ? *ProgramPrinter() : *OwnPrinter) {
  setObjectName(QStringLiteral("PrintPreviewForm"));
  setWindowTitle(QStringLiteral("Печать"));
  LoadGlueLabelTexts(Drawing.Labels);
  UsePdfWhenNoPrinter(Printer);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  CB_System = new QComboBox(this);
  CB_System->setObjectName(QStringLiteral("CB_System"));
  CB_System->setToolTip(QStringLiteral("Окно подсистемы, выводимой на печать"));
  CB_Zoom = new QComboBox(this);
  CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
  KeepTypedComboText(CB_Zoom);
  CB_Zoom->addItems({QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                     QStringLiteral("25%")});
  CB_Zoom->setToolTip(QStringLiteral("Масштаб предварительного просмотра"));
  // Setting the edit text does not emit activated, so this shows a value without running
  // SetPreviewZoom.
  CB_Zoom->setEditText(QStringLiteral("50%"));
  TB_PrintSettings = PreviewToolButton(this, "TB_PrintSettings", QStringLiteral("Параметры"),
                                       QStringLiteral("Параметры печати"), false);
  TB_PrintSize = PreviewToolButton(this, "TB_PrintSize", QStringLiteral("Размер"),
                                   QStringLiteral("Размер схемы при печати"), false);
  TB_Pages = PreviewToolButton(this, "TB_Pages", QStringLiteral("Страницы"),
                               QStringLiteral("Установка числа страниц"), false);
  TB_UsePrintZone = PreviewToolButton(this, "TB_UsePrintZone", QStringLiteral("Зона"),
                                      QStringLiteral("Использовать зону печати"), true);
  TB_Portrait = PreviewToolButton(this, "TB_Portrait", QStringLiteral("Книжная"),
                                  QStringLiteral("Книжная ориентация страницы"), true);
  TB_Landscape = PreviewToolButton(this, "TB_Landscape", QStringLiteral("Альбомная"),
                                   QStringLiteral("Альбомная ориентация страницы"), true);
  TB_Print = PreviewToolButton(this, "TB_Print", QStringLiteral("Печать"),
                               QStringLiteral("Печать"), false);
  for (QWidget* w : std::initializer_list<QWidget*>{CB_System, CB_Zoom, TB_PrintSettings,
                                                    TB_PrintSize, TB_Pages, TB_UsePrintZone,
                                                    TB_Portrait, TB_Landscape, TB_Print})
    bar->addWidget(w);
  bar->addStretch();
  layout->addLayout(bar);
  auto* rulers = new TPrintPreviewRulers(this);
  PaintBox2 = rulers;
  ScrollBox1 = new QScrollArea(rulers);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  ScrollBox1->setAlignment(Qt::AlignCenter);
  PaintBox1 = new TPrintPreviewPages(this);
  // The scroll area does not resize its widget by default, so PaintBox1 keeps the size
  // UpdatePreview gives it and is centred when smaller than the viewport.
  ScrollBox1->setWidget(PaintBox1);
  layout->addWidget(PaintBox2, 1);
  // The ruler marks are drawn with the scroll positions subtracted, so they must be redrawn
  // whenever either bar moves.
  auto repaintRulers = [this] { PaintBox2->update(); };
  connect(ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintRulers);
  connect(ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, repaintRulers);

  // activated fires for the user's choice, not for changes made by code. FormActivate can thus
  // clear and refill the list without starting CB_SystemChange.
  connect(CB_System, qOverload<int>(&QComboBox::activated), this, [this](int) { CB_SystemChange(); });
  connect(CB_Zoom, qOverload<int>(&QComboBox::activated), this, [this](int) { CB_ZoomClick(); });
  connect(CB_Zoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { CB_ZoomKeyPress(); });
  connect(TB_PrintSettings, &QToolButton::clicked, this, [this] { TB_PrintSettingsClick(); });
  connect(TB_PrintSize, &QToolButton::clicked, this, [this] { TB_PrintSizeClick(); });
  connect(TB_Pages, &QToolButton::clicked, this, [this] { TB_PagesClick(); });
  connect(TB_UsePrintZone, &QToolButton::clicked, this, [this] { TB_UsePrintZoneClick(); });
  connect(TB_Portrait, &QToolButton::clicked, this, [this] { TB_PortraitClick(); });
  connect(TB_Landscape, &QToolButton::clicked, this, [this] { TB_LandscapeClick(); });
  connect(TB_Print, &QToolButton::clicked, this, [this] { TB_PrintClick(); });
  ApplyCommandIcons(this);
  {
    TInterfaceGroupHolder holder;
    TranslateForm(holder, this, nullptr, nullptr, nullptr);
  }
  ApplyFormFonts(this, false);
  // The window's keys come before those of its controls: Escape closes it,
  // F1 opens its help and Alt+arrows move it.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    constexpr int32_t kVkEscape = 0x1B;
    if (key == kVkEscape) {
      // A result other than 0 also makes UpdatePreview stop early, so a closing form does not
      // recompute its page sizes.
      done(2);
      handled = true;
      return;
    }
    FormKeyHelpAndMove(this, "m_PrintPreview", key, handled, shift);
  });
  // Taken after translation, so that the window title is built on the translated caption.
  // UpdatePreview appends the printer's name to this copy; appending to the current title would
  // make it longer with each update.
  SavedCaption = windowTitle();

  if (QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry().isValid() ? screen->availableGeometry()
                                                      : screen->geometry());
}

TPrintPreviewForm::~TPrintPreviewForm() = default;

// The order matters: FormShow drops the old state, and FormActivate then picks a system and sets
// Ready.
void TPrintPreviewForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
  FormActivate();
}

void TPrintPreviewForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Every activation (also after a dialog opened from here closed) looks at
  // the open windows again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Ready) FormActivate();
}

void TPrintPreviewForm::FormShow() {
  Ready = false;
  Drawing.System = nullptr;
}

// Rebuilds the window list and settles which system is shown. The root is sought from the asked
// system, then from the one being drawn, then from the service. If no window is found on a first
// showing, Ready stays false and the pages stay blank.
void TPrintPreviewForm::FormActivate() {
  CB_System->clear();
  std::vector<TPreviewWindowEntry> entries;
  TMacroBlock* root = RootOfPreviewSystem(AskedSystem);
  if (!root) root = RootOfPreviewSystem(Drawing.System);
  if (!root) root = ServiceRootSystem();
  CollectPreviewWindows(root, entries);
  std::sort(entries.begin(), entries.end(),
            [](const TPreviewWindowEntry& a, const TPreviewWindowEntry& b) {
              return a.Caption.localeAwareCompare(b.Caption) < 0;
            });
  for (const TPreviewWindowEntry& e : entries)
    CB_System->addItem(e.Caption, QVariant::fromValue<void*>(e.System));
  if (entries.empty()) return;
  // An asked system wins, but just once, as it is cleared here. On later activations the system
  // already drawn is kept, so the user's choice in the combo survives a dialog opened from this
  // form. With none drawn yet, the root is taken if it has a window, else the first entry by
  // caption.
  TMacroBlock* chosen = nullptr;
  if (AskedSystem) {
    chosen = AskedSystem;
    AskedSystem = nullptr;
  } else if (TMacroBlock* active = ActiveWindowSubsystem()) {
    chosen = active;
  } else if (!Drawing.System) {
    chosen = root && root->Window ? root : entries.front().System;
  } else {
    chosen = Drawing.System;
  }
  Drawing.System = chosen;
  // SystemItemIndex gives -1 for a system whose window is not listed, which leaves the combo
  // without a selection.
  CB_System->setCurrentIndex(SystemItemIndex(chosen));
  // Must precede UpdatePreview, which reads the page measures from the printer, and these depend
  // on its orientation.
  SetOrientationFromLayout();
  UpdatePreview();
  Ready = true;
}

void TPrintPreviewForm::CB_SystemChange() {
  if (!Ready) return;
  // While Ready is false an activation does not refresh the list. The repaint requested below is
  // delivered later, when Ready is true again.
  Ready = false;
  Drawing.System = static_cast<TMacroBlock*>(CB_System->currentData().value<void*>());
  SetOrientationFromLayout();
  UpdatePreview();
  PaintBox1->update();
  ScrollBox1->setFocus();
  Ready = true;
}

// Compares block pointers rather than captions, since two windows may carry the same caption.
int32_t TPrintPreviewForm::SystemItemIndex(TMacroBlock* system) const {
  for (int32_t i = 0; i < CB_System->count(); ++i)
    if (CB_System->itemData(i).value<void*>() == system) return i;
  return -1;
}

void TPrintPreviewForm::SetOrientationFromLayout() {
  if (!Drawing.System) return;
  Printer.setPageOrientation((Drawing.Layout().Flags & plPortrait) ? QPageLayout::Portrait
                                                                   : QPageLayout::Landscape);
}

TMacroBlock* TPrintPreviewForm::ActiveWindowSubsystem() const { return nullptr; }

QString TPrintPreviewForm::MainWindowCaption() const {
  const QString caption = MainFormServices()->CaptionText();
  return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

void TPrintPreviewForm::ComputePagePlan() {
  if (!Drawing.System) return;
  Drawing.ComputePlan(&Printer);
}

// Reads the printer afresh before fitting the scheme to `count` pages across or down. The screen
// sizes are not touched here, so the caller follows with UpdatePreview.
void TPrintPreviewForm::SetPageCount(bool across, int32_t count) {
  if (!Drawing.System) return;
  ReadPrinterGeometry(Printer, Drawing.Printer);
  Drawing.Plan.SetPageCount(Drawing.Layout(), Drawing.Printer, Drawing.ExtentWidth(),
                            Drawing.ExtentHeight(), PageTextMeasureOn(&Printer), across, count);
}

// Call after any change of system, layout, printer or zoom. It returns the view to the top left
// corner, and a resize to an unchanged size causes no repaint, so handlers that change the picture
// also call PaintBox1->update().
void TPrintPreviewForm::UpdatePreview() {
  if (!Drawing.System) return;
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
  ReadPrinterGeometry(Printer, Drawing.Printer);
  ComputePagePlan();
  if (result() != 0) return;
  const TPrinterParameters& p = Drawing.Printer;
  const double dpiX = PaintBox1->logicalDpiX();
  const double dpiY = PaintBox1->logicalDpiY();
  // Screen pixels per printer pixel at zoom 1, averaged over both axes. A 96 dpi screen and a 600
  // dpi printer give 0.16. At zoom 0.5 the factor s is 0.08, and a sheet 4960 printer pixels wide
  // becomes 396.8, cut to 396. A printer that reports no resolution gets 1.0.
  Ratio = (p.ResolutionX > 0 && p.ResolutionY > 0)
              ? (dpiX / p.ResolutionX + dpiY / p.ResolutionY) / 2
              : 1.0;
  const double s = Ratio * Zoom;
  PageWidth = TruncPreviewValue(s * p.PhysicalWidth);
  PageHeight = TruncPreviewValue(s * p.PhysicalHeight);
  PrintableWidth = TruncPreviewValue(s * p.PageWidth);
  PrintableHeight = TruncPreviewValue(s * p.PageHeight);
  PrintableLeft = TruncPreviewValue(s * p.PhysicalOffsetX);
  PrintableTop = TruncPreviewValue(s * p.PhysicalOffsetY);
  const TPagePlan& plan = Drawing.Plan;
  // One gap comes before the first page and one after each page, so two columns take three gaps
  // and two page widths. PaintBox1Paint places its pages by the same formula. A negative page
  // count is taken as 0.
  PaintBox1->resize(Gap + (Gap + PageWidth) * std::max(plan.PageCols, 0),
                    Gap + (Gap + PageHeight) * std::max(plan.PageRows, 0));
  const TPrintLayout& layout = Drawing.Layout();
  TB_Portrait->setChecked(layout.Flags & plPortrait);
  TB_Landscape->setChecked(!(layout.Flags & plPortrait));
  const auto& zone = Drawing.System->PrintZone;
  // A negative width or height means that no zone is set. The button is then disabled and shown
  // unchecked, even if the zone's Active flag is on.
  const bool zoneSet = zone.Width >= 0 && zone.Height >= 0;
  TB_UsePrintZone->setEnabled(zoneSet);
  TB_UsePrintZone->setChecked(zoneSet && zone.Active);
  setWindowTitle(SavedCaption + QStringLiteral(" - ") + PrinterShownName(Printer));
  PaintBox2->update();
}

// Changes the zoom while keeping the same spot of the pages in the middle of the view. A number of
// 0 or less changes nothing and puts the current zoom back in the box.
void TPrintPreviewForm::SetPreviewZoom(const QString& text) {
  if (!Drawing.System) return;
  const int32_t n = LeadingWholeNumber(text);
  if (n <= 0) {
    CB_Zoom->setEditText(QString::number(TruncPreviewValue(Zoom * 100)) + QStringLiteral("%"));
    return;
  }
  CB_Zoom->setEditText(QString::number(n) + QStringLiteral("%"));
  const double zoom = n / 100.0;
  QScrollBar* hBar = ScrollBox1->horizontalScrollBar();
  QScrollBar* vBar = ScrollBox1->verticalScrollBar();
  const QSize client = ScrollBox1->viewport()->size();
  // The anchor in page-image pixels at zoom 1: the middle of the images
  // when they fit, else the middle of the visible part.
  double anchorX = 0, anchorY = 0;
  // Dividing by the old Zoom makes the anchor independent of it. Scrolled to 300 in a view 400
  // wide at zoom 0.5, it is (300 + 200) / 0.5 = 1000; going to zoom 1, the bar below is set to
  // 1000 - 200 = 800.
  if (PaintBox1->width() <= client.width() && PaintBox1->height() <= client.height()) {
    anchorX = PaintBox1->width() / 2.0 / Zoom;
    anchorY = PaintBox1->height() / 2.0 / Zoom;
  } else {
    anchorX = (hBar->value() + client.width() / 2.0) / Zoom;
    anchorY = (vBar->value() + client.height() / 2.0) / Zoom;
  }
  hBar->setValue(0);
  vBar->setValue(0);
  Zoom = zoom;
  // Needs the new Zoom, and must run before the bars are set: it moves them to 0 and resizes the
  // pages, which sets the range the bars can take.
  UpdatePreview();
  hBar->setValue(std::max(0, TruncPreviewValue(anchorX * zoom - client.width() / 2)));
  vBar->setValue(std::max(0, TruncPreviewValue(anchorY * zoom - client.height() / 2)));
  PaintBox1->update();
}

void TPrintPreviewForm::CB_ZoomClick() {
  SetPreviewZoom(CB_Zoom->currentText());
  ScrollBox1->setFocus();
}

void TPrintPreviewForm::CB_ZoomKeyPress() {
  SetPreviewZoom(CB_Zoom->currentText());
  ScrollBox1->setFocus();
}

void TPrintPreviewForm::TB_PrintSettingsClick() {
  if (!Drawing.System) return;
  // Created before the dialog can change anything and destroyed on return, so its lifetime spans
  // both the edit and the update. The other handlers that edit the print state do the same.
  TPrintStateWatch watch(Drawing.System);
  TPrintSetupForm dialog(this, Drawing.System, &Printer);
  if (ShowModalForm(&dialog) != 1) return;
  UpdatePreview();
  PaintBox1->update();
}

void TPrintPreviewForm::TB_PrintSizeClick() {
  if (!Drawing.System) return;
  TPrintStateWatch watch(Drawing.System);
  // The plan holds printer pixels; the dialog gets the offsets and the scheme's size in
  // millimetres.
  const TPrinterParameters& p = Drawing.Printer;
  const TPagePlan& plan = Drawing.Plan;
  TSchPrintSetupForm dialog(this, p.PixelsToMmX(plan.OffsetX), p.PixelsToMmY(plan.OffsetY),
                            p.PixelsToMmX(plan.SchemeWidthPx), p.PixelsToMmY(plan.SchemeHeightPx),
                            Drawing.System);
  if (ShowModalForm(&dialog) != 1) return;
  UpdatePreview();
  PaintBox1->update();
}

void TPrintPreviewForm::TB_PagesClick() {
  if (!Drawing.System) return;
  TPrintStateWatch watch(Drawing.System);
  TPrintPagesSetForm dialog(this);
  dialog.SetValues(Drawing.Plan.PageCols, Drawing.Plan.PageRows, PagesAcross);
  if (ShowModalForm(&dialog) != 1) return;
  PagesAcross = dialog.Across();
  // The new count goes into the plan first; UpdatePreview then derives the page sizes and repaints
  // the rulers.
  SetPageCount(PagesAcross, dialog.Count());
  UpdatePreview();
  PaintBox1->update();
}

void TPrintPreviewForm::TB_UsePrintZoneClick() {
  if (!Drawing.System) return;
  TPrintStateWatch watch(Drawing.System);
  // Flips the flag on the block, not the button. The click has already toggled the button by
  // itself, and UpdatePreview sets its check mark again from the flag.
  Drawing.System->PrintZone.Active = !Drawing.System->PrintZone.Active;
  UpdatePreview();
  PaintBox1->update();
}

void TPrintPreviewForm::TB_PortraitClick() {
  if (!Drawing.System) return;
  TPrintStateWatch watch(Drawing.System);
  // The layout flag and the printer's orientation are changed together, as the layout keeps the
  // choice and the printer supplies the measures. Clicking the button that is already down
  // unchecks it for a moment; UpdatePreview checks it again.
  Drawing.Layout().Flags |= plPortrait;
  Printer.setPageOrientation(QPageLayout::Portrait);
  UpdatePreview();
  PaintBox1->update();
}

void TPrintPreviewForm::TB_LandscapeClick() {
  if (!Drawing.System) return;
  TPrintStateWatch watch(Drawing.System);
  Drawing.Layout().Flags &= ~plPortrait;
  Printer.setPageOrientation(QPageLayout::Landscape);
  UpdatePreview();
  PaintBox1->update();
}

void TPrintPreviewForm::TB_PrintClick() {
  if (!Drawing.System) return;
  const TPagePlan& plan = Drawing.Plan;
  const int32_t first = Drawing.Layout().FirstPageNum;
  // Pages are numbered from FirstPageNum: 2 columns by 3 rows starting at 5 end at 10. A plan
  // without pages gives first - 1, which the max below raises to first so that the dialog's range
  // is not reversed.
  const int32_t last = plan.PageCols * plan.PageRows + first - 1;
  // Without a printer the dialog offers Qt's PDF output, named after the
  // scheme.
  UsePdfWhenNoPrinter(Printer);
  QPrintDialog dialog(&Printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(first, std::max(first, last));
  dialog.setFromTo(first, std::max(first, last));
  if (!ExecuteCommonDialog(&dialog)) return;
  // The dialog may have changed the printer, paper or orientation, so the plan is computed again
  // before it is printed.
  UpdatePreview();
  // Keeps a window activation during printing from rebuilding the list and the plan while
  // PrintSchemePages works with Drawing.
  Ready = false;
  Printer.setDocName(MainWindowCaption());
  PrintSchemePages(Drawing, Printer, Printer.printRange() == QPrinter::PageRange,
                   Printer.fromPage(), Printer.toPage());
  Ready = true;
  PaintBox1->update();
}

void TPrintPreviewForm::PaintBox1Paint(QPainter& canvas, const QRect& visible) {
  const QColor gapColor = ScrollBox1->palette().color(QPalette::Dark);
  canvas.fillRect(visible, gapColor);
  if (!Drawing.System || !Ready) return;
  const TPagePlan& plan = Drawing.Plan;
  // s turns printer pixels into screen pixels; s * u turns scheme units into screen pixels.
  const double s = Ratio * Zoom;
  const double u = plan.PrintScale;
  double shiftX = 0, shiftY = 0;
  // Moves the zone's top left corner to the scheme's origin. With s * u = 0.16 and a zone starting
  // at 100, the picture shifts left by 16 pixels.
  if (Drawing.UsesPrintZone()) {
    shiftX = -s * u * Drawing.System->PrintZone.Left;
    shiftY = -s * u * Drawing.System->PrintZone.Top;
  }
  // Numbers run along a row, then on to the next. The increment stands in the loop header, so
  // pages skipped as not visible are still counted.
  int32_t page = Drawing.Layout().FirstPageNum;
  for (int32_t row = 0; row < plan.PageRows; ++row) {
    for (int32_t column = 0; column < plan.PageCols; ++column, ++page) {
      const int32_t ix = Gap + (Gap + PageWidth) * column;
      const int32_t iy = Gap + (Gap + PageHeight) * row;
      const QRect image(ix, iy, PageWidth, PageHeight);
      if (!image.intersects(visible)) continue;
      canvas.fillRect(image, Qt::white);
      const QRect content(ix + TruncPreviewValue(s * plan.ContentLeft),
                          iy + TruncPreviewValue(s * plan.ContentTop),
                          TruncPreviewValue(s * plan.ContentWidth),
                          TruncPreviewValue(s * plan.ContentHeight));
      const QRect clip = content.intersected(visible);
      if (!clip.isEmpty()) {
        // Each page shows the next slice of one large picture. With OffsetX 200 and a column step
        // of 4500, column 1 starts at 200 - 4500 = -4300 printer pixels, or -344 on screen at s =
        // 0.08.
        const double x = s * (plan.OffsetX - double(column) * plan.ColumnStep());
        const double y = s * (plan.OffsetY - double(row) * plan.RowStep());
        // The clip keeps the scheme inside the content area. It has to be undone before the
        // decorations, which are placed from the printable corner and may lie outside that area.
        canvas.save();
        canvas.setClipRect(clip);
        Drawing.DrawPageContent(&canvas, TruncPreviewValue(content.left() + x + shiftX),
                                TruncPreviewValue(content.top() + y + shiftY), row, column, s * u,
                                clip);
        canvas.restore();
      }
      Drawing.DrawPageDecorations(&canvas, ix + PrintableLeft, iy + PrintableTop, row, column, s,
                                  page);
      // The unprintable strips at the right and bottom stay white.
      const int32_t printRight = ix + PrintableLeft + PrintableWidth;
      const int32_t printBottom = iy + PrintableTop + PrintableHeight;
      if (printRight < ix + PageWidth)
        canvas.fillRect(QRect(printRight, iy, ix + PageWidth - printRight, PageHeight), Qt::white);
      if (printBottom < iy + PageHeight)
        canvas.fillRect(QRect(ix, printBottom, PageWidth, iy + PageHeight - printBottom),
                        Qt::white);
    }
  }
  // The guide lines of a ruler drag.
  if (RulerMode != kRulerNone) {
    // The band ends are in page-image coordinates, as the ruler's last painting left them, so the
    // drag distance can be added directly.
    const int32_t d = RulerDragLatest - RulerDragStart;
    int32_t left = BandStartX, right = BandEndX, top = BandStartY, bottom = BandEndY;
    const int32_t sw = plan.SchemeWidthPx, sh = plan.SchemeHeightPx;
    // Dragging an edge keeps the scheme's proportions, so one edge of the other axis moves too.
    // With a scheme 1000 x 500, moving the left edge 20 to the right raises the bottom by 10.
    // Dragging a body moves both its edges and leaves the size alone. The zero tests avoid a
    // division by zero.
    switch (RulerMode) {
      case kRulerLeft:
        left += d;
        if (sw != 0) bottom -= TruncPreviewValue(double(d) * sh / sw);
        break;
      case kRulerHorzBody: left += d; right += d; break;
      case kRulerRight:
        right += d;
        if (sw != 0) bottom += TruncPreviewValue(double(d) * sh / sw);
        break;
      case kRulerTop:
        top += d;
        if (sh != 0) right -= TruncPreviewValue(double(d) * sw / sh);
        break;
      case kRulerBottom:
        bottom += d;
        if (sh != 0) right += TruncPreviewValue(double(d) * sw / sh);
        break;
      default: top += d; bottom += d; break;
    }
    canvas.save();
    // Inverts what lies beneath, so the lines show on white pages and dark gaps alike; the pen's
    // colour plays no part.
    canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    canvas.setPen(QPen(Qt::white, 3));
    const int32_t w = PaintBox1->width(), h = PaintBox1->height();
    for (int32_t x : {left, right})
      if (x >= 0) canvas.drawLine(x, 0, x, h);
    for (int32_t y : {top, bottom})
      if (y >= 0) canvas.drawLine(0, y, w, y);
    canvas.restore();
  }
}

// AskedSystem must be set before the form is shown, because showing it runs FormActivate, which
// picks the system.
void ExecutePrintPreview(TMacroBlock* system) {
  auto form = std::make_unique<TPrintPreviewForm>(nullptr);
  form->AskedSystem = system;
  ShowModalForm(form.get());
}

void TPrintPreviewForm::PaintBox2Paint(QPainter& canvas) {
  canvas.fillRect(PaintBox2->rect(), PaintBox2->palette().color(QPalette::Window));
  // These positions stay outside the widget unless a band is drawn below, so a hidden band leaves
  // no old ends behind for RulerHitTest.
  BandLeft = BandRight = BandTop = BandBottom = -100;
  if (!Drawing.System || !Ready) return;
  const TPagePlan& plan = Drawing.Plan;
  const QWidget* viewport = ScrollBox1->viewport();
  const QPoint client = viewport->mapTo(PaintBox2, QPoint(0, 0));
  const int32_t sx = client.x(), sy = client.y();
  const int32_t cw = viewport->width(), ch = viewport->height();
  const int32_t hpos = ScrollBox1->horizontalScrollBar()->value();
  const int32_t vpos = ScrollBox1->verticalScrollBar()->value();
  // Pages smaller than the view are centred, which makes x() positive and shifts the ruler marks
  // with them. When scrolled, x() is negative; it is held at 0 because hpos already accounts for
  // the scrolling.
  const int32_t px = sx + std::max(PaintBox1->x(), 0);
  const int32_t py = sy + std::max(PaintBox1->y(), 0);
  const QColor boxColor = ScrollBox1->palette().color(QPalette::Dark);
  const double rz = Ratio * Zoom;
  // Both strips are 11 pixels thick, from 7 to 17. RulerHitTest uses the same limits, so change
  // them together.
  const QRect horizontal(sx, 7, cw, 11), vertical(7, sy, 11, ch);
  canvas.fillRect(horizontal, boxColor);
  canvas.fillRect(vertical, boxColor);
  for (int32_t column = 0; column < plan.PageCols; ++column)
    canvas.fillRect(QRect(px + Gap + (PageWidth + Gap) * column - hpos, 7, PageWidth, 11)
                        .intersected(horizontal),
                    Qt::white);
  for (int32_t row = 0; row < plan.PageRows; ++row)
    canvas.fillRect(QRect(7, py + Gap + (PageHeight + Gap) * row - vpos, 11, PageHeight)
                        .intersected(vertical),
                    Qt::white);
  const int32_t screenW = PaintBox2->width(), screenH = PaintBox2->height();
  // Each band is inverted where it shows; an end cut off by the view cannot
  // be grabbed.
  auto band = [&](const TRulerAxis& axis, int32_t base, int32_t pos, int32_t from, int32_t length,
                  bool across, int32_t* first, int32_t* second, int32_t* start, int32_t* end) {
    double hs = 0, he = 0;
    RulerBand(axis, &hs, &he);
    *start = TruncPreviewValue(hs);
    *end = TruncPreviewValue(he);
    // From here on the values are ruler positions, while start and end above keep page-image ones
    // for the drag. A band starting at 50 with base 24 and scroll 30 is drawn from 44. A band
    // wholly out of view returns with start and end set but its grab positions still at -100.
    const int32_t a = TruncPreviewValue(base + hs - pos);
    const int32_t b = TruncPreviewValue(base + he - pos);
    if (b < from || a > from + length) return;
    *first = a < from ? 0 : a;
    *second = b > from + length ? 2 * (across ? screenW : screenH) : b;
    // The inverted part is limited to the view; the ends recorded above lie at 0 or far beyond the
    // widget when cut off.
    const int32_t lo = std::max(a, from), hi = std::min(b, from + length);
    canvas.save();
    canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    if (across)
      canvas.fillRect(QRect(lo, 7, hi - lo, 11), Qt::black);
    else
      canvas.fillRect(QRect(7, lo, 11, hi - lo), Qt::black);
    canvas.restore();
  };
  band(RulerAxisAcross(plan, rz, PageWidth, Gap), px, hpos, sx, cw, true, &BandLeft, &BandRight,
       &BandStartX, &BandEndX);
  band(RulerAxisDown(plan, rz, PageHeight, Gap), py, vpos, sy, ch, false, &BandTop, &BandBottom,
       &BandStartY, &BandEndY);
  const QPalette& palette = PaintBox2->palette();
  // Dark lines at the top and left and light ones at the right and bottom, one pixel outside the
  // strip, make it look sunken.
  for (const QRect& r : {horizontal, vertical}) {
    canvas.setPen(palette.color(QPalette::Shadow));
    canvas.drawLine(r.left() - 1, r.top() - 1, r.right() + 1, r.top() - 1);
    canvas.drawLine(r.left() - 1, r.top() - 1, r.left() - 1, r.bottom() + 1);
    canvas.setPen(palette.color(QPalette::Light));
    canvas.drawLine(r.right() + 1, r.top() - 1, r.right() + 1, r.bottom() + 1);
    canvas.drawLine(r.left() - 1, r.bottom() + 1, r.right() + 1, r.bottom() + 1);
  }
}

// Finds what lies under the mouse from the positions of the last painting. The across result is
// returned as it comes, so kRulerLeft, kRulerHorzBody and kRulerRight must be 1, 2 and 3; the down
// results are mapped by hand.
int32_t TPrintPreviewForm::RulerHitTest(const QPoint& at) const {
  const QWidget* viewport = ScrollBox1->viewport();
  const QPoint client = viewport->mapTo(PaintBox2, QPoint(0, 0));
  if (at.x() >= client.x() && at.x() <= client.x() + viewport->width() && at.y() >= 7 &&
      at.y() <= 17)
    return RulerEdgeAt(BandLeft, BandRight, at.x());
  if (at.y() >= client.y() && at.y() <= client.y() + viewport->height() && at.x() >= 7 &&
      at.x() <= 17) {
    const int32_t hit = RulerEdgeAt(BandTop, BandBottom, at.y());
    if (hit == 1) return kRulerTop;
    if (hit == 2) return kRulerVertBody;
    if (hit == 3) return kRulerBottom;
  }
  return kRulerNone;
}

void TPrintPreviewForm::PaintBox2MouseDown(Qt::MouseButton button, const QPoint& at) {
  if (button != Qt::LeftButton) return;
  RulerMode = RulerHitTest(at);
  if (RulerMode == kRulerNone) return;
  // The comparison tells across from down, so the across modes must be numbered before the down
  // modes. The same test is used while moving and on release.
  RulerDragStart = RulerDragLatest = RulerMode <= kRulerRight ? at.x() : at.y();
  PaintBox1->update();
}

void TPrintPreviewForm::PaintBox2MouseMove(const QPoint& at) {
  // With no drag under way the move just picks the cursor. During a drag it stores the latest
  // position, and the repaint of the pages draws the guide lines there; the layout stays as it was
  // until release.
  if (RulerMode == kRulerNone) {
    switch (RulerHitTest(at)) {
      case kRulerLeft:
      case kRulerRight: PaintBox2->setCursor(Qt::SplitHCursor); break;
      case kRulerHorzBody: PaintBox2->setCursor(Qt::SizeHorCursor); break;
      case kRulerTop:
      case kRulerBottom: PaintBox2->setCursor(Qt::SplitVCursor); break;
      case kRulerVertBody: PaintBox2->setCursor(Qt::SizeVerCursor); break;
      default: PaintBox2->unsetCursor(); break;
    }
    return;
  }
  RulerDragLatest = RulerMode <= kRulerRight ? at.x() : at.y();
  PaintBox1->update();
}

void TPrintPreviewForm::PaintBox2MouseUp(const QPoint& at) {
  if (RulerMode == kRulerNone) return;
  TPrintStateWatch watch(Drawing.System);
  RulerDragLatest = RulerMode <= kRulerRight ? at.x() : at.y();
  if (Drawing.System) {
    const bool across = RulerMode <= kRulerRight;
    const double rz = Ratio * Zoom;
    // Built from the same plan, scale and gap as in PaintBox2Paint, so the axis agrees with the
    // band ends recorded there.
    const TRulerAxis axis = across ? RulerAxisAcross(Drawing.Plan, rz, PageWidth, Gap)
                                   : RulerAxisDown(Drawing.Plan, rz, PageHeight, Gap);
    ApplyRulerDrag(Drawing.Layout(), Drawing.Printer, Drawing.Plan, axis, Drawing.ExtentWidth(),
                   Drawing.ExtentHeight(), RulerMode, across ? BandStartX : BandStartY,
                   across ? BandEndX : BandEndY, RulerDragLatest - RulerDragStart);
  }
  // Cleared after ApplyRulerDrag has used it and before the repaint, so the guide lines disappear.
  // UpdatePreview then derives the plan anew from the layout.
  RulerMode = kRulerNone;
  PaintBox2->unsetCursor();
  UpdatePreview();
  PaintBox1->update();
  PaintBox2->update();
}
