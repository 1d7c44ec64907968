// The block panel.

#include "library/ui/block_panel_form.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QTabBar>
#include <QThread>
#include <QToolButton>

#include "foundation/library_links.h"
#include "foundation/program_folders.h"
#include "library/block_panel_configs.h"
#include "library/library_display_names.h"
#include "library/library_host.h"
#include "library/library_object_pictures.h"
#include "library/library_side_files.h"
#include "library/object_description.h"
#include "library/panel_folder_scan.h"
#include "platform/native_file_names.h"

// Set by the constructor and cleared by the destructor if it still points at that panel. It is
// null while no panel exists, so ShowBlockPanelTab tests it before use.
TBlockPanelForm* BlockPanelForm = nullptr;

namespace {

constexpr int32_t kScrollArrowWidth = 14;
constexpr int32_t kGlyphSize = 16;

// Trailing slashes are cut so that callers can append a slash and a page name: "/lib/panel//"
// becomes "/lib/panel". The size test keeps a root that is just "/" from turning into an empty
// string.
QString PanelRootFolder() {
  QString root = ProgramFolders.BlockPanel.GetUnicode();
  while (root.endsWith(u'/') && root.size() > 1) root.chop(1);
  return root;
}

// Joins file and topic with a bar: file "a.txt" with topic "t1" gives "a.txt|t1", and without a
// topic just "a.txt". A link without a file gives an empty string, which BuildButtons still
// appends.
QString PanelLinkText(const TObjectLink& link) {
  if (link.File.isEmpty()) return QString();
  return link.Topic.empty() ? link.File : link.File + u'|' + QString::fromUtf8(link.Topic);
}

// A picture squeezed or copied into a square glyph on the button colour.
QImage FitPanelGlyph(const QImage& picture, int32_t size) {
  // A picture that already has the right size comes back in its own pixel format, so a caller that
  // needs ARGB32 has to convert the result itself.
  if (picture.width() == size && picture.height() == size) return picture;
  QImage glyph(size, size, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels. Without the fill they would show through wherever the
  // picture is transparent.
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.drawImage(QRect(0, 0, size, size), picture);
  return glyph;
}

struct TPanelGlyphRule {
  const char16_t* Extension;
  bool Icon;
};
// Tried from top to bottom, and the first file that loads wins. Icon entries are used with the
// transparency they bring; the others get their mask colour cleared in LoadButtonGlyph.
constexpr TPanelGlyphRule kPanelGlyphFiles[] = {
    {u".i16", true}, {u".b16", false}, {u".ico", true}, {u".bmp", false}};

}  // namespace

QImage LoadButtonGlyph(const QString& path, const QString& linkTarget, int32_t fallbackIndex) {
  // The outer loop runs over the paths and the inner one over the extensions, so a .bmp beside the
  // object itself beats an .i16 beside its link target.
  for (const QString& candidate : {path, linkTarget}) {
    if (candidate.isEmpty()) continue;
    for (const TPanelGlyphRule& rule : kPanelGlyphFiles) {
      const QString file = ReplaceLibraryExtension(candidate, QString::fromUtf16(rule.Extension));
      const std::optional<QImage> picture =
          rule.Icon ? LoadIconFile(file, kGlyphSize, kGlyphSize) : LoadBitmapFile(file);
      if (!picture) continue;
      if (rule.Icon) return FitPanelGlyph(*picture, kGlyphSize);
      // Bitmaps keep their bottom-left colour transparent.
      QImage masked = FitPanelGlyph(*picture, kGlyphSize).convertToFormat(QImage::Format_ARGB32);
      // The key comes from the picture as loaded, before scaling. Both sides of the comparison
      // have their alpha bits set, so only the colour counts: 0x00FF00FF and 0xFFFF00FF are the
      // same key. The conversion to ARGB32 above lets setPixel take 0 as a fully transparent
      // colour.
      const QRgb key = LibraryBitmapMaskColour(*picture) | 0xFF000000u;
      for (int y = 0; y < masked.height(); ++y)
        for (int x = 0; x < masked.width(); ++x)
          if ((masked.pixel(x, y) | 0xFF000000u) == key) masked.setPixel(x, y, 0);
      return masked;
    }
  }
  // A negative index asks for no fallback, and the result is then a null image.
  return fallbackIndex >= 0 ? LibraryHost().LibIcon(fallbackIndex, kGlyphSize) : QImage();
}

// No folder is scanned here; the pages are loaded by showEvent. The strip is placed by hand after
// resize because Qt holds back the resize event of a hidden widget until it is shown.
TBlockPanelForm::TBlockPanelForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BlockPanelForm"));
  setWindowTitle(QStringLiteral("Панель блоков"));
  setMinimumWidth(90);
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setExpanding(false);
  TabControl1->setUsesScrollButtons(true);
  SelectButton = new QToolButton(this);
  SelectButton->setObjectName(QStringLiteral("SelectButton"));
  SelectButton->setCheckable(true);
  SelectButton->setChecked(true);
  SelectButton->setArrowType(Qt::UpArrow);
  // Block buttons carry their index from 0 upwards in the same property, so -1 stands apart from
  // them.
  SelectButton->setProperty("Tag", -1);
  LeftButton = new QToolButton(this);
  LeftButton->setObjectName(QStringLiteral("LeftButton"));
  LeftButton->setArrowType(Qt::LeftArrow);
  RightButton = new QToolButton(this);
  RightButton->setObjectName(QStringLiteral("RightButton"));
  RightButton->setArrowType(Qt::RightArrow);
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  NoLabel = new QLabel(QStringLiteral("(нет)"), Panel1);
  NoLabel->setObjectName(QStringLiteral("NoLabel"));
  NoLabel->setAlignment(Qt::AlignCenter);
  NoLabel->setEnabled(false);
  connect(SelectButton, &QToolButton::clicked, this, [this] { SelectButtonClick(SelectButton); });
  connect(LeftButton, &QToolButton::clicked, this, [this] { LeftButtonClick(); });
  connect(RightButton, &QToolButton::clicked, this, [this] { RightButtonClick(); });
  // This signal also comes when code adds, removes or selects tabs. Code that does so sets
  // Updating first, and TabControl1Change then returns at once.
  connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
  resize(300, kClientHeight);
  PlaceStrip();
  UpdateScrollArrows();
  BlockPanelForm = this;
  InstallBlockPanelLink(this);
}

