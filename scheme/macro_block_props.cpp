/*
 * Carries the logic of the subsystem properties dialog: it loads a TMacroBlock into plain fields
 * and working copies, reacts to edits, and writes the result back on OK. The constructor fills the
 * fields through FillFromSubject and then runs UpdateControls, which the edit handlers call again
 * whenever a change may affect other controls. UseModelPages may follow and changes the answers to
 * the model questions, so it restores what the first UpdateControls dropped. The changed flags
 * (lookChanged_, varsChanged_, wallpaperChanged_) collect what the handlers did and decide in
 * Apply which copies replace the subsystem's own. The picture, variable and text rectangle copies
 * belong to this object until Apply hands one over and clears its pointer. Undo, windows, picture
 * editing and model calls go through the installed host and hooks.
 */
#include "scheme/macro_block_props.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <array>

#include "foundation/block_names.h"
#include "foundation/geometry_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "scheme/block.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/object_class_holder.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_program_services.h"
#include "variables/struct_var.h"

namespace {

// The form key under which the dialog's translated texts are looked up; changing it would lose the
// translations and leave the built-in texts.
const char kPropForm[] = "TMacroBlockPropForm";

// Every code unit up to the blank goes at both ends, as the name fields
// are trimmed throughout the program.
std::string PropTrim(const std::string& text) {
  // The bytes are compared as unsigned char because UTF-8 text has bytes from 0x80 up. With a
  // signed char a Cyrillic lead byte such as 0xD0 would be negative, count as a blank and be cut
  // off.
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
  // For text made of blanks alone first has caught up with last, so the result is an empty string;
  // CheckName relies on this to refuse such a name.
  return text.substr(first, last - first);
}

// A template, so that one helper serves flag words of whatever integer type the block declares.
// The other bits of the word keep their values.
template <class TWord>
void PropSetBit(TWord& word, uint32_t bit, bool on) {
  if (on)
    word |= bit;
  else
    word &= ~bit;
}

// Refresh periods in milliseconds by slider position. The order must stay descending, since
// PeriodToPosition takes the first entry that is not above the given period.
constexpr std::array<int32_t, 12> kPropPeriods = {4000, 2000, 1000, 500, 333, 250,
                                              200,  167,  143,  125, 111, 100};
// Rates in hertz, parallel to kPropPeriods: index 4 is 333 ms and "3". An entry added to one table
// needs its partner in the other, and the limit 11 in the position functions must move too.
constexpr std::array<const char*, 12> kPropRates = {"0.25", "0.5", "1", "2", "3", "4",
                                                "5",    "6",   "7", "8", "9", "10"};

}  // namespace

TMacroBlockProps::TMacroBlockProps(TMacroBlock* subsystem, bool editJustAllowed,
                                   uint8_t* modelNameResult, bool startOnGeneral)
    : subject_(subsystem), modelNameResult_(modelNameResult) {
  // Raised while the fields are loaded, so that a NameEdited or CaptionEdited call arriving
  // meanwhile stores its text without touching the text rectangle.
  filling_ = true;
  TMacroBlockPropHost& host = MacroBlockPropHost();
  if (modelNameResult_) *modelNameResult_ = 0;
  StartsOnGeneral = startOnGeneral;
  NoneText = GeneralWord(gwEmptyListsWord).toStdString();
  RateFormat = TranslatedText(kPropForm, "UpdateFreq", 2, u"%s Гц");
  HelpVisible = host.HelpAvailable();
  LayerControlsEnabled = host.LayerMode();
  ShowsModelPages = host.SubsystemModelMode();
  // Without a subsystem the fields keep their defaults and UpdateControls is not run; CheckName
  // and Apply then return false at once.
  if (!subject_) {
    filling_ = false;
    return;
  }
  ShowsConnectionsPage = subject_->Parent != nullptr;
  if (subject_->Parent) {
    Caption = TranslatedText(kPropForm, "Caption", 1, u"Параметры подсистемы") + " " +
              subject_->NameUtf8();
    if (host.ObjectIdMode()) {
      subject_->EnsureId();
      Caption += " (# " + std::to_string(subject_->Id) + ")";
    }
  } else {
    Caption = TranslatedText(kPropForm, "RootSystemProperties", 1,
                             u"Параметры главной подсистемы");
  }
  FillFromSubject();
  // Has to come after FillFromSubject, which loads both boxes from the subsystem's flags and would
  // overwrite these values.
  if (editJustAllowed) {
    DisableEdit = false;
    DisableEditChildren = false;
  }
  // Still empty here, because no model pages are installed during construction; UseModelPages
  // takes the name again once they can answer.
  openedModelName_ = ModuleNameNow();
  setupComplete_ = true;
  filling_ = false;
  // With no model pages yet, this call turns a model look into the picture look and clears the
  // setup double click. UseModelPages undoes that from openLook_ and the subsystem's flags.
  UpdateControls();
}

// Frees just the copies this object still owns. Apply sets vars_ and picture_ to null when the
// subsystem takes them over, which prevents a second delete here; the text rectangle copy stays
// with the dialog in either case.
TMacroBlockProps::~TMacroBlockProps() {
  delete vars_;
  DropPictureCopy();
  if (textRect_)
    if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeleteSimpleDisp(textRect_);
}

