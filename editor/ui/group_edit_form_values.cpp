// The group edit dialog's controls for what it owns beyond its check boxes
// and lists: the picture and its preview, the wallpaper, the two fonts, the
// port variable type, the new variable structure, the connection text and
// parameters, the classes, and the comment grid's buttons.

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "connections/ui/conn_ext_param_frame.h"
#include "connections/ui/conn_user_text_frame.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/group_edit_form.h"
#include "execution/dll_prop_edit.h"
#include "foundation/path_macros.h"
#include "foundation/picture_streams.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/button_frames.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/ui/fr_block_simple_disp.h"
#include "pictures/ui/picture_form_hooks.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/chooser_lists.h"
#include "scheme/notify_holder.h"
#include "scheme/object_class_list.h"
#include "scheme/picture_hooks.h"
#include "scheme/ui/class_list_page.h"
#include "scheme/ui/var_edit_form.h"
#include "scheme/ui/var_type_frame.h"
#include "service_api/auto_comp_holder.h"
#include "model_api/zpx_compiler_records.h"
#include "service_api/auto_comp_module.h"
#include "service_api/auto_comp_state.h"
#include "variables/struct_var.h"
#include "platform/dialog_start_folder.h"
#include "platform/readable_file.h"

namespace {

constexpr int kGroupEditValuesErrorIcon = 16;
// Side, in pixels, of both preview boxes. ShowOwnedValues draws the picture into a pixmap of this
// same size, so the label and its pixmap must keep sharing the one value.
constexpr int kGroupEditPreviewSize = 96;

// The picture's scale in a preview box: 1 when it fits, else the longer
// side fills the box less a small margin.
double GroupEditPreviewScale(int32_t width, int32_t height, int32_t boxWidth, int32_t boxHeight) {
  // An empty or negative size also gives 1, which keeps the division below off zero. For a 96 by
  // 96 box, 200 by 120 gives 91 / 200 = 0.455, so about 91 by 55 is drawn; 60 by 40 stays at 1 and
  // is not enlarged.
  if (width <= 0 || height <= 0 || (width <= boxWidth && height <= boxHeight)) return 1.0;
  return width > height ? double(boxWidth - 5) / width : double(boxHeight - 5) / height;
}

// The object name matters as much as the caption: ShowOwnedValues looks most of these buttons up
// by it with findChild, so a renamed button would silently stop being enabled or disabled.
QPushButton* GroupEditValueButton(const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(name));
  return button;
}

QLabel* GroupEditPreviewBox(const char* name) {
  auto* box = new QLabel;
  box->setObjectName(QLatin1String(name));
  box->setFixedSize(kGroupEditPreviewSize, kGroupEditPreviewSize);
  box->setAlignment(Qt::AlignCenter);
  box->setFrameShape(QFrame::StyledPanel);
  return box;
}

}  // namespace