// Both pointers are cleared only if they still name this panel, so a panel created later keeps its
// registration.
TBlockPanelForm::~TBlockPanelForm() {
  if (BlockPanelLink() == this) InstallBlockPanelLink(nullptr);
  if (BlockPanelForm == this) BlockPanelForm = nullptr;
}

void TBlockPanelForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // An empty name matches no folder, so each show rescans the tree and starts on the first page.
  SelectPage(QString(), true);
}

void TBlockPanelForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // PlaceStrip has to come first: the button layout reads the width that it gives Panel1.
  PlaceStrip();
  Panel1Resize();
}

// Works from both edges inwards. With a width of 300 and 24-pixel buttons, SelectButton covers 2
// to 24, LeftButton 27 to 40, RightButton starts at 284, and Panel1 gets x 42 and width 240. In a
// very narrow window the strip width stops at 0.
void TBlockPanelForm::PlaceStrip() {
  const int32_t tabHeight = TabControl1->sizeHint().height();
  TabControl1->setGeometry(0, 0, width(), tabHeight);
  // The strip sits in the rest of the window, centred.
  const int32_t top = tabHeight + std::max(0, (height() - tabHeight - ButtonHeight) / 2);
  SelectButton->setGeometry(2, top, ButtonHeight - 1, ButtonHeight);
  LeftButton->setGeometry(SelectButton->geometry().right() + 3, top, kScrollArrowWidth, ButtonHeight);
  RightButton->setGeometry(width() - kScrollArrowWidth - 2, top, kScrollArrowWidth, ButtonHeight);
  const int32_t stripLeft = LeftButton->geometry().right() + 2;
  Panel1->setGeometry(stripLeft, top, std::max(0, RightButton->x() - 2 - stripLeft), ButtonHeight);
  NoLabel->setGeometry(0, 0, Panel1->width(), Panel1->height());
}

bool TBlockPanelForm::ButtonFits(int32_t left) const {
  return left >= 0 && left + ButtonWidth <= Panel1->width();
}

// Buttons is a pool that may be longer than the list of objects, and the lists are public, so the
// smaller size bounds every index used with both.
int32_t TBlockPanelForm::UsedButtonCount() const {
  return std::min<int32_t>(int32_t(Buttons.size()), int32_t(ObjectPaths.size()));
}

