// The dialog window of a model's dialog description: construction from the
// description, the pixel layout, the event protocol towards the model's
// callbacks and the window-level commands.

#include "helper_objects/ui/helper_object_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/input_string_dialog.h"
#include "foundation/key_state.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/input_string_dialogs.h"
#include "helper_objects/ui/form_helper_buttons_frame.h"
#include "helper_objects/ui/form_input_controls.h"
#include "helper_objects/ui/helper_form_grid_frame.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"

namespace {

// Posted by FormActivate and consumed in event(), so that the layout runs from the event loop,
// after the activation itself has been dealt with. Another custom event sent to this window must
// not use the same number.
const QEvent::Type kFormRearrangeEvent = QEvent::Type(QEvent::User + 6);

// Needs static storage: DefaultServiceData puts a pointer to it into a record that it returns by
// value.
const char16_t kFormEmptyWide[] = u"";
// Dynamic property on every content widget holding the size its inputs took when built. The widget
// itself is resized to its scroll box later, so its current size can't serve for that.
const char* const kFormContentExtent = "formContentExtent";
// Dynamic property on a filling control: the pixels ApplyFillHeight last added to its height,
// which UndoFillHeight takes off again.
const char* const kFormFillGrowth = "formFillGrowth";
constexpr int kFormTimerInterval = 1000;

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QString FormButtonCaption(const std::string& caption, TGeneralWord fallback) {
  return caption.empty() ? GeneralWord(fallback) : QString::fromStdString(caption);
}

// The description seen by the description's window link.
class THelperObjectFormWindow : public TFormWindow {
 public:
  // The window has no Qt parent and belongs to the unique_ptr. It keeps a plain pointer to the
  // description and calls it in its destructor, so the description must still be usable when this
  // object is destroyed.
  THelperObjectFormWindow(TFormHelper& form, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service)
      : window_(std::make_unique<THelperObjectForm>(nullptr, service, check, &form)) {}
  bool HasInputs() const override { return window_->InputsPresent; }
  int32_t RunModal() override { return ShowModalForm(window_.get()); }
  // Goes through the overridden done(), so the model still gets its close query and may keep the
  // window open despite the result set here.
  void SetModalResult(int32_t result) override { window_->done(result); }
  // A null control stands for no particular input: the model then receives the change with CtrlId
  // -1.
  void NotifyChanged() override { window_->NotifyChanged(nullptr); }
  void NotifyHidden() override { window_->NotifyHidden(); }
  // Only a mark: the next rearrange event clears it and tells the model, once, that the window is
  // shown again.
  void MarkReopened() override { window_->Reopened = true; }
  void UpdateMainButtons() override { window_->UpdateMainButtons(); }
  void RepaintDrawnInputs() override { window_->RepaintDrawnInputs(); }
  void SetTabShown(int32_t tabId, bool shown) override { window_->SetTabShown(tabId, shown); }
  void ActivateTabSheet(int32_t tabId) override { window_->ActivateTabSheet(tabId); }

 private:
  std::unique_ptr<THelperObjectForm> window_;
};

}  // namespace

void InstallFormWindow() {
  SetFormWindowFactory([](TFormHelper& form, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service)
                           -> std::unique_ptr<TFormWindow> {
    return std::make_unique<THelperObjectFormWindow>(form, check, service);
  });
  // The lower layers' text input is a dialog description like any other.
  InstallInputStringDialog(&InputStringUtf8);
}

// Starting record for every event. Fields that don't apply hold -1, so a handler sets only what
// its event is about, and the model can tell "no input" or "no row" from index 0.
ZPX_FORMSERVFUNCDATA THelperObjectForm::DefaultServiceData(int32_t event) {
  ZPX_FORMSERVFUNCDATA d{};
  d.Event = event;
  d.CtrlId = -1;
  d.dc = nullptr;
  d.TableRow = d.TableCol = d.ColId = -1;
  d.CellValueA = "";
  d.CellValueW = kFormEmptyWide;
  d.BGColor = 0xFFFFFF;
  d.FGColor = 0;
  d.Button = -1;
  // Events between OK and CLOSEQUERY start with the answer 1, which AskCanClose reads as consent.
  // A model that ignores such an event thereby lets the window close; other events start at -1.
  d.ButtonResult = (event >= ZPX_FORMSERV_OK && event <= ZPX_FORMSERV_CLOSEQUERY) ? 1 : -1;
  d.IndexAfterButton = -1;
  return d;
}