// Fills the pages with the frames and buttons, page by page. The page grids must be in grids_
// beforehand, and new rows go below whatever a page already holds, so the order of the place calls
// is the order on screen.
void TGroupEditForm::BuildOwnedValueControls() {
  // Appends the widget as a row of its own across four columns. The page name must be a key of
  // grids_, since the grid found is used at once.
  auto place = [this](const char* page, QWidget* w) {
    QGridLayout* grid = grids_.value(QLatin1String(page));
    grid->addWidget(w, grid->rowCount(), 0, 1, 4);
  };
  // Puts widgets side by side in one holder, which becomes their parent through the layout. The
  // stretch at the end takes the spare width, so the widgets stay together at the left.
  auto row = [](std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) line->addWidget(w);
    line->addStretch(1);
    return holder;
  };

  // The picture to set, with its preview.
  picturePreview_ = GroupEditPreviewBox("PaintBox3");
  QPushButton* picEdit = GroupEditValueButton("PicEditButton", QStringLiteral("Изменить картинку"));
  QPushButton* picClear = GroupEditValueButton("PicClearButton", QStringLiteral("Очистить картинку"));
  connect(picEdit, &QPushButton::clicked, this, &TGroupEditForm::PicEditButtonClick);
  connect(picClear, &QPushButton::clicked, this, &TGroupEditForm::PicClearButtonClick);
  place("BlockAppearanceTabSheet", row({picturePreview_, picEdit, picClear}));
  simpleDisp_ = new TFr_BlockSimpleDisp(this);
  simpleDisp_->setObjectName(QStringLiteral("Fr_BlockSimpleDisp1"));
  place("BlockAppearanceTabSheet", simpleDisp_);

  // The port variable type beside its set box.
  portType_ = new TVarTypeFrame(this);
  portType_->setObjectName(QStringLiteral("VarTypeFrame1"));
  portType_->Init(false, true, 0, -1, std::string(), true, true);
  // Set after Init, so nothing Init does can reach PullOwnedValues while connText_ and connParams_
  // are still null. Later, showing_ tells values put in by the form from changes made by the user.
  portType_->OnChanged = [this] {
    if (showing_) return;
    PullOwnedValues();
  };
  place("MiscTabSheet", portType_);

  // The connection text.
  connText_ = new TConnUserText_Frame(this);
  connText_->setObjectName(QStringLiteral("ConnUserText_Frame1"));
  place("ConnAppearanceTabSheet", connText_);

  // The wallpaper and the fonts of the subsystem window page.
  wallpaperPreview_ = GroupEditPreviewBox("WallPaperPaintBox");
  QPushButton* load = GroupEditValueButton("WallPaperLoadButton", QStringLiteral("Загрузить..."));
  wallpaperInsert_ = GroupEditValueButton("WallPaperInsertButton", QStringLiteral("Вставить"));
  QPushButton* clear = GroupEditValueButton("WallPaperClearButton", QStringLiteral("Очистить"));
  connect(load, &QPushButton::clicked, this, &TGroupEditForm::WallPaperLoadButtonClick);
  connect(wallpaperInsert_, &QPushButton::clicked, this, &TGroupEditForm::WallPaperInsertButtonClick);
  connect(clear, &QPushButton::clicked, this, &TGroupEditForm::WallPaperClearButtonClick);
  place("EditorTabSheet", row({wallpaperPreview_, load, wallpaperInsert_, clear}));
  QPushButton* varFont = GroupEditValueButton("VarFontButton", QString());
  QPushButton* blockFont = GroupEditValueButton("BlockFontButton", QString());
  connect(varFont, &QPushButton::clicked, this, &TGroupEditForm::VarFontButtonClick);
  connect(blockFont, &QPushButton::clicked, this, &TGroupEditForm::BlockFontButtonClick);
  place("EditorTabSheet", row({new QLabel(QStringLiteral("Шрифт имен переменных:")), varFont,
                               new QLabel(QStringLiteral("Шрифт имен блоков:")), blockFont}));
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // Looks at the clipboard once a second, so that an image copied elsewhere enables the insert
  // button while the dialog stays open.
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, &TGroupEditForm::Timer1Timer);
  timer1_->start();

  // The new variable structure.
  structTree_ = new QTreeWidget;
  structTree_->setObjectName(QStringLiteral("VarStructTreeView"));
  structTree_->setHeaderHidden(true);
  QPushButton* structButton = GroupEditValueButton("VarStructButton", QStringLiteral("Изменить"));
  connect(structButton, &QPushButton::clicked, this, &TGroupEditForm::VarStructButtonClick);
  place("VarsTabSheet", structTree_);
  place("VarsTabSheet", row({structButton}));

  // The compiler module's own choice of the source text.
  QPushButton* browse = GroupEditValueButton("BrowseButton", QStringLiteral("Обзор..."));
  connect(browse, &QPushButton::clicked, this, &TGroupEditForm::BrowseButtonClick);
  place("AutoCompTabSheet", row({browse}));

  // Connection parameters and classes.
  connParams_ = new TConnExtParamFrame(this);
  connParams_->setObjectName(QStringLiteral("ConnExtParamFrame1"));
  // The frame's up and down buttons are not offered in this dialog.
  connParams_->B_Up->hide();
  connParams_->B_Down->hide();
  place("ConnParamsTabSheet", connParams_);
  // The scheme's class list frame; its checks are read with the other
  // owned values.
  if (TClassListPage* classPage = ClassListPage()) {
    classList_ = classPage->CreateFrame(this, TObjectClassList());
    classList_->setObjectName(QStringLiteral("Fr_ClassListEdit1"));
    // The classes are edited in the scheme's own dialog, not from here.
    if (auto* edit = classList_->findChild<QWidget*>(QStringLiteral("SB_ClassesEdit"))) edit->hide();
    place("ClassesTabSheet", classList_);
  }

  // rowCount() is one past the last row used, so an empty row below the controls takes the spare
  // height and keeps them at the top. This has to follow the last place call; a row added later
  // would land in or below the stretching one.
  for (QGridLayout* grid : grids_) grid->setRowStretch(grid->rowCount(), 1);
}