QToolButton* TBlockPanelForm::AddButton() {
  auto* button = new QToolButton(Panel1);
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setIconSize(QSize(16, 16));
  const int32_t left = Buttons.empty() ? ButtonGap : Buttons.back()->x() + Buttons.back()->width() + AppendGap;
  button->setGeometry(left, 0, ButtonWidth, ButtonHeight);
  button->setVisible(left >= 0 && left + ButtonWidth < Panel1->width());
  // The lambda keeps the raw pointer. The button is a child of Panel1 and sends the signal itself,
  // so the pointer is valid whenever the lambda runs.
  connect(button, &QToolButton::clicked, this, [this, button] { SelectButtonClick(button); });
  Buttons.push_back(button);
  return button;
}

// Returns the row to the left edge once it fits completely, and otherwise keeps its scroll
// position. Buttons at -24, 5 and 34 span 34 + 24 + 24 + 5 = 87; in a strip of 240 they move by 29
// to 5, 34 and 63.
void TBlockPanelForm::LayoutButtons() {
  if (!Buttons.empty()) {
    const int32_t span = Buttons.back()->x() + ButtonWidth - Buttons.front()->x() + ButtonGap;
    if (span <= Panel1->width()) {
      const int32_t shift = ButtonGap - Buttons.front()->x();
      for (QToolButton* button : Buttons) button->move(button->x() + shift, 0);
    }
  }
  const int32_t used = int32_t(ObjectPaths.size());
  for (int32_t i = 0; i < int32_t(Buttons.size()); ++i) {
    QToolButton* button = Buttons[size_t(i)];
    button->move(button->x(), 0);
    button->setVisible(i < used && ButtonFits(button->x()));
  }
}

// The left arrow shows when the first button starts left of the strip, the right arrow when the
// last used button ends beyond it. Testing used first keeps the index used - 1 valid.
void TBlockPanelForm::UpdateScrollArrows() {
  LeftButton->setVisible(!Buttons.empty() && Buttons.front()->x() < 0);
  const int32_t used = UsedButtonCount();
  RightButton->setVisible(used > 0 &&
                          Panel1->width() < Buttons[size_t(used - 1)]->x() + ButtonWidth);
}

// Moves the whole row by one shift, so the gaps stay and the given button lands at ButtonGap.
// Buttons cut by an edge are hidden. The arrows are not updated here; the callers do that
// afterwards.
void TBlockPanelForm::ScrollToButton(QToolButton* button) {
  const int32_t shift = ButtonGap - button->x();
  for (QToolButton* b : Buttons) b->move(b->x() + shift, 0);
  const int32_t used = int32_t(ObjectPaths.size());
  for (int32_t i = 0; i < int32_t(Buttons.size()); ++i)
    Buttons[size_t(i)]->setVisible(i < used && ButtonFits(Buttons[size_t(i)]->x()));
}

// Picks the leftmost button at 29 (5 + 24) or further right. In an unscrolled row at 5, 34, 63
// that is the one at 34, so a click scrolls by one button.
void TBlockPanelForm::RightButtonClick() {
  QToolButton* next = nullptr;
  for (int32_t i = 0; i < UsedButtonCount(); ++i) {
    QToolButton* b = Buttons[size_t(i)];
    if (b->x() >= ButtonGap + ButtonWidth && (!next || b->x() < next->x())) next = b;
  }
  if (next) ScrollToButton(next);
  UpdateScrollArrows();
}

// Picks the rightmost button that starts at or left of 0. After one step to the right the first
// button is at -24; it is chosen and comes back to 5.
void TBlockPanelForm::LeftButtonClick() {
  QToolButton* previous = nullptr;
  for (int32_t i = 0; i < UsedButtonCount(); ++i) {
    QToolButton* b = Buttons[size_t(i)];
    if (b->x() <= 0 && (!previous || b->x() > previous->x())) previous = b;
  }
  if (previous) ScrollToButton(previous);
  UpdateScrollArrows();
}

void TBlockPanelForm::Panel1Resize() {
  LayoutButtons();
  UpdateScrollArrows();
}