// Clears the pointer as well, so that picture_ can be tested for null everywhere as "there is a
// picture", and a repeated call does nothing.
void TMacroBlockProps::DropPictureCopy() {
  if (!picture_) return;
  if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeletePicture(picture_);
  picture_ = nullptr;
}

// Meant to be called right after construction, before the user edits: it resets Look,
// DblClickSetup and WinKeyboard to the subsystem's own state and would discard changes made to
// them.
void TMacroBlockProps::UseModelPages(TMacroBlockModelPageCalls calls) {
  pages_ = std::move(calls);
  pagesOn_ = true;
  openedModelName_ = ModuleNameNow();
  // The host's answers may have dropped the model look and the setup
  // double click at opening; the pages decide now.
  if (subject_) {
    // These values must be back before UpdateControls runs below, which drops them again if the
    // pages report no model.
    Look = openLook_;
    DblClickSetup = (subject_->ModelFlags & bmAuto) != 0;
  }
  if (subject_) WinKeyboard = HasModelNow() && (subject_->EditorFlags & efModelKeys) != 0;
  UpdateControls();
}

// Keeps the size in the dialog only. Apply compares it with the subsystem's drawn size and passes
// it to the host's CheckResize when they differ.
void TMacroBlockProps::SetModelSize(int32_t width, int32_t height) {
  modelWidth_ = width;
  modelHeight_ = height;
}

// Without model pages (none installed) the dialog offers no model.
bool TMacroBlockProps::HasModelNow() const { return pagesOn_ && pages_.HasModel(); }

bool TMacroBlockProps::AutoCompNow() const { return pagesOn_ && pages_.AutoCompOn(); }

std::string TMacroBlockProps::ModuleNameNow() const {
  return pagesOn_ ? pages_.ModuleName() : std::string();
}

// Reads everything the dialog shows and clones what it edits, so that handlers work on copies.
// openLook_ keeps the opening look for the comparison in Apply and for UseModelPages.
void TMacroBlockProps::FillFromSubject() {
  TMacroBlock* s = subject_;
  Name = s->NameUtf8();
  Comment = s->Remark.Utf8();
  LayerIds.clear();
  // Stays -1 if the parent has no current configuration or none of its layers has the subsystem's
  // LayerId; Apply then leaves the layer as it is.
  LayerIndex = -1;
  if (s->Parent && s->Parent->HasCurrentConfiguration()) {
    for (int32_t i = 0; i < s->Parent->LayerCount(); ++i) {
      LayerIds.push_back(s->Parent->ConfigLayerId(i));
      if (LayerIds.back() == s->LayerId) LayerIndex = i;
    }
  }
  if (const TBitmapPicture* bitmap = s->Wallpaper.Bitmap())
    wallpaper_ = std::make_unique<TBitmapPicture>(*bitmap);
  picture_ = s->ClonePicture();
  textRect_ = s->CloneSimpleDisp();
  // A subsystem without a text rectangle gets a fresh one, so that switching to that look has
  // something to edit. It reaches the subsystem only if the text rectangle look is chosen on OK.
  if (!textRect_) textRect_ = BlockLookEditHooks().NewSimpleDisp(s);
  textRectLocked_ = (s->BlockData.Flags & 0x4000) != 0;
  // Both the variables and the connections page work on this one copy, so it has to exist before
  // conn_.Open and rows_.SetStruct below.
  vars_ = s->VarStruct ? s->VarStruct->CloneStruct() : nullptr;
  ClearUnusedVisible = s->FirstFreePortVar(true) || s->FirstFreePortVar(false);
  // The trimmed text is remembered as the "previous" name, against which NameEdited tests whether
  // the text rectangle still follows.
  trimmedName_ = PropTrim(Name);

  NameShown = (s->Options & boNameHidden) == 0;
  AnchorShown = (s->Options & boShowCross) != 0;
  Scalable = (s->Options & boSizeable) != 0;
  Movable = (s->Options & boPositionFixed) == 0;
  NameTranslate = (s->Options & boNameTranslated) != 0;
  HiddenBlock = (s->Options & boHidden) != 0;
  FixWidth = (s->ModelFlags & bmLockW) != 0;
  FixHeight = (s->ModelFlags & bmLockH) != 0;
  DblClickSetup = (s->ModelFlags & bmAuto) != 0;
  // The model's drawing flag wins over a stored text rectangle; a block with neither shows as the
  // picture look, even when it has no picture.
  if (s->ModelFlags & bmDraw)
    Look = LookModel;
  else if (!s->SimpleDisp)
    Look = LookPicture;
  else
    Look = LookTextRect;
  openLook_ = Look;
  WinMouse = (s->EditorFlags & efModelMouse) != 0;
  // The second mouse option has a meaning only together with the first, so a stray efModelMoves
  // bit is read as off; Apply writes it by the same rule.
  WinMouseAlways = WinMouse && (s->EditorFlags & efModelMoves) != 0;
  WinKeyboard = HasModelNow() && (s->EditorFlags & efModelKeys) != 0;

  AnchorX = s->X;
  AnchorY = s->Y;
  s->GetPictureBindings(&BindX, &BindY, &BindVisibility, &BindScale, &BindAngle);
  openAngle_ = PictureAngle;
  openScale_ = PictureScale;

  ShowsClassesPage =
      SchemeProgramServices().ObjectClassesOn() && SchemeProgramServices().SchemeClassCount() > 0;
  if (ShowsClassesPage) {
    // Position i in both lists is the class index. Apply rebuilds the subsystem's classes from
    // these positions, so the lists must not be sorted or filtered.
    for (int32_t i = 0; i < SchemeClasses().Count(); ++i) {
      ClassNames.push_back(SchemeClasses().NameAt(i));
      ClassChecks.push_back(s->Classes.Contains(i));
    }
  }
  conn_.Open(s, vars_, TranslatedText(kPropForm, "VarStatus_Deleted", 2, u"Удалена"));
  rows_.SetStruct(vars_);
  FillEditorPage();

  AutoRefresh = s->RefreshDelay != 0;
  // A delay of 0 means refresh is off; the slider then rests at position 11, the fastest rate,
  // ready for the moment refresh is turned on.
  TrackPosition = s->RefreshDelay != 0 ? PeriodToPosition(s->RefreshDelay) : 11;
  StaticBlocksOnly = (s->EditorFlags & efDashboard) != 0;
  OwnCaption = !s->DefaultTitle;
  // Without an own title the field shows the default one. DefaultCaptionText reads Name, which is
  // why Name is filled earlier.
  CaptionText = OwnCaption ? s->Title : DefaultCaptionText();
  trimmedCaption_ = PropTrim(CaptionText);
  modelWidth_ = s->GetDrawRect(0, 0, 1.0, false, true, false).Width;
  modelHeight_ = s->GetDrawRect(0, 0, 1.0, false, true, false).Height;

  SyncConfig = (s->EditorFlags & efConfigFromParent) != 0;
  SetParentConfig = (s->EditorFlags & efConfigToParent) != 0;
  DisableEdit = (s->EditorFlags & efNoEdit) != 0;
  // The flag for children counts only while editing of the subsystem itself is off, the same
  // dependency UpdateControls and Apply keep.
  DisableEditChildren = DisableEdit && (s->EditorFlags & efNoEditChildren) != 0;
}