// Creates the fixed widgets first, then the inputs of each tab, and lays out last, since
// ArrangeWindow needs the measured extents. The description may be null: the window then has only
// the fixed widgets, and the handlers test form_ before using it.
THelperObjectForm::THelperObjectForm(QWidget* owner, ZPX_FORMSERVFUNC service,
                                     ZPX_FORMCHECKFUNC check, TFormHelper* form)
    : QDialog(owner), form_(form), service_(service), check_(check) {
  setObjectName(QStringLiteral("THelperObjectForm"));
  QFont windowFont(QStringLiteral("Tahoma"));
  // Sized in pixels, not points, because the geometry below is in pixels too; a point size would
  // grow with the screen's resolution and outrun the fixed button sizes.
  windowFont.setPixelSize(13);
  setFont(windowFont);
  DialogFont = windowFont;
  NoTabs_Panel = Named(new QFrame(this), "NoTabs_Panel");
  NoTabs_Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  NoTabs_Panel->setLineWidth(2);
  NoTabs_ScrollBox = Named(new QScrollArea(NoTabs_Panel), "NoTabs_ScrollBox");
  NoTabs_ScrollBox->setFrameShape(QFrame::NoFrame);
  NoTabs_ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  SidePanel = Named(new QFrame(this), "SidePanel");
  SidePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SidePanel->setLineWidth(2);
  SidePanel_ScrollBox = Named(new QScrollArea(SidePanel), "SidePanel_ScrollBox");
  SidePanel_ScrollBox->setFrameShape(QFrame::NoFrame);
  SidePanel_ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ButtonPanel = Named(new QFrame(this), "ButtonPanel");
  // Two buttons of 89 with a gap of 7 make 185: Cancel starts at 96. ArrangeWindow derives the
  // same gap from the button positions for the room beside the help button.
  ButtonPanel->resize(185, 25);
  OK_Button = Named(new QPushButton(ButtonPanel), "OK_Button");
  OK_Button->setGeometry(0, 0, 89, 25);
  OK_Button->setDefault(true);
  Cancel_Button = Named(new QPushButton(ButtonPanel), "Cancel_Button");
  Cancel_Button->setGeometry(96, 0, 89, 25);
  // Buttons in a QDialog are auto-default unless told otherwise, and would take over Enter from OK
  // as soon as they had the focus. The help and results buttons are switched off for the same
  // reason.
  Cancel_Button->setAutoDefault(false);
  HelpButton = Named(new QPushButton(this), "HelpButton");
  HelpButton->resize(75, 25);
  HelpButton->setText(GeneralWord(gwHelpButton));
  HelpButton->setAutoDefault(false);
  HelpButton->hide();
  SearchResultsPanel = Named(new QFrame(this), "SearchResultsPanel");
  SearchResultsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SearchResultsPanel->resize(265, 89);
  L_SearchResults = Named(new QLabel(SearchResultsPanel), "L_SearchResults");
  L_SearchResults->move(8, 12);
  ListBox1 = Named(new QListWidget(SearchResultsPanel), "ListBox1");
  ListBox1->setGeometry(8, 40, 249, 33);
  SearchShowButton = Named(new QPushButton(SearchResultsPanel), "SearchShowButton");
  SearchShowButton->setGeometry(168, 8, 89, 25);
  SearchShowButton->setText(GeneralWord(gwShowSearchResultsButton));
  SearchShowButton->setAutoDefault(false);
  SearchResultsPanel->hide();
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  M_Copy = Named(PopupMenu1->addAction(GeneralWord(gwGeneralCopyMenuItem)), "M_Copy");
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(kFormTimerInterval);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // A page's tables can only be fitted to the size the page really has, so they are arranged anew
  // whenever another page comes to the front.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ArrangeTables(); });
  ApplyFormFonts(this, false);

  connect(OK_Button, &QPushButton::clicked, this, [this] { OK_ButtonClick(); });
  connect(Cancel_Button, &QPushButton::clicked, this, [this] { Cancel_ButtonClick(); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  // Both signals are needed: a click on the row that is already current changes no row, yet it may
  // select the item.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { EnableShowResultsButton(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { EnableShowResultsButton(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SearchShowButtonClick(); });
  connect(SearchShowButton, &QPushButton::clicked, this, [this] { SearchShowButtonClick(); });

  if (!form_) {
    ApplyFormFonts(this, true);
    TakeAltArrowsFromControls();
    return;
  }
  setWindowTitle(QString::fromStdString(form_->Caption));
  if (form_->SearchResultsLabel.empty()) L_SearchResults->setText(GeneralWord(gwSearchResults));
  else L_SearchResults->setText(QString::fromStdString(form_->SearchResultsLabel));
  // A negative height means none was given, and the panel keeps the 89 pixels set above.
  if (form_->SearchPanelHeight >= 0) SearchResultsPanel->resize(265, form_->SearchPanelHeight);
  UpdateMainButtons();
  SearchShowButton->setEnabled(false);

  if (form_->TabsShown) {
    NoTabs_Panel->hide();
    for (auto& tab : form_->Tabs) {
      if (tab->SidePanel) continue;
      auto* page = new QScrollArea;
      page->setFrameShape(QFrame::NoFrame);
      page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // Links the page to its tab. The page index can't do that, because side-panel tabs get no
      // page and shift the positions; SetTabShown and ActivateTabSheet search for this id instead.
      page->setProperty("tag", tab->Id);
      // Built inside the window, so that the captions are measured in the
      // font they are drawn in.
      auto* content = new QWidget(this);
      const QSize extent = BuildInputs(*tab, content);
      content->resize(extent);
      content->setProperty(kFormContentExtent, extent);
      page->setWidget(content);
      const int index = PageControl1->addTab(page, QString::fromStdString(tab->Caption));
      // A hidden tab is built and added all the same, so that SetTabShown can bring it up later
      // without building anything.
      SetPageShown(PageControl1, index, tab->Visible);
      // Collects the largest width and the largest height separately, hidden pages included: pages
      // of 300x200 and 250x400 give 300x400. Showing another page later therefore needs no bigger
      // window.
      pageContent_ = pageContent_.expandedTo(extent);
      if (form_->ActiveTabSet && form_->ActiveTabId == tab->Id && tab->Visible)
        PageControl1->setCurrentIndex(index);
    }
  } else {
    PageControl1->hide();
    auto* content = new QWidget(this);
    QSize extent;
    for (auto& tab : form_->Tabs) {
      if (tab->SidePanel) continue;
      extent = BuildInputs(*tab, content);  // each build overwrites the extents
    }
    // At least one pixel each way, even if no inputs were built; the property below keeps the true
    // extent.
    content->resize(extent.expandedTo(QSize(1, 1)));
    content->setProperty(kFormContentExtent, extent);
    NoTabs_ScrollBox->setWidget(content);
    pageContent_ = extent;
  }
  // Of several side-panel tabs only the last one is shown.
  TFormHelperTab* side = nullptr;
  for (auto& tab : form_->Tabs)
    if (tab->SidePanel) side = tab.get();
  if (side) {
    auto* content = new QWidget(this);
    sideContent_ = BuildInputs(*side, content);
    content->resize(sideContent_.expandedTo(QSize(1, 1)));
    content->setProperty(kFormContentExtent, sideContent_);
    SidePanel_ScrollBox->setWidget(content);
    SidePanel->show();
  } else {
    SidePanel->hide();
  }
  ApplyFormFonts(this, true);
  // Has to follow the building of the inputs, since it installs the filter only on widgets that
  // exist at that moment.
  TakeAltArrowsFromControls();
  ArrangeWindow();
}

// Runs before Qt deletes the child widgets, so the description drops its references to the
// controls while they still exist.
THelperObjectForm::~THelperObjectForm() {
  if (form_) form_->ForgetControls();
}

// Picks captions and enabled states from the description and can be repeated at any time. The
// search form is tested first, so it wins over a single button. Cancel is shown explicitly in the
// two-button cases because an earlier call may have hidden it.
void THelperObjectForm::UpdateMainButtons() {
  if (!form_) return;
  if (form_->SearchDialog) {
    // A search window searches with OK and closes with Cancel.
    OK_Button->setText(GeneralWord(gwSearchButton));
    OK_Button->setEnabled(form_->OkEnabled);
    Cancel_Button->setText(GeneralWord(gwCloseButton));
    Cancel_Button->setEnabled(form_->CancelEnabled);
    Cancel_Button->show();
  } else if (form_->SingleButton) {
    OK_Button->setText(FormButtonCaption(form_->SingleCaption, gwCloseButton));
    OK_Button->setEnabled(form_->SingleEnabled);
    Cancel_Button->hide();
  } else {
    OK_Button->setText(FormButtonCaption(form_->OkCaption, gwOKButton));
    OK_Button->setEnabled(form_->OkEnabled);
    Cancel_Button->setText(FormButtonCaption(form_->CancelCaption, gwCancelButton));
    Cancel_Button->setEnabled(form_->CancelEnabled);
    Cancel_Button->show();
  }
}

// Works in stages: the side strip S, the client width, the height of the results panel R, the
// client height, the limits of the work area, and only then the final positions. It runs at
// construction, on showing, on activation and after a search, so it must give the same result when
// repeated.
void THelperObjectForm::ArrangeWindow() {
  const bool tabs = form_ && form_->TabsShown;
  PageControl1->move(0, 0);
  NoTabs_Panel->move(2, 2);
  NoTabs_ScrollBox->move(2, 2);
  const int panelFrame = NoTabs_Panel->frameWidth() * 2;  // W - CW of the panel
  SidePanel->move(2, 2);
  SidePanel_ScrollBox->move(2, 2);
  const bool side = form_ && !SidePanel->isHidden();
  int S = 0;
  int sideHeight = 0;
  if (side) {
    // Example with a panel frame of 4 and side contents 150 wide: S is 8 + 150 + 4 = 162, and 172
    // once the 10 for a tabbed window are added. Further down the panel gets S - 8 = 164 and its
    // scroll box 164 - 4 - 4 = 156, enough for the 150.
    S = form_->SidePanelWidth > 0 ? form_->SidePanelWidth
                                  : panelFrame * 2 + sideContent_.width() + 4;
    SidePanel_ScrollBox->resize(SidePanel_ScrollBox->width(), sideContent_.height());
    SidePanel->resize(SidePanel->width(), SidePanel_ScrollBox->height() + 4 + panelFrame);
    sideHeight = SidePanel->height() + 2;
    S += tabs ? 10 : 8;
  }
  // The description's sizes and the work area measure the outer window.
  const QSize frameExtra = frameGeometry().size() - size();
  int clientWidth = 0;
  if (form_ && form_->DialogWidth > 0) {
    clientWidth = form_->DialogWidth - frameExtra.width();
    HelpButton->setVisible(form_->HelpButton);
  } else {
    int a = 0;
    if (!tabs) a = panelFrame * 2 + pageContent_.width() + 24;
    else if (PageControl1->currentWidget()) a = PageFrame().width() * 2 + pageContent_.width() + 16;
    else a = pageContent_.width() + 56;
    int e = 0;
    if (form_ && form_->HelpButton) {
      HelpButton->show();
      // Room for the help button to the left of the other two: 75 + the gap of 7 + a margin of 3 =
      // 85. The client width is then at least 185 + 85 + 3 = 273, however narrow the inputs are.
      e = HelpButton->width() + (Cancel_Button->x() - OK_Button->x() - OK_Button->width()) + 3;
    } else {
      HelpButton->hide();
    }
    a += S;
    clientWidth = std::max(a, ButtonPanel->width() + e + 3);
  }
  int R = 0;
  const bool searchShown = form_ && form_->ResultsShown && form_->SearchDialog;
  if (searchShown) {
    SearchResultsPanel->move(2, SearchResultsPanel->y());
    // Leaves the same margin below the list as at its left: in a panel 89 high the list gets 89 -
    // 40 - 8 = 41.
    ListBox1->resize(ListBox1->width(),
                     SearchResultsPanel->height() - ListBox1->y() - ListBox1->x());
    SearchResultsPanel->show();
    R = SearchResultsPanel->height() + 3;
  } else {
    SearchResultsPanel->hide();
  }
  // Set when the height comes from the description, the side panel or the screen instead of the
  // page contents. The button row is then placed from the bottom edge and the parts above it are
  // cut or stretched to fit.
  bool fitted = false;
  int clientHeight = 0;
  int buttonTop = 0;
  if (form_ && form_->DialogHeight >= 0) {
    clientHeight = form_->DialogHeight - frameExtra.height();
    fitted = true;
  } else if (tabs) {
    if (PageControl1->currentWidget())
      PageControl1->resize(PageControl1->width(), pageContent_.height() + PageFrame().height());
    buttonTop = R + PageControl1->height() + 3;
    // The taller of the two sides decides. If it is the side panel, the window takes its height
    // and the tab control is stretched in the fitted step; otherwise the side panel is stretched
    // to the tab control.
    if (PageControl1->height() < sideHeight) {
      clientHeight = ButtonPanel->height() + sideHeight + R + 3;
      fitted = true;
    } else {
      clientHeight = buttonTop + ButtonPanel->height() + 3;
      SidePanel->resize(SidePanel->width(), PageControl1->height() - 2);
      SidePanel_ScrollBox->resize(SidePanel_ScrollBox->width(), SidePanel->height() - panelFrame - 4);
    }
  } else {
    // Example with contents 200 high, a panel frame of 4 and no results: the panel is 208, the
    // buttons start at 2 + 208 + 3 = 213 and the client height is 213 + 25 + 3 = 241.
    NoTabs_ScrollBox->resize(NoTabs_ScrollBox->width(),
                             std::max(pageContent_.height(), sideContent_.height()));
    NoTabs_Panel->resize(NoTabs_Panel->width(), NoTabs_ScrollBox->height() + 4 + panelFrame);
    buttonTop = NoTabs_Panel->y() + NoTabs_Panel->height() + R + 3;
    clientHeight = buttonTop + ButtonPanel->height() + 3;
    SidePanel_ScrollBox->resize(SidePanel_ScrollBox->width(), NoTabs_ScrollBox->height());
    SidePanel->resize(SidePanel->width(), NoTabs_Panel->height());
  }
  // A window may have no screen of its own to report; the primary screen and then a fixed
  // rectangle stand in, so that the limits below always have a size to work with.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  if (clientWidth + frameExtra.width() > work.width()) clientWidth = work.width() - frameExtra.width();
  // Too much height is cut and marked as fitted, so the pages shrink and scroll vertically. Width
  // is merely cut, as horizontal scroll bars are switched off.
  if (clientHeight + frameExtra.height() > work.height()) {
    clientHeight = work.height() - frameExtra.height();
    fitted = true;
  }
  if (fitted) {
    // Reverses the sums above: a client height of 241 gives a button top of 213 and, without
    // results, a panel of 208 again. The limits at 0 keep a very low window from producing
    // negative heights.
    buttonTop = clientHeight - ButtonPanel->height() - 3;
    NoTabs_Panel->resize(NoTabs_Panel->width(), std::max(0, buttonTop - R - 5));
    NoTabs_ScrollBox->resize(NoTabs_ScrollBox->width(), std::max(0, NoTabs_Panel->height() - panelFrame - 4));
    PageControl1->resize(PageControl1->width(), std::max(0, buttonTop - R - 3));
    SidePanel->resize(SidePanel->width(), NoTabs_Panel->height());
    SidePanel_ScrollBox->resize(SidePanel_ScrollBox->width(), NoTabs_ScrollBox->height());
  }
  ButtonPanel->move(clientWidth - ButtonPanel->width() - 3, buttonTop);
  HelpButton->move(3, buttonTop);
  if (searchShown) SearchResultsPanel->move(2, buttonTop - R);
  // The tab control and the plain panel both begin right of the side strip. Whichever is hidden is
  // placed too, which has no visible effect.
  PageControl1->setGeometry(S, 0, clientWidth - S, PageControl1->height());
  NoTabs_Panel->setGeometry(S > 0 ? S : 2, 2, clientWidth - S - 4, NoTabs_Panel->height());
  NoTabs_ScrollBox->resize(NoTabs_Panel->width() - panelFrame - 4, NoTabs_ScrollBox->height());
  if (side) {
    SidePanel->resize(std::max(0, S - 8), SidePanel->height());
    SidePanel_ScrollBox->resize(std::max(0, SidePanel->width() - panelFrame - 4),
                                SidePanel_ScrollBox->height());
  }
  if (searchShown) {
    SearchResultsPanel->resize(clientWidth - 4, SearchResultsPanel->height());
    const int panelClient = SearchResultsPanel->width() - SearchResultsPanel->frameWidth() * 2;
    ListBox1->resize(panelClient - 2 * ListBox1->x(), ListBox1->height());
    SearchShowButton->move(ListBox1->x() + ListBox1->width() - SearchShowButton->width(),
                           SearchShowButton->y());
  }
  // The order matters: the contents take the final size of their scroll boxes, the anchored
  // controls are placed against those contents, and the tables then fit their columns to the
  // frames' new widths.
  FitContentsToScrollBoxes();
  ApplyLayoutLists();
  ArrangeTables();
  // The user can't resize the window; each new layout replaces the fixed size.
  setFixedSize(clientWidth, clientHeight);
  // Centred in the work area, its own offset included.
  move(work.left() + (work.width() - clientWidth - frameExtra.width()) / 2,
       work.top() + (work.height() - clientHeight - frameExtra.height()) / 2);
}

// Returns how much wider and higher the tab control is than the page inside it. May enlarge
// PageControl1 while measuring, so the caller has to set the control's size afterwards, as
// ArrangeWindow does.
QSize THelperObjectForm::PageFrame() {
  const QWidget* page = PageControl1->currentWidget();
  if (!page) return {0, 0};
  if (PageControl1->isVisible()) {
    // Grown beyond the contents first: in a control too small for its page the difference of the
    // two sizes would not be the true frame.
    PageControl1->resize(PageControl1->size().expandedTo(pageContent_ + QSize(200, 200)));
    return PageControl1->size() - page->size();
  }
  // Before the window is shown the page has no laid-out size to compare with, so the frame is
  // estimated from the style and the tab bar. The layout made on showing then measures it.
  const int frame =
      PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl1) * 2;
  return {frame, PageControl1->tabBar()->sizeHint().height() + frame};
}

// Sizes every content widget to the inside of its scroll box, hidden pages included, because
// ApplyLayoutLists places controls against the contents' width and height.
void THelperObjectForm::FitContentsToScrollBoxes() {
  std::vector<QScrollArea*> areas{NoTabs_ScrollBox, SidePanel_ScrollBox};
  // The tab widget sizes only the page it shows; the others keep whatever
  // size they had until they are shown, and their controls would be laid
  // out against it. Every page takes the shown page's rectangle.
  const QWidget* shown = PageControl1->currentWidget();
  for (int i = 0; i < PageControl1->count(); ++i) {
    auto* page = qobject_cast<QScrollArea*>(PageControl1->widget(i));
    if (!page) continue;
    if (shown && page != shown) page->setGeometry(shown->geometry());
    areas.push_back(page);
  }
  for (QScrollArea* area : areas) {
    QWidget* content = area->widget();
    if (!content) continue;
    const QSize extent = content->property(kFormContentExtent).toSize();
    const int frame = area->frameWidth() * 2;
    const int clientHeight = std::max(0, area->height() - frame);
    int clientWidth = area->width() - frame;
    // The scroll bar will take its width from the view. With a box 400 wide, a bar of 17 and
    // inputs 500 high in a view of 300, the contents become 383 x 500, and right-anchored controls
    // stay clear of the bar.
    if (extent.height() > clientHeight) clientWidth -= area->verticalScrollBar()->sizeHint().width();
    // At least as high as the view, so that controls filling the height can use room the inputs
    // left over.
    content->resize(std::max(1, clientWidth), std::max({1, extent.height(), clientHeight}));
  }
}

// Each step reads positions left by the one before, so the order must stay: right-anchored
// controls, full widths, controls left of an anchor, controls stretched up to an anchor, and
// finally the heights. In a parent 300 wide a button of 25 goes to x = 267, and an edit at x = 100
// stretched up to it becomes 267 - 100 - 1 = 166 wide.
void THelperObjectForm::ApplyLayoutLists() {
  const auto clientWidthOf = [](QWidget* w) { return w->parentWidget()->contentsRect().width(); };
  for (QWidget* w : RightAnchored)
    if (w && w->parentWidget()) w->move(clientWidthOf(w) - w->width() - 8, w->y());
  for (QWidget* w : FullWidth)
    if (w && w->parentWidget()) w->resize(clientWidthOf(w) - 16, w->height());
  for (auto& [anchor, control] : LeftOfPairs)
    if (anchor && control) control->move(anchor->x() - control->width() - 1, control->y());
  for (auto& [control, anchor] : StretchPairs)
    if (anchor && control) control->resize(anchor->x() - control->x() - 1, control->height());
  // Fillers start again from their own heights: a window laid out again
  // with less room gives the room back.
  for (auto it = FillHeight.rbegin(); it != FillHeight.rend(); ++it)
    if (*it && (*it)->parentWidget()) UndoFillHeight(*it);
  for (QWidget* w : FillHeight)
    if (w && w->parentWidget()) ApplyFillHeight(w);
}

// Reverts one ApplyFillHeight: the control gets its former height and the siblings below move back
// up. The caller goes through the fillers backwards, because a later one measured its growth after
// an earlier one had already moved the controls.
void THelperObjectForm::UndoFillHeight(QWidget* control) {
  const int grown = control->property(kFormFillGrowth).toInt();
  if (grown == 0) return;
  // Cleared at once, so a second call without a new growth changes nothing.
  control->setProperty(kFormFillGrowth, 0);
  const int top = control->y();
  control->resize(control->width(), control->height() - grown);
  for (QWidget* child : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->y() > top) child->move(child->x(), child->y() - grown);
}

// Uses up the free height of the parent down to a margin of 8. Only siblings that start lower than
// the control count and move with it; those on the same line stay. The growth is recorded for
// UndoFillHeight.
void THelperObjectForm::ApplyFillHeight(QWidget* control) {
  QWidget* parent = control->parentWidget();
  const int clientHeight = parent->contentsRect().height();
  const int top = control->y();
  // The sibling that starts lowest is the one whose bottom edge must stay inside the parent.
  QWidget* lowest = nullptr;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->y() > top && (!lowest || child->y() > lowest->y())) lowest = child;
  // With nothing below, the height is set outright: in a parent 300 high, a control at y = 40 with
  // height 60 becomes 252, growth 192. The growth can be negative if the control was too high;
  // undoing it then adds the pixels back.
  if (!lowest) {
    const int height = clientHeight - top - 8;
    control->setProperty(kFormFillGrowth, height - control->height());
    control->resize(control->width(), height);
    return;
  }
  // Example: parent 300, control at 40 with height 60, lowest sibling at 110 with height 25. The
  // growth is 300 - 8 - 110 - 25 = 157; the control becomes 217 high and the sibling moves to 267,
  // ending at 292. Without free room nothing changes.
  const int grow = clientHeight - 8 - lowest->y() - lowest->height();
  if (grow <= 0) return;
  control->setProperty(kFormFillGrowth, grow);
  control->resize(control->width(), control->height() + grow);
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->y() > top) child->move(child->x(), child->y() + grow);
}