// Copies the state into the frames, the reverse of PullOwnedValues. It does not touch what is
// enabled or the two previews; ShowOwnedValues does that.
void TGroupEditForm::PushOwnedValues() {
  const bool wasShowing = showing_;
  // If SetTypeText reports a change, the port type handler would otherwise pull at once and
  // overwrite the connection text, parameters and classes in the state with what the frames held
  // before loading. The earlier flag is put back at the end, so a caller that is itself showing
  // stays so.
  showing_ = true;
  portType_->SetTypeText(UStrToUtf8(state_.PortTypeText), UStrToUtf8(state_.PortStructName));
  std::string record;
  // The stored lines are joined with a line end after each one: "a" and "b" become "a\r\nb\r\n".
  // No lines at all give an empty record, which resets the frame instead of loading it.
  for (const QString& line : state_.ConnTextRecord) record += UStrToUtf8(line) + "\r\n";
  if (record.empty())
    connText_->Reset();
  else
    connText_->LoadFromText(record);
  connParams_->LoadParams(state_.ConnParams);
  // An option file's text rectangle; a read selection loads its own.
  if (state_.SimpleDisp) simpleDisp_->LoadParams(state_.SimpleDisp.get(), nullptr);
  // classList_ stays null when there is no class list page, and the page is asked for again at
  // each use, so both are tested here and in the other methods.
  if (classList_ && ClassListPage()) ClassListPage()->SetCheckedNames(classList_, state_.CheckedClasses);
  ShowStructTree();
  showing_ = wasShowing;
}

void TGroupEditForm::ShowReadSelection() {
  {
    const bool wasShowing = showing_;
    showing_ = true;
    // Loads the rectangle even when the state holds none, where PushOwnedValues would skip it and
    // leave the frame with its earlier contents.
    simpleDisp_->LoadParams(state_.SimpleDisp.get(), nullptr);
    showing_ = wasShowing;
  }
  // Works out the module's options for the compiler module now selected. The widgets still have to
  // be refreshed afterwards, since neither call here sets what is enabled.
  ModuleChanged();
  PushOwnedValues();
}

// Copies the frames into the state, the reverse of PushOwnedValues. Whatever the state held for
// these values is replaced, so the frames must have been loaded first or the state's values are
// lost.
void TGroupEditForm::PullOwnedValues() {
  // Before the controls are built there is nothing to read, and the state keeps its values.
  if (!portType_) return;
  std::string types, structName;
  portType_->GetTypeText(types, structName);
  state_.PortTypeText = Utf8ToUStr(types);
  state_.PortStructName = Utf8ToUStr(structName);
  state_.ConnTextRecord.clear();
  const QString record = Utf8ToUStr(connText_->SaveToText());
  // The text ends in a line end, so the split yields one empty piece too many: "a\r\nb\r\n" gives
  // "a", "b" and "". Dropping that last piece below restores the two lines. An empty text gives a
  // single empty piece and so ends as an empty list, which PushOwnedValues takes as a reset.
  for (const QString& line : record.split(QStringLiteral("\r\n")))
    state_.ConnTextRecord << line;
  if (!state_.ConnTextRecord.isEmpty() && state_.ConnTextRecord.back().isEmpty())
    state_.ConnTextRecord.removeLast();
  connParams_->StoreParams(state_.ConnParams, false);
  if (classList_ && ClassListPage()) state_.CheckedClasses = ClassListPage()->CheckedNames(classList_);
  // The frame's values are kept whether or not they are to be set: option
  // files carry them either way.
  state_.SimpleDisp.reset(simpleDisp_->CreateParams());
}