void TBlockPanelForm::SelectButtonClick(QToolButton* sender) {
  if (Updating || !sender) return;
  Updating = true;
  if (sender == SelectButton) {
    // The button is checkable, so clicking it while pressed has just released it. This presses it
    // again.
    SelectButton->setChecked(true);
    for (QToolButton* b : Buttons) b->setChecked(false);
  } else {
    for (QToolButton* b : Buttons)
      if (b != sender) b->setChecked(false);
    // Qt toggles a checkable button before it sends clicked, so isChecked is already the new
    // state. A second click on a pressed block button releases it and gives the selection back to
    // SelectButton.
    SelectButton->setChecked(!sender->isChecked());
  }
  Updating = false;
}

void TBlockPanelForm::TabControl1Change() {
  if (Updating) return;
  Updating = true;
  SelectButton->setChecked(true);
  for (QToolButton* b : Buttons) b->setChecked(false);
  BuildButtons(nullptr);
  Updating = false;
  UpdateScrollArrows();
}

// Refills PageFolders and the tabs in the same order, which lets a tab index serve as an index
// into PageFolders. It neither chooses a page nor rebuilds the buttons; that is left to the
// callers.
void TBlockPanelForm::LoadPages(const QStringList* order) {
  TPanelScanOptions options;
  options.Order = order;
  options.Pages = true;
  options.Masks = {QStringLiteral("*.*")};
  options.ConfigurationId = ConfigurationId;
  QStringList captions;
  options.Captions = &captions;
  ScanPanelFolders(PanelRootFolder(), PageFolders, options);
  // Runs from the end so that a removal does not shift the entries still to be tested. HiddenPages
  // holds upper-case names, hence the conversion before the lookup.
  for (int i = PageFolders.size() - 1; i >= 0; --i) {
    if (!HiddenPages.contains(FileNameInUpperCase(PageFolders[i]))) continue;
    PageFolders.removeAt(i);
    if (i < captions.size()) captions.removeAt(i);
  }
  // Changing the tabs makes the tab bar report a new current tab, which would rebuild the buttons
  // from a half-filled bar. The old value is restored instead of false because SelectPage and
  // ReloadPages call this with the flag already set.
  const bool saved = Updating;
  Updating = true;
  while (TabControl1->count() > 0) TabControl1->removeTab(TabControl1->count() - 1);
  for (const QString& caption : captions) TabControl1->addTab(caption);
  Updating = saved;
}

// Refills ObjectPaths, HelpLinks and ExampleLinks for the current tab so that entry i of each
// belongs to button i. Buttons are reused and added only when the pool is too short. The pressed
// state is cleared on the buttons it fills.
void TBlockPanelForm::BuildButtons(const QStringList* order) {
  HelpLinks.clear();
  ExampleLinks.clear();
  const int tab = TabControl1->currentIndex();
  if (PageFolders.isEmpty() || tab < 0 || tab >= PageFolders.size()) {
    ObjectPaths.clear();
  } else {
    TPanelScanOptions options;
    options.Order = order;
    options.FullPaths = true;
    options.Masks = PanelObjectMasks();
    options.ConfigurationId = ConfigurationId;
    ScanPanelFolders(PanelRootFolder() + u'/' + PageFolders[tab], ObjectPaths, options);
  }
  if (ObjectPaths.isEmpty()) {
    NoLabel->show();
    for (QToolButton* b : Buttons) b->hide();
    return;
  }
  NoLabel->hide();
  while (Buttons.size() < size_t(ObjectPaths.size())) AddButton();
  int32_t x = ButtonGap;
  for (int32_t i = 0; i < int32_t(ObjectPaths.size()); ++i) {
    QToolButton* button = Buttons[size_t(i)];
    const QString& path = ObjectPaths[i];
    button->setProperty("Tag", i);
    button->setChecked(false);
    button->move(x, 0);
    x += button->width() + ButtonGap;
    button->setVisible(button->x() + button->width() < Panel1->width());
    const QString target = ResolveLibraryLink(path);
    // A .pth file that resolves is judged by its target, so a link to a scheme gets fallback icon
    // 2 like the scheme itself. One that does not resolve is judged by its own extension and gets
    // icon 1 unless that is the scheme extension.
    const bool isLink = path.endsWith(u".pth", Qt::CaseInsensitive) && !target.isEmpty();
    const QString kindExtension = u'.' + QFileInfo(isLink ? target : path).suffix().toLower();
    const int32_t fallback = kindExtension == SchemeExtensionWithDot().toLower() ? 2 : 1;
    button->setIcon(QIcon(QPixmap::fromImage(LoadButtonGlyph(path, target, fallback))));
    QStringList directives;
    // This call collects the directives from which the two link lines below read, so it has to
    // come before them.
    const std::string description = ReadObjectDescription(path, target, nullptr, &directives);
    button->setToolTip(description.empty() ? LibraryBaseName(path) : QString::fromUtf8(description));
    HelpLinks.append(PanelLinkText(GetHelpLink(&directives)));
    ExampleLinks.append(PanelLinkText(GetExampleLink(&directives)));
  }
  for (size_t i = size_t(ObjectPaths.size()); i < Buttons.size(); ++i) Buttons[i]->hide();
}