void TMacroBlockProps::FillEditorPage() {
  TMacroBlock* s = subject_;
  openWidth_ = s->FieldWidth;
  openHeight_ = s->FieldHeight;
  WorkspaceWidthText = std::to_string(s->FieldWidth);
  WorkspaceHeightText = std::to_string(s->FieldHeight);
  // Brings a stored grid step into 1 to 1000, for example 0 becomes 1 and 5000 becomes 1000, so
  // that WorkspaceByContents does not start from a zero or negative step.
  GridX = s->GridX < 1 ? 1 : (s->GridX > 1000 ? 1000 : s->GridX);
  GridY = s->GridY < 1 ? 1 : (s->GridY > 1000 ? 1000 : s->GridY);
  ShowGrid = (s->EditorFlags & efGrid) != 0;
  SnapToGrid = (s->EditorFlags & efSnap) != 0;
  GridColor = s->GridColor;
  ShowVarNames = (s->EditorFlags & efVarNames) != 0;
  VarNameFont = s->VarNameFont;
  ShowBlockNames = (s->EditorFlags & efBlockNames) != 0;
  BlockNameFont = s->BlockNameFont;
  BlockNameColor = s->BlockNameColor;
  NameDistanceText = std::to_string(s->BlockNameSpacing);
  SystemBackground = (s->EditorFlags & efSystemFieldColor) != 0;
  FieldColor = s->FieldColor;
  CrossColor = s->CrossColor;
  TileWallpaper = (s->EditorFlags & efWallpaperTile) != 0;
}

// Derives the control states from the current values and also corrects values that no longer fit,
// such as a model look without a model. Running it twice gives the same result, so handlers may
// call it freely.
void TMacroBlockProps::UpdateControls() {
  TMacroBlockPropControls& c = Controls;
  const bool hasModel = HasModelNow();
  // Done first, because the states below are computed from Look.
  if (!hasModel && Look == LookModel) Look = LookPicture;
  c.AnchorEnabled = Look == LookPicture && picture_;
  c.ScaleEnabled = Look == LookTextRect || Look == LookModel || picture_;
  // A block drawn with the standard icon has no anchor to show and nothing to scale, so both
  // options are switched off, not just disabled.
  if (Look == LookPicture && !picture_) {
    AnchorShown = false;
    Scalable = false;
  }
  c.ModelDrawnEnabled = hasModel;
  // Depends on Scalable, so it must be computed after the correction above.
  c.FixSizeEnabled = Scalable && (Look == LookModel || Look == LookTextRect);
  c.ModelSizeEnabled = Look == LookModel;
  c.PictureParamsEnabled = picture_ != nullptr;
  c.ClearPictureEnabled = picture_ && Look != LookTextRect;
  c.BackgroundColorEnabled = !SystemBackground;
  c.ClearWallpaperEnabled = wallpaper_ != nullptr;
  c.RefreshControlsEnabled = AutoRefresh;
  c.DblClickSetupEnabled = hasModel;
  if (DblClickSetup && !hasModel) DblClickSetup = false;
  c.WinMouseAlwaysEnabled = WinMouse;
  c.WinKeyboardEnabled = hasModel;
  c.CaptionTextEnabled = OwnCaption;
  if (!OwnCaption) {
    // The old value is put back instead of a plain false, so that a call made during filling does
    // not end the filling early.
    const bool was = filling_;
    filling_ = true;
    CaptionText = DefaultCaptionText();
    trimmedCaption_ = PropTrim(CaptionText);
    filling_ = was;
  }
  c.TextRectGroupVisible = Look == LookTextRect;
  c.NoVarsVisible = !rows_.GridShown();
  c.DisableChildrenEnabled = DisableEdit;
  // Clears the dependent box at once; ticking DisableEdit again later does not bring the
  // children's box back.
  if (!DisableEdit) DisableEditChildren = false;
  c.MoveUpEnabled = rows_.CanMoveUp();
  c.MoveDownEnabled = rows_.CanMoveDown();
}