// Derives the previews, button captions and enable states from the state alone and changes nothing
// in it, so it can be run again after any change.
void TGroupEditForm::ShowOwnedValues() {
  if (!picturePreview_) return;
  // The picture preview, or the text rectangle while that is to be set.
  TBlockPictureHooks* hooks = BlockPictureHooks();
  if (state_.Picture && hooks && !state_.IsOn("SimpleDispCheckBox")) {
    // Measured at full size first, because the scale depends on the picture's size. When it has to
    // shrink, the bounds are measured again at the new scale, as the centring below needs the size
    // and origin actually drawn.
    TERect bounds = hooks->PictureBounds(state_.Picture.get(), 0, 0, 1.0, false);
    const double scale =
        GroupEditPreviewScale(bounds.Width, bounds.Height, kGroupEditPreviewSize, kGroupEditPreviewSize);
    if (scale != 1.0) bounds = hooks->PictureBounds(state_.Picture.get(), 0, 0, scale, false);
    QPixmap pixmap(kGroupEditPreviewSize, kGroupEditPreviewSize);
    pixmap.fill(Qt::white);
    {
      // The inner block ends the painter before the pixmap is handed to the label.
      QPainter painter(&pixmap);
      // Centres the picture and cancels the origin of its bounds, which need not be zero. With
      // Left -10 and Width 60, x is (96 - 60) / 2 + 10 = 28, so the left edge falls at 18 with 18
      // pixels free on either side.
      hooks->DrawPicture(state_.Picture.get(), &painter, (kGroupEditPreviewSize - bounds.Width) / 2 - bounds.Left,
                         (kGroupEditPreviewSize - bounds.Height) / 2 - bounds.Top, scale, false);
    }
    // A QLabel shows either a text or a pixmap, and setting one drops the other. The unwanted one
    // is therefore cleared first; the other order would wipe what was just set. The wallpaper box
    // below keeps the same order.
    picturePreview_->setText(QString());
    picturePreview_->setPixmap(pixmap);
  } else {
    picturePreview_->setPixmap(QPixmap());
    // The box stays blank while the text rectangle is to be set in place of a picture; otherwise
    // the word for "empty" says that there is no picture.
    picturePreview_->setText(state_.IsOn("SimpleDispCheckBox") ? QString() : GeneralWord(gwEmptyListsWord));
  }
  const QImage wallpaper = state_.WallpaperImage();
  if (wallpaper.isNull()) {
    wallpaperPreview_->setPixmap(QPixmap());
    wallpaperPreview_->setText(GeneralWord(gwEmptyListsWord));
  } else {
    wallpaperPreview_->setText(QString());
    // Shown at its own size, not scaled like the picture; the box has a fixed size, so a large
    // wallpaper shows just its middle part.
    wallpaperPreview_->setPixmap(QPixmap::fromImage(wallpaper));
  }

  // A name with no button behind it is passed over, so this also serves buttons that are made
  // elsewhere in the form.
  auto enable = [this](const char* name, bool on) {
    if (auto* b = findChild<QPushButton*>(QLatin1String(name))) b->setEnabled(on);
  };
  const bool pictureOn = state_.IsOn("PictureCheckBox");
  enable("PicEditButton", pictureOn);
  enable("PicClearButton", pictureOn && state_.Picture != nullptr);
  // The frames follow their check boxes: a value can be edited just while it is to be set, but it
  // stays in its frame when the box is off.
  simpleDisp_->setEnabled(state_.IsOn("SimpleDispCheckBox"));
  portType_->SetEnabled(state_.IsOn("IOVarTypeCheckBox"));
  connText_->setEnabled(state_.IsOn("ConnTextCheckBox"));
  connParams_->setEnabled(state_.IsOn("ConnExtParamsSetCheckBox"));
  if (classList_ && ClassListPage())
    ClassListPage()->SetListEnabled(classList_, state_.IsOn("ClassesSetCheck"));
  const bool wallpaperOn = state_.IsOn("WallPaperCheckBox");
  enable("WallPaperLoadButton", wallpaperOn);
  enable("WallPaperClearButton", wallpaperOn && !state_.Wallpaper.isEmpty());
  // The clipboard is asked only while a wallpaper is to be set.
  const QMimeData* clip = wallpaperOn ? QApplication::clipboard()->mimeData() : nullptr;
  wallpaperInsert_->setEnabled(clip && clip->hasImage());
  if (auto* b = findChild<QPushButton*>(QStringLiteral("VarFontButton"))) {
    b->setText(state_.VarFont.family());
    b->setEnabled(state_.IsOn("VarFontCheckBox"));
  }
  if (auto* b = findChild<QPushButton*>(QStringLiteral("BlockFontButton"))) {
    b->setText(state_.BlockFont.family());
    b->setEnabled(state_.IsOn("BlockFontCheckBox"));
  }
  enable("VarStructButton", state_.IsOn("VarStructCheckBox"));
  // These four buttons are shown only while the state carries a warning.
  for (const char* why : {"Button1", "Button2", "Button3", "Button7"})
    if (auto* b = findChild<QPushButton*>(QLatin1String(why))) b->setVisible(state_.Warning);
  // Off once the current layer is already the one chosen, as the button would then change nothing.
  enable("CurLayerButton", state_.Enabled("LayerComboBox") && !editor_.CurrentLayerChosen());
  enable("DllBrowseButton32", state_.Enabled("DllNameComboBox32"));
  enable("DllBrowseButton64", state_.Enabled("DllNameComboBox64"));
  // Needs an editable model name, a selected module and bit 0x2 in the options that ModuleChanged
  // got from that module. BrowseButtonClick tests the same bit before it calls the module.
  enable("BrowseButton", state_.Enabled("ACModelEdit") && state_.Enabled("ACModuleComboBox") &&
                             state_.Pos("ACModuleComboBox") >= 0 && (state_.ModuleOptions & 0x2) != 0);
  structTree_->setEnabled(state_.IsOn("VarStructCheckBox"));
}