// Fits grid columns and button rows to their frames' present size, so it has to come after
// anything that resizes those frames.
void THelperObjectForm::ArrangeTables() {
  // The frames declare no meta-object of their own: found through the views.
  for (auto& v : views_) {
    auto* view = dynamic_cast<TFormInputControls*>(v.get());
    if (!view) continue;
    if (auto* grid = dynamic_cast<THelperFormGridFrame*>(view->Main)) grid->ArrangeColumns();
    else if (auto* row = dynamic_cast<TFormHelperButtonsFrame*>(view->Main)) row->ArrangeButtons();
  }
}

void THelperObjectForm::Timer1Timer() {
  // The up-down controls count clicks from 0; the model's changes to them
  // while they are reset are no user's doing.
  Busy = true;
  for (QSpinBox* upDown : findChildren<QSpinBox*>()) upDown->setValue(0);
  Busy = false;
}

// Works through the page ids; an id without a page, such as that of a side-panel tab, changes
// nothing.
void THelperObjectForm::SetTabShown(int32_t tabId, bool shown) {
  for (int i = 0; i < PageControl1->count(); ++i)
    if (PageControl1->widget(i)->property("tag").toInt() == tabId) SetPageShown(PageControl1, i, shown);
}

// The description is asked first, so an unknown or hidden tab leaves the current page in front.
void THelperObjectForm::ActivateTabSheet(int32_t tabId) {
  if (!form_) return;
  TFormHelperTab* tab = form_->FindTab(tabId, false);
  if (!tab || !tab->Visible) return;
  for (int i = 0; i < PageControl1->count(); ++i) {
    if (PageControl1->widget(i)->property("tag").toInt() == tabId) {
      PageControl1->setCurrentIndex(i);
      return;
    }
  }
}