int32_t TMacroBlockProps::PositionToPeriod(int32_t position) {
  if (position < 0) position = 0;
  if (position > 11) position = 11;
  return kPropPeriods[static_cast<size_t>(position)];
}

// Finds the slider position whose period is the longest one not above the given period. For 300
// the entries 4000 to 333 are larger, so 250 at position 5 is taken. Periods above 4000 give 0,
// and anything below 111 gives 11. A period between two entries therefore becomes the shorter one
// when OK writes it back.
int32_t TMacroBlockProps::PeriodToPosition(int32_t period) {
  for (size_t i = 0; i + 1 < kPropPeriods.size(); ++i)
    if (period >= kPropPeriods[i]) return static_cast<int32_t>(i);
  return 11;
}

// Puts the rate into the translated format: position 4 with the built-in format gives "3 Гц".
// Positions outside 0 to 11 are clamped as in PositionToPeriod.
std::string TMacroBlockProps::RateText(int32_t position) const {
  if (position < 0) position = 0;
  if (position > 11) position = 11;
  QString text = QString::fromStdString(RateFormat);
  text.replace(QStringLiteral("%s"), QString::fromLatin1(kPropRates[static_cast<size_t>(position)]));
  return text.toStdString();
}

std::string TMacroBlockProps::DefaultCaptionText() const {
  // Uses the name field, not the stored name, so a default caption follows the name while it is
  // being typed.
  if (subject_ && subject_->Parent) return Name;
  return GeneralWord(gwRootSysWindowDefaultName).toStdString();
}

bool TMacroBlockProps::CheckName() {
  if (!subject_) return false;
  const std::string typed = PropTrim(Name);
  if (typed.empty()) {
    MessageBoxByKeyFmtCaption(48, "BlockNameCantBeBlank", u"Необходимо указать имя блока",
                              QString::fromStdString(Caption).toStdU16String().c_str(), nullptr);
    // The old name goes back into the field, so a caller that ignores the false result, as Apply
    // does, continues with a valid name.
    Name = subject_->NameUtf8();
    return false;
  }
  // The cleaned name is what the uniqueness test below must see, since two different typed names
  // can become equal after the replacement.
  Name = SanitizeBlockName(typed, true);
  // An unchanged name skips the test, because the subsystem itself already holds it in the parent
  // and would count as a duplicate. The root has no siblings to clash with.
  if (Name != subject_->NameUtf8() && subject_->Parent &&
      subject_->Parent->MakeUniqueBlockName(Name) != Name) {
    MessageBoxByKeyFmtCaption(48, "BlockAlreadyExysts", u"Блок \"%NAME\" уже есть в подсистеме",
                              QString::fromStdString(Caption).toStdU16String().c_str(),
                              std::array<const char*, 3>{"%NAME", Name.c_str(), nullptr}.data());
    Name = subject_->NameUtf8();
    return false;
  }
  return true;
}

// If the name goes from "Pump" to "Pump 2", a text rectangle reading "Pump" becomes "Pump 2",
// while one reading "Main" stays. trimmedName_ is updated last, as the comparison needs the
// previous text.
void TMacroBlockProps::NameEdited(const std::string& text) {
  Name = text;
  if (filling_) return;
  if (!OwnCaption) UpdateControls();
  const std::string trimmed = PropTrim(text);
  TextRectFollows(trimmedName_, trimmed);
  trimmedName_ = trimmed;
}

void TMacroBlockProps::TextRectFollows(const std::string& previous, const std::string& typed) {
  if (!textRect_) return;
  TBlockLookEditHooks& look = BlockLookEditHooks();
  // Both sides are compared trimmed, so blanks around the rectangle's text do not stop it from
  // following.
  if (PropTrim(look.SimpleDispText(textRect_)) != previous) return;
  look.SetSimpleDispText(textRect_, typed);
  if (TextRectChanged) TextRectChanged();
}

void TMacroBlockProps::CaptionEdited(const std::string& text) {
  CaptionText = text;
  if (filling_) return;
  const std::string trimmed = PropTrim(text);
  TextRectFollows(trimmedCaption_, trimmed);
  trimmedCaption_ = trimmed;
}

void TMacroBlockProps::ChooseLook(int32_t look) {
  if (look == LookTextRect && Look != LookTextRect) {
    // Asked once while the dialog lives, and only with a picture to lose.
    if (picture_ && askPictureReplace_) {
      if (!BlockLookEditHooks().ConfirmDropPicture()) {
        // On refusal the look returns to the kind the subsystem's own flags give; UpdateControls
        // then turns a model look into the picture look if there is no model.
        Look = subject_ && (subject_->ModelFlags & bmDraw) ? LookModel : LookPicture;
        UpdateControls();
        return;
      }
      // Cleared only after consent, so a refused switch asks again next time.
      askPictureReplace_ = false;
    }
    // The first switch to a text rectangle without a picture turns scaling on. setupComplete_ then
    // drops to false so that this happens once, and a later choice by the user to turn scaling off
    // is kept.
    if (!picture_ && setupComplete_) {
      Scalable = true;
      setupComplete_ = false;
    }
  }
  Look = look;
  UpdateControls();
}