// Releases the block buttons and selects the page by name, ignoring case; an unknown name falls
// back to the first page. BuildButtons is called directly because Updating silences the tab
// signal, which would not come anyway if the index stays the same.
void TBlockPanelForm::SelectPage(const QString& pageName, bool rescan) {
  const bool saved = Updating;
  Updating = true;
  if (rescan) LoadPages(nullptr);
  SelectButton->setChecked(true);
  for (QToolButton* b : Buttons) b->setChecked(false);
  if (!PageFolders.isEmpty()) {
    int index = 0;
    for (int i = 0; i < PageFolders.size(); ++i)
      if (PageFolders[i].compare(pageName, Qt::CaseInsensitive) == 0) index = i;
    TabControl1->setCurrentIndex(index);
  }
  BuildButtons(nullptr);
  Updating = saved;
  UpdateScrollArrows();
}

void TBlockPanelForm::RefreshPanel() { SelectPage(CurrentPageName(), true); }

// A hidden panel is skipped because showEvent rescans it. The current page is found again by name,
// since its index may differ in the new order. Only the tabs are rebuilt; the object buttons stay
// as they are.
void TBlockPanelForm::ReloadPages(const QStringList* order) {
  if (!isVisible()) return;
  const QString page = CurrentPageName();
  const bool saved = Updating;
  Updating = true;
  LoadPages(order);
  int index = 0;
  for (int i = 0; i < PageFolders.size(); ++i)
    if (PageFolders[i].compare(page, Qt::CaseInsensitive) == 0) index = i;
  if (!PageFolders.isEmpty()) TabControl1->setCurrentIndex(index);
  Updating = saved;
  UpdateScrollArrows();
}

void TBlockPanelForm::RenamePage(const QString& oldName, const QString& newName) {
  if (!isVisible() || PageFolders.isEmpty()) return;
  for (int i = 0; i < PageFolders.size(); ++i) {
    if (PageFolders[i].compare(oldName, Qt::CaseInsensitive) != 0) continue;
    // BuildButtons makes the folder path from this entry, so it must follow the rename along with
    // the tab caption.
    PageFolders[i] = newName;
    const QString display = ReadLibraryDisplayName(PanelRootFolder() + u'/' + newName);
    const bool saved = Updating;
    Updating = true;
    TabControl1->setTabText(i, display.isEmpty() ? newName : display);
    Updating = saved;
    break;
  }
  UpdateScrollArrows();
}

// Compares the first part of the path with the current page: "Motors\dc\m1" counts as page
// "Motors". A path without a separator is taken as the page name itself.
void TBlockPanelForm::RefreshIfCurrentPage(const QString& relativePath) {
  if (!isVisible() || PageFolders.isEmpty() || TabControl1->currentIndex() < 0) return;
  QString first = relativePath;
  const qsizetype slash = first.indexOf(u'\\') >= 0 ? first.indexOf(u'\\') : first.indexOf(u'/');
  if (slash > 0) first = first.left(slash);
  if (first.compare(CurrentPageName(), Qt::CaseInsensitive) != 0) return;
  BuildButtons(nullptr);
  UpdateScrollArrows();
}

QString TBlockPanelForm::CurrentPageName() const {
  const int tab = TabControl1->currentIndex();
  if (tab < 0 || tab >= PageFolders.size()) return QString();
  return PageFolders[tab];
}

bool TBlockPanelForm::FindButtonLinks(const QWidget* control, int32_t* index, QString* help,
                                      QString* example) const {
  for (int32_t i = 0; i < UsedButtonCount(); ++i) {
    if (Buttons[size_t(i)] != control) continue;
    if (index) *index = i;
    if (help) *help = i < HelpLinks.size() ? HelpLinks[i] : QString();
    if (example) *example = i < ExampleLinks.size() ? ExampleLinks[i] : QString();
    return true;
  }
  if (index) *index = -1;
  if (help) help->clear();
  if (example) example->clear();
  return false;
}