void THelperObjectForm::RepaintDrawnInputs() {
  for (auto& v : views_) v->Repaint();
}

// The model answers by writing into the record, so callers read their result from the same
// variable after the call.
void THelperObjectForm::RaiseService(ZPX_FORMSERVFUNCDATA& data) {
  if (service_) service_(form_, &data);
}

// Used for the button, search and help events; the plain notifications and the close questions go
// through RaiseService.
void THelperObjectForm::RaiseServiceInBlockCall(ZPX_FORMSERVFUNCDATA& data) {
  CallServiceInBlockCall(service_, data, nullptr);
}

// Runs the model's check function and then sends the change event. Both may alter inputs, whose
// signals would lead back here; Busy stops that recursion, and changes made meanwhile send no
// events of their own.
void THelperObjectForm::NotifyChanged(const void* control) {
  if (!form_ || Busy) return;
  const bool saved = Busy;
  Busy = true;
  if (check_) check_(form_);
  ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_CHANGED);
  const TFormHelperControl* input = control ? form_->FindInputByControl(control) : nullptr;
  data.CtrlId = input ? input->Id : -1;
  RaiseService(data);
  Busy = saved;
  if (form_->SearchDialog) EnableShowResultsButton();
}

// Sends an event only for an input of the description that has a control box; other widgets and
// calls made while another event is running are dropped.
void THelperObjectForm::NotifyCtrlBox(const void* control) {
  if (!form_ || Busy) return;
  const TFormHelperControl* input = form_->FindInputByControl(control);
  if (!input || !input->CtrlBox) return;
  const bool saved = Busy;
  Busy = true;
  ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_CTRLBOX);
  data.CtrlId = input->Id;
  RaiseService(data);
  Busy = saved;
}