bool TMacroBlockProps::ChangePicture() {
  TMacroBlockPropHost& host = MacroBlockPropHost();
  if (Look == LookTextRect) {
    TBlockLookEditHooks& look = BlockLookEditHooks();
    // The rectangle is converted into the dialog's picture copy; a result of 0 leaves the look as
    // it was and reports that nothing happened.
    if (look.ConvertSimpleToPicture(textRect_, look.SimpleDispText(textRect_), picture_) == 0)
      return false;
    Look = LookPicture;
  }
  if (!picture_) picture_ = host.NewPicture();
  if (!picture_) return false;
  QString caption = QString::fromStdString(
      TranslatedText(kPropForm, "PictureEditor", 2, u"Картинка: подсистема %NAME"));
  caption.replace(QStringLiteral("%NAME"), QString::fromStdString(Name));
  // An emptied picture is dropped, so that the rest of the dialog treats it as no picture.
  // lookChanged_ is set regardless, which makes Apply carry the removal over to the subsystem.
  if (!host.EditPicture(picture_, subject_, caption.toStdString())) DropPictureCopy();
  lookChanged_ = true;
  UpdateControls();
  return true;
}

bool TMacroBlockProps::ClearPicture() {
  const int answer = MessageBoxByKeyFmtCaption(
      36, "RemoveBlockPictureAsk",
      u"Стереть картинку (при этом блок будет изображаться стандартным значком)?",
      QString::fromStdString(Caption).toStdU16String().c_str(), nullptr);
  // Answer 6 is Yes, here and in the other questions of this dialog; any other answer leaves the
  // copy untouched.
  if (answer != 6) return false;
  DropPictureCopy();
  lookChanged_ = true;
  UpdateControls();
  return true;
}

bool TMacroBlockProps::LoadWallpaper(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull()) {
    MessageBoxByKeyFmtCaption(16, "FileBadFormatMsg", u"Неверный формат файла:\n%s",
                              QString::fromStdString(Caption).toStdU16String().c_str(),
                              std::array<const char*, 3>{"%s", path.c_str(), nullptr}.data());
    return false;
  }
  return PasteWallpaper(image);
}

// Reuses the existing wallpaper object if there is one. The subsystem's wallpaper is replaced only
// on OK, through wallpaperChanged_.
bool TMacroBlockProps::PasteWallpaper(const QImage& image) {
  if (image.isNull()) return false;
  if (!wallpaper_) wallpaper_ = std::make_unique<TBitmapPicture>();
  wallpaper_->Image = image;
  wallpaper_->Transparent = false;
  wallpaperChanged_ = true;
  UpdateControls();
  return true;
}

bool TMacroBlockProps::ClearWallpaper() {
  if (MessageBoxByKeyFmtCaption(36, "ClearWallpaperAsk", u"Очистить обои?",
                                QString::fromStdString(Caption).toStdU16String().c_str(),
                                nullptr) != 6)
    return false;
  wallpaper_.reset();
  wallpaperChanged_ = true;
  UpdateControls();
  return true;
}

// Text that is not a whole number, including an empty field or a value beyond 32 bits, counts as
// 0. Apply raises a workspace size of 0 to 1, while a name distance of 0 is stored as it is.
int32_t TMacroBlockProps::FieldValue(const std::string& text) const {
  bool ok = false;
  const int32_t value = QString::fromStdString(text).trimmed().toInt(&ok);
  return ok ? value : 0;
}

void TMacroBlockProps::WorkspaceByContents() {
  if (!subject_) return;
  const TERect r = subject_->AllObjectsRect();
  const int32_t x = r.IsEmpty() ? 0 : r.Left;
  const int32_t y = r.IsEmpty() ? 0 : r.Top;
  const int32_t w = r.IsEmpty() ? 0 : r.Width;
  const int32_t h = r.IsEmpty() ? 0 : r.Height;
  // A new calculation forgets the earlier shift. The shift is only remembered here, and Apply
  // moves the content.
  shiftX_ = 0;
  shiftY_ = 0;
  if (x < 0 || y < 0) {
    const int answer = MessageBoxByKeyFmtCaption(
        36, "ShiftSchemeAsk",
        u"Часть схемы находится левее или выше начала рабочей области.\nСдвинуть схему так, "
        u"чтобы она вся лежала внутри границ?",
        u"По размеру схемы...", nullptr);
    if (answer == 6) {
      if (x < 0) shiftX_ = -x;
      if (y < 0) shiftY_ = -y;
      if (SnapToGrid) {
        if (shiftX_ > 0) {
          // The shift is raised to a full grid step so that the content keeps its alignment and
          // still ends up inside. With Left = -23 and a step of 10 the shift starts at 23; if
          // rounding gives 20, that is too little and one step makes it 30.
          const int32_t rounded = RoundToMultiple(shiftX_, GridX);
          shiftX_ = rounded < shiftX_ ? rounded + GridX : rounded;
        }
        if (shiftY_ > 0) {
          const int32_t rounded = RoundToMultiple(shiftY_, GridY);
          shiftY_ = rounded < shiftY_ ? rounded + GridY : rounded;
        }
      }
    }
  }
  // The right edge after the shift plus one grid step as margin: Left -23, shift 30, width 200 and
  // step 10 give 217, which is then rounded to the grid if snapping is on. If the shift was
  // declined it is 0, and the part left of the origin does not count.
  int32_t width = x + shiftX_ + w + GridX;
  int32_t height = y + shiftY_ + h + GridY;
  if (SnapToGrid) {
    width = RoundToMultiple(width, GridX);
    height = RoundToMultiple(height, GridY);
  }
  WorkspaceWidthText = std::to_string(width);
  WorkspaceHeightText = std::to_string(height);
  CheckWorkspaceSize();
}