void TGroupEditForm::PicEditButtonClick() {
  // The handlers begin by taking the widgets into the state. ShowState at the end writes the state
  // back, and without this step it would undo input not yet taken over.
  TakeState();
  TBlockLookEditHooks& look = BlockLookEditHooks();
  // The editor needs a picture to work on, so an empty one is made when there is none. If it is
  // still without a first element afterwards, it is dropped again, so "no picture" is always a
  // null pointer here and the clear button stays off.
  if (!state_.Picture) state_.Picture.reset(look.NewPicture());
  if (state_.Picture) {
    look.EditPicture(state_.Picture.get(), nullptr, pictureEditorCaption_.toStdString().c_str());
    if (!state_.Picture->First) state_.Picture.reset();
  }
  // Has to run after the change and before ShowState, so that the widgets show the state as
  // adjusted to the new value.
  state_.UpdateControls();
  ShowState();
}

void TGroupEditForm::PicClearButtonClick() {
  TakeState();
  state_.Picture.reset();
  state_.UpdateControls();
  ShowState();
}

// Replaces the wallpaper only once the image has been read. On failure it returns before the state
// is touched, so the earlier wallpaper stays.
bool TGroupEditForm::LoadWallpaperFile(const QString& fileName) {
  // Opened under the name's own bytes, which need not be UTF-8.
  QFile file;
  OpenReadableFile(file, fileName);
  // Reads from the opened file, which must outlive the reader. Whatever goes wrong, from a missing
  // file to an unknown format, ends in a null image and the one message below.
  QImageReader reader(&file);
  const QImage image = reader.read();
  if (image.isNull()) {
    ShowMessageBoxUStr(QStringLiteral("Неверный формат файла:\n%1").arg(fileName), nullptr,
                       kGroupEditValuesErrorIcon);
    return false;
  }
  TakeState();
  state_.SetWallpaperImage(image);
  state_.UpdateControls();
  ShowState();
  return true;
}