// Button -1 stands for Enter pressed in an edit-button input, as sent by HandleInputEnter.
void THelperObjectForm::NotifyButton(int32_t inputId, int32_t button) {
  if (!form_ || Busy) return;
  const bool saved = Busy;
  Busy = true;
  ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_BUTTON);
  data.CtrlId = inputId;
  data.Button = button;
  RaiseServiceInBlockCall(data);
  Busy = saved;
}

// Unlike the input events this one is not dropped while Busy, so the model also hears of a window
// hidden during one of its own callbacks. Busy then goes back to true, not false, which is why the
// old value is kept.
void THelperObjectForm::NotifyHidden() {
  if (!form_) return;
  const bool saved = Busy;
  Busy = true;
  ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_HIDDEN);
  RaiseService(data);
  Busy = saved;
}

void THelperObjectForm::NotifyShownAgain() {
  if (!form_) return;
  const bool saved = Busy;
  Busy = true;
  ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_SHOWNAGAIN);
  RaiseService(data);
  Busy = saved;
}

// The one place where the model is asked for permission: anything but 1 left in ButtonResult
// refuses. Without a service function there is nobody to refuse.
bool THelperObjectForm::AskCanClose(int32_t event) {
  if (!service_) return true;
  ZPX_FORMSERVFUNCDATA data = DefaultServiceData(event);
  data.ButtonResult = 1;
  RaiseService(data);
  return data.ButtonResult == 1;
}