void TMacroBlockProps::CheckWorkspaceSize() {
  if (!MacroBlockPropHost().PreventDangerousScales()) return;
  const int32_t width = FieldValue(WorkspaceWidthText);
  const int32_t height = FieldValue(WorkspaceHeightText);
  if (width <= MaxWorkspace && height <= MaxWorkspace) return;
  // Each side is limited on its own: 40000 x 500 offers 32766 x 500. Any answer but Yes keeps the
  // large values.
  const std::string allowedW = std::to_string(width > MaxWorkspace ? MaxWorkspace : width);
  const std::string allowedH = std::to_string(height > MaxWorkspace ? MaxWorkspace : height);
  const int answer = MessageBoxByKeyFmtCaption(
      52, "BadSystemWorkspaceSizeAsk",
      u"Размеры рабочего поля слишком большие. Это может привести к некорректному отображению "
      u"графики в окне подсистемы. Установить допустимый размер рабочего поля (%WIDTH x "
      u"%HEIGHT)?",
      u"Рабочее поле",
      std::array<const char*, 5>{"%WIDTH", allowedW.c_str(), "%HEIGHT", allowedH.c_str(), nullptr}
          .data());
  if (answer != 6) return;
  WorkspaceWidthText = allowedW;
  WorkspaceHeightText = allowedH;
}

// The controls are updated even if the structure did not change, because a click can move the
// selection and with it the states of the move buttons.
void TMacroBlockProps::ClickVarCell(int32_t column, int32_t row) {
  if (rows_.ClickCell(column, row)) varsChanged_ = true;
  UpdateControls();
}

void TMacroBlockProps::MoveVarUp() {
  if (rows_.MoveUp()) varsChanged_ = true;
  UpdateControls();
}

void TMacroBlockProps::MoveVarDown() {
  if (rows_.MoveDown()) varsChanged_ = true;
  UpdateControls();
}

// Changes which rows are listed, not the structure, so varsChanged_ stays as it is.
void TMacroBlockProps::SetShowInputs(bool down) {
  rows_.SetShowInputs(down);
  UpdateControls();
}

void TMacroBlockProps::SetShowOutputs(bool down) {
  rows_.SetShowOutputs(down);
  UpdateControls();
}

void TMacroBlockProps::ClearUnusedVars() {
  if (!vars_) return;
  const int answer = MessageBoxByKeyFmtCaption(
      36, "DeleteUnusedSystemVarsAsk",
      u"Удалить переменные подсистемы, с которыми не связаны блоки-входы или выходы?",
      QString::fromStdString(Caption).toStdU16String().c_str(), nullptr);
  if (answer != 6) return;
  // The copy counts as changed only if something was deleted; the button is hidden after consent
  // in both cases.
  if (rows_.DeleteUnserved(subject_) > 0) varsChanged_ = true;
  ClearUnusedVisible = false;
  UpdateControls();
}

// A 200 x 120 picture in a 100 x 80 box gets (100 - 5) / 200 = 0.475. The fit test is strict, so a
// picture exactly as large as the box is shrunk too, and an empty picture returns 1 before any
// division.
double TMacroBlockProps::PreviewZoom(int32_t boxWidth, int32_t boxHeight, int32_t pictureWidth,
                                     int32_t pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1.0;
  if (pictureWidth < boxWidth && pictureHeight < boxHeight) return 1.0;
  if (pictureWidth > pictureHeight) return double(boxWidth - 5) / pictureWidth;
  return double(boxHeight - 5) / pictureHeight;
}

std::string TMacroBlockProps::HelpTopic(int32_t page) {
  std::string topic = "m_MacroBlockProp";
  switch (page) {
    case PageGeneral:
      return topic + "Gen";
    case PageVars:
      return topic + "Var";
    case PageModel:
      return topic + "Dll";
    case PageEditor:
      return topic + "Editor";
    case PageClasses:
      return topic;
    // The appearance, connections and compilation pages share this topic, as does any unknown page
    // number.
    default:
      return topic + "Other";
  }
}