QStringList TBlockPanelForm::PressedObjectPaths() const {
  QStringList paths;
  for (int32_t i = 0; i < UsedButtonCount(); ++i)
    if (Buttons[size_t(i)]->isChecked()) paths.append(ObjectPaths[i]);
  return paths;
}

QString TBlockPanelForm::FirstPressedObjectPath() const {
  const QStringList paths = PressedObjectPaths();
  return paths.isEmpty() ? QString() : paths.first();
}

bool TBlockPanelForm::HasSinglePressedButton() const {
  return isVisible() && !ObjectPaths.isEmpty() && !SelectButton->isChecked() &&
         PressedObjectPaths().size() == 1;
}

void TBlockPanelForm::HidePage(const QString& name) {
  const QString key = FileNameInUpperCase(name);
  // The name is remembered even if no such page is listed now, so it is left out of later scans
  // too. A rescan is needed only if the page is on show.
  if (HiddenPages.contains(key)) return;
  HiddenPages.append(key);
  for (const QString& page : PageFolders)
    if (FileNameInUpperCase(page) == key) {
      SelectPage(CurrentPageName(), true);
      // SelectPage has refilled PageFolders, the list this loop walks, so the loop must end here.
      return;
    }
}

void TBlockPanelForm::ShowPage(const QString& name) {
  if (HiddenPages.removeAll(FileNameInUpperCase(name)) == 0) return;
  SelectPage(CurrentPageName(), true);
}

void TBlockPanelForm::ShowAllPages() {
  if (HiddenPages.isEmpty()) return;
  HiddenPages.clear();
  SelectPage(CurrentPageName(), true);
}

void TBlockPanelForm::ShowOnlyPage(const QString& name) {
  TPanelScanOptions options;
  options.Pages = true;
  options.Masks = {QStringLiteral("*.*")};
  options.ConfigurationId = ConfigurationId;
  QStringList pages;
  // Scans into a local list because PageFolders already lacks the hidden pages. With pages A, B
  // and C and the name "b", A and C become hidden. If nothing matches, all of them are hidden and
  // the panel shows no page.
  ScanPanelFolders(PanelRootFolder(), pages, options);
  HiddenPages.clear();
  QString matching;
  for (const QString& page : pages) {
    if (page.compare(name, Qt::CaseInsensitive) == 0) {
      matching = page;
    } else {
      HiddenPages.append(FileNameInUpperCase(page));
    }
  }
  SelectPage(matching, true);
}

// An empty id means no configuration. An id that is not found among the enabled ones is replaced
// by the first configuration's, or by none if the list is empty. Without rebuild the change shows
// at the next scan.
void TBlockPanelForm::SetConfiguration(const QString& id, bool rebuild) {
  const QString wanted = FileNameInLowerCase(id.trimmed());
  const TBlockPanelConfigList& configs = BlockPanelConfigs();
  if (wanted.isEmpty()) {
    ConfigurationId.clear();
  } else if (configs.FindEnabledById(wanted)) {
    ConfigurationId = wanted;
  } else {
    ConfigurationId = configs.Count() > 0 ? configs.At(0)->Id : QString();
  }
  if (rebuild) SelectPage(CurrentPageName(), true);
}

QString TBlockPanelForm::GetConfigurationName() const {
  if (ConfigurationId.isEmpty()) return QString();
  const TBlockPanelConfig* config = BlockPanelConfigs().FindEnabledById(ConfigurationId);
  return config ? QString::fromUtf8(config->Name) : QString();
}

void ShowBlockPanelTab(int32_t mode, const QString& pageName) {
  if (mode < 0 || mode > 4) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) {
    // The panel is a window: it is touched on the main thread only.
    QMetaObject::invokeMethod(app, [mode, pageName] { ShowBlockPanelTab(mode, pageName); },
                              Qt::QueuedConnection);
    return;
  }
  // Read only after the hop to the main thread, since the panel may have gone while the call was
  // queued.
  TBlockPanelForm* panel = BlockPanelForm;
  if (!panel) return;
  switch (mode) {
    case 0: panel->HidePage(pageName); break;
    case 1: panel->ShowPage(pageName); break;
    case 2: panel->ShowOnlyPage(pageName); break;
    case 3: panel->ShowAllPages(); break;
    case 4: panel->SelectPage(pageName, false); break;
  }
}