void THelperObjectForm::OK_ButtonClick() {
  if (!form_) {
    done(1);
    return;
  }
  // Tells an ordinary OK from the choice of a search result: both end with result 1, but only the
  // latter leaves a row number here.
  form_->ChosenResult = -1;
  // The values must reach the description before any event is sent, or the model would judge or
  // search by the old ones.
  for (auto& tab : form_->Tabs)
    for (auto& input : tab->Inputs) input->ReadFromWindow();
  if (form_->SearchDialog) {
    // Results and list are emptied together, because a row number of the list is later used as the
    // index of the chosen result.
    form_->ClearSearchResults();
    ListBox1->clear();
    const bool saved = Busy;
    Busy = true;
    ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_SEARCH);
    RaiseServiceInBlockCall(data);
    Busy = saved;
    if (!form_->ResultsShown && form_->SearchResults && !form_->SearchResults->empty())
      form_->ResultsShown = true;
    if (form_->SearchResults)
      for (auto& r : *form_->SearchResults) ListBox1->addItem(r->Shown.GetUnicode());
    // Laid out before the button state is worked out: EnableShowResultsButton wants the results
    // panel visible, and it is this layout that shows it. A panel 89 high makes a window without a
    // fixed height 92 pixels higher.
    ArrangeWindow();
    EnableShowResultsButton();
    return;
  }
  // The model can be asked twice: here about OK, and then in FinishRun about closing. A refusal at
  // either point keeps the window open, with the inputs already read.
  if (AskCanClose(ZPX_FORMSERV_OK)) done(1);
}