void TGroupEditForm::WallPaperLoadButtonClick() {
  // The first filter offers bitmaps, but through "all files" another format that QImageReader can
  // read is accepted as well.
  const QString filter = GeneralWord(gwBMPFiles) + QStringLiteral(" (*.bmp);;") +
                         GeneralWord(gwAllFiles) + QStringLiteral(" (*)");
  const QString name =
      AskOpenFileName(this, QString(), DialogStartFolder(SchemeFolder(), QString()), filter);
  if (!name.isEmpty()) LoadWallpaperFile(name);
}

void TGroupEditForm::WallPaperInsertButtonClick() {
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  // Asked again at the click, because the clipboard may have changed since the button was enabled.
  if (!clip || !clip->hasImage()) return;
  TakeState();
  state_.SetWallpaperImage(qvariant_cast<QImage>(clip->imageData()));
  state_.UpdateControls();
  ShowState();
}

void TGroupEditForm::WallPaperClearButtonClick() {
  TakeState();
  state_.Wallpaper.clear();
  state_.UpdateControls();
  ShowState();
}

void TGroupEditForm::Timer1Timer() {
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  // Only switches the button on. Switching it off is left to ShowOwnedValues, and a click without
  // an image does nothing.
  if (state_.IsOn("WallPaperCheckBox") && clip && clip->hasImage()) wallpaperInsert_->setEnabled(true);
}

void TGroupEditForm::VarFontButtonClick() {
  TakeState();
  ExecuteFontDialogOnFont(this, state_.VarFont, nullptr);
  ShowState();
}

void TGroupEditForm::BlockFontButtonClick() {
  TakeState();
  // The block font has a colour of its own, passed along with it; the variable font passes null
  // there.
  ExecuteFontDialogOnFont(this, state_.BlockFont, &state_.BlockFontColor);
  ShowState();
}

// Edits copies of the structure and its automatic connections, so that cancelling leaves the state
// as it was. Until the dialog is accepted this method owns both copies.
void TGroupEditForm::VarStructButtonClick() {
  TakeState();
  TStructVar* structure = state_.NewStruct ? state_.NewStruct->CloneStruct() : new TStructVar();
  TNotifyHolder* holder = state_.NewAutoConns ? state_.NewAutoConns->Copy() : nullptr;
  {
    // The dialog is given the addresses of both local pointers, so they are read again after
    // exec(). The inner block destroys the dialog before the copies are deleted.
    TVarEditForm editor(this, nullptr, nullptr, 5, 8191, varEditorCaption_.toStdString().c_str(), nullptr, &holder,
                        &structure);
    PlaceOnScreenWhenShown(&editor);
    if (editor.exec() == QDialog::Accepted) {
      // The state takes over the structure and frees its old one. A connection holder without
      // entries is stored as null and deleted here. Both locals are then set to null, so the
      // deletes below free the copies only when the dialog was not accepted.
      state_.NewStruct.reset(structure);
      state_.NewAutoConns.reset(holder && holder->Count() > 0 ? holder : nullptr);
      if (holder && holder->Count() == 0) delete holder;
      structure = nullptr;
      holder = nullptr;
    }
  }
  delete structure;
  delete holder;
  ShowStructTree();
  ShowState();
}

void TGroupEditForm::ShowStructTree() {
  structTree_->clear();
  if (!state_.NewStruct) return;
  TVarTree tree;
  // FillTree appends nodes to one flat list; each field of the structure starts at parent -1, the
  // top level.
  for (int32_t i = 0; i < state_.NewStruct->FieldCount(); ++i)
    FillTree(state_.NewStruct->GetField(i), tree, -1, std::string(), 0, nullptr);
  std::vector<QTreeWidgetItem*> items(tree.Nodes.size(), nullptr);
  for (size_t n = 0; n < tree.Nodes.size(); ++n) {
    const TVarTreeNode& node = tree.Nodes[n];
    // Parent is an index into the same list, so a parent must come before its children: its item
    // is stored at the end of its own round. Nodes with parents -1, 0 and 0 give one top item with
    // two children.
    QTreeWidgetItem* item = node.Parent >= 0 ? new QTreeWidgetItem(items[size_t(node.Parent)])
                                             : new QTreeWidgetItem(structTree_);
    item->setText(0, Utf8ToUStr(node.Text));
    items[n] = item;
  }
  structTree_->expandAll();
}