// The order of steps matters: old values are taken first, refusal comes before any write, the undo
// step is opened before the first change and closed after the last one, and windows are told at
// the end.
bool TMacroBlockProps::Apply() {
  if (!subject_) return false;
  TMacroBlock* s = subject_;
  TMacroBlockPropHost& host = MacroBlockPropHost();
  const std::string oldName = s->NameUtf8();
  // Taken before any write, since the look and flags written below can change the drawn size. It
  // serves for the size comparison and as the old rectangle in CheckResize.
  const TERect oldRect = s->GetDrawRect(0, 0, 1.0, false, true, false);
  const int32_t oldWidth = s->FieldWidth;
  const int32_t oldHeight = s->FieldHeight;
  const uint32_t noEditBits = efNoEdit | efNoEditChildren;
  const uint32_t oldNoEdit = s->EditorFlags & noEditBits;
  // A refused name does not stop OK: CheckName has put the old name back, and the other settings
  // are still applied.
  CheckName();
  const bool autoComp = AutoCompNow();
  if (autoComp && !pages_.CheckAutoComp()) return false;

  // 1-3: what changed before anything is written, and the undo step.
  const bool sizeChanged = oldRect.Width != modelWidth_ || oldRect.Height != modelHeight_;
  std::unique_ptr<TSubsystemEditUndo> undo;
  if (host.UndoEnabled()) undo = host.BeginEditUndo(s->Parent, s, oldName, shiftX_, shiftY_);
  // Asked before ApplyModel runs, because the answer decides below whether a model is attached and
  // whether the rename is reported.
  const bool modelChanged = pagesOn_ && pages_.ModelChoiceChanged();

  // 4: name, comment, layer.
  s->SetName(Name);
  if (s->Remark.Utf8() != Comment) s->Remark.SetUtf8(Comment);
  if (s->Parent && LayerIndex >= 0 && LayerIndex < static_cast<int32_t>(LayerIds.size()))
    s->LayerId = LayerIds[static_cast<size_t>(LayerIndex)];

  // 5: flags.
  PropSetBit(s->ModelFlags, bmLockW, FixWidth);
  PropSetBit(s->ModelFlags, bmLockH, FixHeight);
  PropSetBit(s->Options, boNameHidden, !NameShown);
  PropSetBit(s->Options, boShowCross, AnchorShown);
  PropSetBit(s->Options, boSizeable, Scalable);
  PropSetBit(s->Options, boPositionFixed, !Movable);
  PropSetBit(s->ModelFlags, bmDraw, Look == LookModel);
  PropSetBit(s->ModelFlags, bmAuto, DblClickSetup);
  PropSetBit(s->EditorFlags, efConfigFromParent, SyncConfig);
  PropSetBit(s->EditorFlags, efConfigToParent, SetParentConfig);
  PropSetBit(s->EditorFlags, efNoEdit, DisableEdit);
  PropSetBit(s->EditorFlags, efNoEditChildren, DisableEdit && DisableEditChildren);
  PropSetBit(s->Options, boHidden, HiddenBlock);
  PropSetBit(s->Options, boNameTranslated, NameTranslate);

  // 6-9: model reactions (the pages store them with their model step),
  // position, refresh, classes.
  s->SetPos(AnchorX, AnchorY);
  s->RefreshDelay = AutoRefresh ? PositionToPeriod(TrackPosition) : 0;
  PropSetBit(s->EditorFlags, efDashboard, StaticBlocksOnly);
  if (ShowsClassesPage) {
    s->Classes.Clear();
    for (size_t i = 0; i < ClassChecks.size(); ++i)
      if (ClassChecks[i]) s->Classes.Add(static_cast<int32_t>(i));
  }

  // 10-11: wallpaper and variables.
  if (wallpaperChanged_) s->Wallpaper.SetBitmap(wallpaper_.get());
  if (varsChanged_) {
    // The subsystem becomes the owner of the structure. Clearing vars_ keeps the destructor from
    // deleting it, and the rows are detached from it.
    s->SetVarStruct(vars_, nullptr, nullptr, false);
    vars_ = nullptr;
    rows_.SetStruct(nullptr);
  }

  // 12-14: the look.
  bool lookChanged = lookChanged_;
  if (Look == LookTextRect) {
    // The subsystem takes a copy; the dialog's own stays with its frame.
    TBlockPictureHooks* pictures = BlockPictureHooks();
    auto copyOfTextRect = [&] {
      return textRect_ && pictures ? pictures->CloneSimpleDisp(textRect_) : nullptr;
    };
    // With a locked text rectangle the dialog's copy is used only if the subsystem has none yet;
    // otherwise its own is kept and edits to the copy are ignored.
    if (textRectLocked_) {
      s->SetPicture(nullptr);
      if (!s->SimpleDisp) {
        s->SetSimpleDispParams(copyOfTextRect());
        lookChanged = true;
        s->PlaceNameLabel();
      }
    } else {
      TBlockSimpleDispParams* params = copyOfTextRect();
      s->SetPicture(nullptr);
      // The comparison has to run before SetSimpleDispParams, while the subsystem still holds its
      // old parameters.
      const bool differs = !params || !s->SimpleDisp ||
                           !BlockLookEditHooks().SameSimpleDisp(params, s->SimpleDisp);
      if (differs) lookChanged = true;
      s->SetSimpleDispParams(params);
      if (differs) s->PlaceNameLabel();
    }
  } else {
    if (s->SimpleDisp) lookChanged = true;
    s->SetSimpleDispParams(nullptr);
    // Without a change the subsystem keeps its picture and the unused copy is freed by the
    // destructor. Leaving a text rectangle counts as a change, so the picture copy is then handed
    // over.
    if (lookChanged) {
      s->SetPicture(picture_);
      picture_ = nullptr;
      s->UpdateNameLabel();
    }
  }
  // Also catches a switch between the picture and model looks, where neither the picture nor the
  // text rectangle was edited.
  if (Look != openLook_) {
    lookChanged = true;
    s->PlaceNameLabel();
  }
  // Compares the name the subsystem really has after SetName, not the typed one.
  const bool renamed = s->NameUtf8() != oldName;
  if (renamed) s->UpdateNameLabel();

  // 16: editor settings. A workspace below 1 would divide the zoom limits
  // by zero, so it is kept at least 1.
  const int32_t width = FieldValue(WorkspaceWidthText);
  const int32_t height = FieldValue(WorkspaceHeightText);
  s->FieldWidth = width < 1 ? 1 : width;
  s->FieldHeight = height < 1 ? 1 : height;
  s->VarNameFont = VarNameFont;
  s->BlockNameFont = BlockNameFont;
  s->BlockNameColor = BlockNameColor;
  s->GridX = GridX;
  s->GridY = GridY;
  PropSetBit(s->EditorFlags, efGrid, ShowGrid);
  PropSetBit(s->EditorFlags, efSnap, SnapToGrid);
  s->GridColor = GridColor;
  PropSetBit(s->EditorFlags, efBlockNames, ShowBlockNames);
  PropSetBit(s->EditorFlags, efVarNames, ShowVarNames);
  s->BlockNameSpacing = FieldValue(NameDistanceText);
  PropSetBit(s->EditorFlags, efSystemFieldColor, SystemBackground);
  s->FieldColor = FieldColor;
  s->CrossColor = CrossColor;
  PropSetBit(s->EditorFlags, efWallpaperTile, TileWallpaper);
  PropSetBit(s->EditorFlags, efModelMouse, WinMouse);
  PropSetBit(s->EditorFlags, efModelMoves, WinMouse && WinMouseAlways);
  PropSetBit(s->EditorFlags, efModelKeys, WinKeyboard);
  s->DefaultTitle = !OwnCaption;
  s->Title = OwnCaption ? CaptionText : std::string();

  // 17-18: picture angle, scale and bindings.
  if (s->Picture) {
    host.SetPictureAngleScale(s->Picture, PictureAngle, PictureScale);
    if ((PictureAngle != openAngle_ || PictureScale != openScale_) && s->Parent)
      s->UpdateNameLabel();
  }
  s->SetPictureBindings(BindX, BindY, BindAngle, BindScale, BindVisibility, true, true, true,
                        true, true);
  s->BindPictureVariables();

  // 19-21: content shift, rename notice, labels.
  if (shiftX_ != 0 || shiftY_ != 0) s->ShiftAll(shiftX_, shiftY_);
  if (s->Parent) s->Parent->NotifyChildRenamed(oldName, s, nullptr, nullptr);
  s->UpdateAutoLabels();
  s->RefreshBlockData();

  // 22-23: the model checks the size; the model pages store their choice.
  if (lookChanged || sizeChanged)
    host.CheckResize(s, Look == LookModel, modelWidth_, modelHeight_, oldRect);
  // Either the compilation settings or the model settings are stored, never both. The refresh
  // timer is dropped before another model is attached and armed again further down if the
  // subsystem has a window.
  if (pagesOn_) {
    if (autoComp) {
      pages_.ApplyAutoComp(s);
    } else {
      if (modelChanged) host.DropRefreshTimer(s->Window);
      pages_.ApplyModel(s, modelChanged);
    }
    // When a model has just been chosen on the model page, the rename call is skipped; in the
    // other cases the model hears of the new name.
    if (renamed && (autoComp || !modelChanged)) host.CallRename(s, oldName);
  } else if (renamed) {
    host.CallRename(s, oldName);
  }

  // 24-30: workspace, undo, views, window, compilation, notices.
  if (s->Parent) s->Parent->CheckChildInWorkspace(s);
  if (undo) {
    // Stores the state after the edit, so writes to the subsystem that undo should cover belong
    // above this line.
    undo->SaveAfter();
    host.AddUndo(std::move(undo));
  }
  host.ViewportsBlockChanged(s);
  if (s->Window) {
    host.ArmRefreshTimer(s->Window);
    if (s->FieldWidth != oldWidth || s->FieldHeight != oldHeight) host.ResetZoom(s->Window);
  }
  const bool attachedNew = autoComp && pages_.AutoCompSettingsChanged();
  // Compilation comes before the name comparison, so ModuleNameNow is asked after the models have
  // been brought up to date.
  if (attachedNew) {
    host.CompileModelsIfNeeded();
    if (modelNameResult_ && ModuleNameNow() != openedModelName_) *modelNameResult_ = 1;
  }
  // Gets the old size, since the fields already hold the new one.
  s->NotifyWorkspaceSize(oldWidth, oldHeight);
  // Windows and the layer window are refreshed for an edit lock change only if one of the two bits
  // really differs from the opening state of this OK.
  if ((s->EditorFlags & noEditBits) != oldNoEdit) {
    host.UpdateEditable(s->Window);
    s->ResendEditMode();
    s->RefreshAllWindows(true, nullptr);
    host.RefreshLayerWindow();
  }
  // Publishes the final result, including changes found only while applying, so that LookChanged
  // tells the caller about them after OK.
  lookChanged_ = lookChanged;
  return true;
}