void THelperObjectForm::Cancel_ButtonClick() {
  // Without a description or a service function it closes without a question; otherwise the cancel
  // event comes first and the close query follows in FinishRun.
  if (!form_ || !service_ || AskCanClose(ZPX_FORMSERV_CANCEL)) done(2);
}

void THelperObjectForm::HelpButtonClick() {
  if (!form_) return;
  // The flag 2 is tested first and leaves the help to the model, so flags of 3 also go there. Flag
  // 1 opens a help topic, with a default file if none is named. With neither, the file is opened
  // as a document after its path macros are expanded.
  if (form_->HelpFlags & 2) {
    const bool saved = Busy;
    Busy = true;
    ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_HELP);
    data.CtrlId = 0;
    RaiseServiceInBlockCall(data);
    Busy = saved;
  } else if (form_->HelpFlags & 1) {
    const std::string file = form_->HelpFile.empty() ? "ZpxHelp\\ZpxHelp.ui" : form_->HelpFile;
    OpenHelpTopic(QString::fromStdString(file), form_->HelpTopic, kOpenDocShowMessages);
  } else {
    const QString path = ExpandPathMacros(QString::fromStdString(form_->HelpFile),
                                          ProgramFolders.DocLanguage.GetUnicode(), true, nullptr,
                                          nullptr, true);
    std::string error;
    if (OpenDocument(path, form_->HelpTopic, &error, 0) != kOpenDocOk)
      ShowMessageBoxUtf8Str(error, nullptr, 16);
  }
}

void THelperObjectForm::EnableShowResultsButton() {
  if (!form_) return;
  const int row = ListBox1->currentRow();
  // A list can have a current row that isn't selected, so both are checked; otherwise a row merely
  // holding the focus would count as chosen.
  const bool selected = row >= 0 && ListBox1->item(row) && ListBox1->item(row)->isSelected();
  const bool on = SearchResultsPanel->isVisible() && ListBox1->count() > 0 && selected;
  SearchShowButton->setEnabled(on);
  // Kept up to date even when the button stays disabled; rows count from 0 and -1 means no choice.
  form_->ChosenResult = selected ? row : -1;
}

void THelperObjectForm::SearchShowButtonClick() {
  // A double click on the list arrives here without passing the button, so the state is worked out
  // afresh and then used as the test.
  EnableShowResultsButton();
  if (!SearchShowButton->isEnabled() || !form_) return;
  for (auto& tab : form_->Tabs)
    for (auto& input : tab->Inputs) input->ReadFromWindow();
  // Closes with the same result as OK but without the OK event; the model gets only the close
  // query, and the choice itself is in ChosenResult.
  done(1);
}

void THelperObjectForm::M_CopyClick(QWidget* panel) {
  auto* label = qobject_cast<QLabel*>(panel);
  if (!label) return;
  QString text = label->text();
  // Removes just one leading blank: two blanks before a caption leave one in the clipboard.
  if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
  QGuiApplication::clipboard()->setText(text);
}

void THelperObjectForm::FormActivate() {
  // Qt takes ownership of the posted event and deletes it after delivery, so it must be created
  // with new.
  QCoreApplication::postEvent(this, new QEvent(kFormRearrangeEvent));
}