void TGroupEditForm::ShowCommentButtons() {
  if (!commentGrid_) return;
  const int32_t row = commentGrid_->currentRow() + 1;  // the state counts the header as row 0
  // With no current row, currentRow() is -1 and the state is asked about row 0, its header.
  const TGroupEditState::TCommentButtons b = state_.CommentButtonStates(row);
  if (commentButtons_) commentButtons_->SetButtons(b.Add, b.Up, b.Down, b.Delete);
}

void TGroupEditForm::CommentAddClick() {
  TakeState();
  // State rows are one higher than grid rows. With no current row, -1 + 1 = 0 would name the
  // header, so it is raised to 1. The returned row is turned back by subtracting one: state row 3
  // is grid row 2.
  const int32_t row = state_.CommentAdd(std::max(1, commentGrid_->currentRow() + 1));
  ShowState();
  // Selected after ShowState, when the grid has been brought in line with the state and the new
  // row can be found.
  commentGrid_->setCurrentCell(row - 1, 1);
  FitCommentColumns();
  commentGrid_->setFocus();
}

void TGroupEditForm::CommentUpClick() {
  TakeState();
  const int32_t row = state_.CommentMoveUp(commentGrid_->currentRow() + 1);
  ShowState();
  // The selection follows the moved comment and keeps its column, except that column 0, or -1 for
  // none, becomes column 1.
  commentGrid_->setCurrentCell(row - 1, std::max(1, commentGrid_->currentColumn()));
  commentGrid_->setFocus();
}

void TGroupEditForm::CommentDownClick() {
  TakeState();
  const int32_t row = state_.CommentMoveDown(commentGrid_->currentRow() + 1);
  ShowState();
  commentGrid_->setCurrentCell(row - 1, std::max(1, commentGrid_->currentColumn()));
  commentGrid_->setFocus();
}

void TGroupEditForm::CommentDeleteClick() {
  TakeState();
  const int32_t row = state_.CommentDelete(commentGrid_->currentRow() + 1);
  ShowState();
  commentGrid_->setCurrentCell(row - 1, 1);
  FitCommentColumns();
  commentGrid_->setFocus();
}

void TGroupEditForm::FitCommentColumns() {
  if (!commentGrid_) return;
  // Columns 1 and 2 get the same width, worked out from the visible width and that of column 0. In
  // a very narrow window the result may be negative, hence the floor of zero below.
  const int32_t width = TGroupEditState::CommentColumnWidth(commentGrid_->viewport()->width(),
                                                            commentGrid_->columnWidth(0));
  commentGrid_->setColumnWidth(1, std::max(0, width));
  commentGrid_->setColumnWidth(2, std::max(0, width));
}

void TGroupEditForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitCommentColumns();
}

// Asks the selected module for its options. They start at zero, so with no usable method, no
// module or one that is not working the browse button stays off.
void TGroupEditForm::ModuleChanged() {
  // What the chosen compiler module can do decides the browse button.
  state_.ModuleOptions = 0;
  TAutoCompHolder& holder = AutoCompHolder();
  if (const TAvailableMethod* method = holder.GetUsable(state_.Pos("ACModuleComboBox")))
    if (TAutoCompModule* module = holder.AcquireModule(method->Function)) {
      if (module->Working()) state_.ModuleOptions = module->CallModule(ZPX_COMPM_GETOPTIONS, nullptr);
      // Each module acquired is released again, here and in BrowseButtonClick, whether or not it
      // was working.
      holder.ReleaseModule(module);
    }
  state_.UpdateControls();
}

void TGroupEditForm::BrowseButtonClick() {
  TakeState();
  TAutoCompHolder& holder = AutoCompHolder();
  const TAvailableMethod* method = holder.GetUsable(state_.Pos("ACModuleComboBox"));
  TAutoCompModule* module = method ? holder.AcquireModule(method->Function) : nullptr;
  // Nothing was acquired, so there is nothing to release.
  if (!module) return;
  if (module->Working() && (state_.ModuleOptions & 0x2) != 0) {
    // The module may answer with another name through the call state.
    TAutoCompCallState& call = AutoCompState();
    // The record below holds plain pointers into text and wide, so both must live until CallModule
    // returns.
    const std::string text = UStrToUtf8(state_.Text("ACModelEdit"));
    const std::u16string wide = Utf8ToUStr(text).toStdU16String();
    // Preset to the current name, so a module that gives no answer leaves it equal to text and the
    // edit box is not changed.
    call.ReturnedName = text;
    ZPX_COMPEXECFUNCDATA record{};
    record.Function = 2;
    record.ModelNameA = text.c_str();
    record.ModelNameW = wide.c_str();
    module->CallModule(ZPX_COMPM_EXECFUNCTION, &record);
    if (call.ReturnedName != text) state_.SetText("ACModelEdit", Utf8ToUStr(call.ReturnedName));
  }
  holder.ReleaseModule(module);
  ShowState();
}

void TGroupEditForm::CurLayerButtonClick() {
  TakeState();
  editor_.SelectCurrentLayer();
  ShowState();
}

void TGroupEditForm::DllBrowseButtonClick(int which) {
  // Taken before the dialog, so a cancelled choice can return without ShowState: nothing in the
  // state has been changed by then.
  TakeState();
  QString path;
  bool chosen = false;
  // When the hook is set it replaces the dialog. Its path is still checked below, so an empty one
  // counts as cancelled even if the hook returned true.
  if (ChooseLibraryFile) {
    chosen = ChooseLibraryFile(path);
  } else {
    const QString filter = GeneralWord(gwDLLFiles) + QStringLiteral(" (*.so);;") + GeneralWord(gwAllFiles) +
                           QStringLiteral(" (*)");
    // Started where the model libraries are, as the model page's own
    // library choice is.
    path = AskOpenFileName(this, QStringLiteral("Выбор библиотеки"),
                           DialogStartFolder(PathMacroFolder(TPathMacro::Dll), SchemeFolder()), filter);
    chosen = !path.isEmpty();
  }
  if (!chosen || path.isEmpty()) return;
  // A library in the model-library folder is stored through its macro.
  state_.SetText(which ? "DllNameComboBox64" : "DllNameComboBox32",
                 FoldModelLibraryPath(path, PathMacroFolder(TPathMacro::Dll)));
  ShowState();
}

void TGroupEditForm::HelpButtonClick() {
  // The topic of the page shown, in the order of the pages.
  static const char* const kSuffixes[] = {"Warn", "Misc", "App",  "Conn", "Dll",    "SysWin",
                                          "Vars", "Rem",  "AC",   "ConnPar", "Classes"};
  auto* help = findChild<QPushButton*>(QStringLiteral("HelpButton"));
  const QWidget* page = pages_->currentWidget();
  const auto* scroll = qobject_cast<const QScrollArea*>(page);
  // Each page is expected inside a scroll area, so the name that identifies it belongs to the
  // inner widget and not to the tab itself.
  const QString name = scroll && scroll->widget() ? scroll->widget()->objectName() : QString();
  // The place in GroupEditPages() selects the suffix, so kSuffixes must keep that order: index 2
  // opens "m_GroupEditApp". A page not found gives -1, and the plain "m_GroupEdit" topic is
  // opened.
  const qsizetype index = GroupEditPages().indexOf(name);
  std::string topic = "m_GroupEdit";
  if (index >= 0 && index < qsizetype(std::size(kSuffixes))) topic += kSuffixes[index];
  SysWinShellHost().OpenHelpTopic(topic);
  // Moves the focus on only if the help button holds it. After F1 it usually is in another control
  // and stays there, since click() does not move the focus.
  if (help && help->hasFocus())
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("CancelButton"))) cancel->setFocus();
}

void TGroupEditForm::keyPressEvent(QKeyEvent* event) {
  // F1 alone clicks the help button while there is help.
  auto* help = findChild<QPushButton*>(QStringLiteral("HelpButton"));
  // F1 with Shift, Ctrl or another modifier, or while the help button is hidden, goes to QDialog
  // like other keys.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && help && help->isVisible()) {
    help->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