bool THelperObjectForm::event(QEvent* e) {
  if (e->type() == kFormRearrangeEvent) {
    ArrangeWindow();
    // The mark is cleared before the model is told, so that another activation during its callback
    // doesn't report the same reopening twice. The layout comes first, and the model finds the
    // window arranged.
    if (Reopened) {
      Reopened = false;
      NotifyShownAgain();
    }
    return true;
  }
  if (e->type() == QEvent::WindowActivate) FormActivate();
  // The window's frame is known once it is shown: lay out again with it.
  if (e->type() == QEvent::Show) {
    // Only an addition to Qt's own handling: the show and activation events still go on to QDialog
    // below.
    ArrangeWindow();
    FocusFirstInput();
  }
  return QDialog::event(e);
}

// A window of one input (a prompt) shown with nothing but a button focused
// gives the keyboard to that input, so that what is typed at once is taken.
void THelperObjectForm::FocusFirstInput() {
  if (!form_) return;
  // Inputs of all tabs count, hidden and side-panel ones too; with two or more the focus is left
  // where Qt put it.
  size_t inputs = 0;
  for (const auto& tab : form_->Tabs) inputs += tab->Inputs.size();
  if (inputs != 1) return;
  if (focusWidget() && !qobject_cast<QPushButton*>(focusWidget())) return;
  // The focus chain is a ring, so reaching the window again means every widget has been looked at.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (!isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(this)) continue;
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    // These accept the keyboard as well, but they are containers and buttons around the input, not
    // the input itself.
    if (qobject_cast<QScrollArea*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QPushButton*>(w))
      continue;
    w->setFocus(Qt::TabFocusReason);
    return;
  }
}

// All ways of closing meet here. If the model refuses, the result is reset to 0 and the window
// stays open.
void THelperObjectForm::FinishRun(int result) {
  if (form_ && service_ && !AskCanClose(ZPX_FORMSERV_CLOSEQUERY)) {
    setResult(0);
    return;
  }
  // The base version is named explicitly: a plain done() would call the override, which leads
  // straight back here.
  QDialog::done(result);
}

void THelperObjectForm::done(int result) { FinishRun(result); }

// QDialog calls this for Escape. In a window with a single button Escape does the same as that
// button: the inputs are read, the OK event is sent and the result is 1.
void THelperObjectForm::reject() {
  if (form_ && form_->SingleButton) OK_ButtonClick();
  else Cancel_ButtonClick();
}

void THelperObjectForm::closeEvent(QCloseEvent* e) {
  // Refused in every case, because hiding is left to QDialog::done, and only once the model
  // agrees. Closing by the frame gives result 2 like Cancel, but without the cancel event.
  e->ignore();
  if (isVisible()) FinishRun(2);
}

// Turns Enter in an edit-button input into a press of that input's button. True means the key is
// used up, even if Busy kept the event from being sent; otherwise Enter would go on to the default
// button and could close the window.
bool THelperObjectForm::HandleInputEnter(QKeyEvent* e) {
  if (!form_ || !IsEnterKey(e->key())) return false;
  if (QGuiApplication::mouseButtons() != Qt::NoButton) return false;
  // The Enter key of the numeric pad carries the keypad modifier, which must not count as a held
  // key.
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const TFormHelperControl* input = form_->FindInputByControl(focusWidget());
  if (!input || input->FieldType != ZPX_FORMCTRL_EDITBUTTON) return false;
  NotifyButton(input->Id, -1);
  return true;
}

void THelperObjectForm::TakeAltArrowsFromControls() {
  for (QWidget* control : findChildren<QWidget*>()) {
    // A key-sequence input has to record Alt with an arrow as a value, so it and its inner widgets
    // keep these keys.
    bool inHotKey = false;
    for (QWidget* w = control; w && w != this; w = w->parentWidget())
      if (qobject_cast<QKeySequenceEdit*>(w)) inHotKey = true;
    if (!inHotKey) control->installEventFilter(this);
  }
}

bool THelperObjectForm::TakeAltArrow(QObject* watched, QEvent* event) {
  // Keys sent to the window itself are left to keyPressEvent, which moves the window on its own.
  if (watched == this) return false;
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Exactly Alt: with Shift or Ctrl held as well the control keeps the key. The keypad bit is
  // masked out because some platforms set it for arrow keys.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
  if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right && key->key() != Qt::Key_Up &&
      key->key() != Qt::Key_Down)
    return false;
  // The override only claims the key for the window; the press moves it.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return MoveFormByAltArrows(this, key);
}

void THelperObjectForm::keyPressEvent(QKeyEvent* e) {
  // Comes before the base class, which would press the default button on Enter. Keys nobody
  // handles reach QDialog at the end, so Escape still cancels.
  if (HandleInputEnter(e)) {
    e->accept();
    return;
  }
  // F1 presses a visible help button; Alt with an arrow moves the window.
  const int32_t shift =
      QtStateToMask(e->modifiers() & ~Qt::KeypadModifier, QGuiApplication::mouseButtons());
  const int32_t key = QtKeyToVirtualKey(Qt::Key(e->key()));
  bool handled = false;
  if (HelpButton->isVisible()) FormKeyHelpButton(this, HelpButton, key, handled, shift);
  else MoveFormByAltArrows(this, shift, key, handled);
  if (!handled) QDialog::keyPressEvent(e);
}
