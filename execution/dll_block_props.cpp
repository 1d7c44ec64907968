/*
 * Runs the logic behind a block's property dialog, apart from any widgets. The constructor loads
 * the block's name, picture, look, classes and variables into working state, the handlers change
 * that state, and Apply carries it into the block as one undo step. Model and auto-compile
 * settings sit behind two frame objects, which are loaded at construction and asked again in
 * Apply. Whether the dialog is locked is kept solely in the warning page's visibility, from which
 * UpdateControls derives what may be edited, so a handler that changes the lock, the look or the
 * picture has to call it afterwards.
 */
#include "execution/dll_block_props.h"

#include <QString>

#include <array>
#include <optional>

#include "execution/block_mode_calls.h"
#include "execution/block_model_frames.h"
#include "execution/dll_block_props_host.h"
#include "foundation/block_names.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "scheme/block.h"
#include "scheme/block_look_edit.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme/placeholder_block.h"

namespace {

// Also serves as the key of the dialog caption inside its own group.
constexpr const char* kDllPropsGroup = "TDllBlockPropForm";
// Bit of the block-data record's Flags: the model set the text rectangle.
constexpr uint32_t kModelSetsSimpleDisp = 0x4000;

// Goes through QString so that whitespace is judged by character, not by UTF-8 byte. Inner spaces
// stay: "  Pump 1 " gives "Pump 1".
std::string DllPropsTrimmed(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}

// Touches no other bit: clearing 0x4 in 0x5 leaves 0x1.
void DllPropsSetBit(uint32_t& word, uint32_t bit, bool on) { word = on ? word | bit : word & ~bit; }

}  // namespace

TDllBlockProps::TDllBlockProps(TBlock* block, uint8_t* sourceChangedFlag,
                               TDllPropFrameLogic* dllFrame, TAutoCompFrameLogic* autoCompFrame)
    : Block(block), Vars(block), dll_(dllFrame), autoComp_(autoCompFrame),
      sourceChangedFlag_(sourceChangedFlag) {
  TDllBlockPropsHost* host = DllBlockPropsHost();
  if (!dll_) {
    ownDll_ = std::make_unique<TBlockDllFrameStandIn>();
    dll_ = ownDll_.get();
  }
  if (!autoComp_) {
    ownAutoComp_ = std::make_unique<TBlockAutoCompFrameStandIn>();
    autoComp_ = ownAutoComp_.get();
  }
  // While this is set, Edit1Change stores the name and does nothing else, so filling the name
  // field cannot alter the rectangle's text.
  Constructing = true;
  SimpleFirstUse = false;
  if (sourceChangedFlag_) *sourceChangedFlag_ = 0;
  caption_ = TranslatedText(kDllPropsGroup, kDllPropsGroup, 1, u"Параметры блока:");
  if (!Block) {
    // The message boxes take the caption as UTF-16, so this copy is made again at each point where
    // the caption is final.
    caption16_ = QString::fromStdString(caption_).toStdU16String();
    Constructing = false;
    return;
  }
  caption_ += " " + Block->NameUtf8();
  Name = Block->NameUtf8();
  Comment = Block->Remark.Utf8();
  TMacroBlock* parent = Block->Parent;
  // Turns the block's layer id into a position in the parent's configuration: with ids 10, 20, 30
  // and a block on layer 20 the position is 1. Without a match LayerPosition keeps its initial
  // value.
  if (parent && parent->HasCurrentConfiguration()) {
    for (int32_t i = 0; i < parent->LayerCount(); ++i)
      if (parent->ConfigLayerId(i) == Block->LayerId) LayerPosition = i;
  }
  if (host->ShowExtIds()) {
    Block->EnsureId();
    caption_ += " (N " + std::to_string(Block->Id) + ")";
  }
  caption16_ = QString::fromStdString(caption_).toStdU16String();
  // Decided once here, since both the visibility of the classes page and the writing back in Apply
  // depend on it and must agree.
  classesApply_ = host->AllowClasses() && host->SchemeHasClasses();
  WorkClasses.Assign(&Block->Classes);
  // The last typed name, trimmed. Edit1Change compares the rectangle's text with it to see whether
  // the two still agree.
  TypedName = DllPropsTrimmed(Name);
  // The dialog owns this copy until ApplyLook hands it to the block; otherwise the destructor
  // deletes it.
  WorkPicture = Block->ClonePicture();
  // Construction step 8: the frames load from the block and edit the
  // working variables in place.
  dll_->LoadFromBlock(Block);
  autoComp_->LoadFromBlock(Block, &Vars.WorkVars, &Vars.WorkAutoConnections);
  TBlockLookEditHooks* look = &BlockLookEditHooks();
  // Without a rectangle of its own the block starts with its name as the text, so the text follows
  // the name from the first keystroke.
  SimpleText = Block->SimpleDisp ? look->SimpleDispText(Block->SimpleDisp) : Name;
  SimpleLocked = (Block->BlockData.Flags & kModelSetsSimpleDisp) != 0;
  LookOptions.ReadFrom(Block);
  PointX = Block->X;
  PointY = Block->Y;
  Block->GetPictureBindings(&BindX, &BindY, &BindVisibility, &BindScale, &BindAngle);
  if (Block->Picture) {
    // The loaded angle and scale stay as the baseline by which ApplyLook recognises a change.
    loadedAngle_ = look->PictureAngle(Block->Picture);
    loadedScale_ = look->PictureScale(Block->Picture);
  }
  PicAngle = loadedAngle_;
  PicScale = loadedScale_;
  if (WorkPicture) look->SetPictureAngleScale(WorkPicture, PicAngle, PicScale);
  Vars.FillTree();
  StartEveryCycle = (Block->ModelFlags & bmCycle) != 0;
  // The size at opening: Apply compares the block's present size with it and passes it on as the
  // old size in the resize offer.
  StartWidth = Block->BlockData.Width;
  StartHeight = Block->BlockData.Height;
  SimpleFirstUse = true;
  // Locking, by the first case that applies.
  modelEditing_ = host->ModelEditingOn();
  // A block counts as a library one only with a model function, model state 2 and no auto-compile
  // part. It opens locked, on the warning page, when model editing and the host's library warning
  // are both on.
  const bool library =
      Block->ModelFunc != nullptr && Block->ModelState == 2 && Block->AutoComp == nullptr;
  if (!modelEditing_) {
    Controls.PageVisible[bpWarning] = false;
    Controls.HelpButtonsVisible = false;
    Page = bpGeneral;
  } else if (library && host->LibBlockPropOn()) {
    Controls.PageVisible[bpWarning] = true;
    Controls.HelpButtonsVisible = true;
    Page = bpWarning;
  } else {
    Controls.PageVisible[bpWarning] = false;
    Controls.HelpButtonsVisible = false;
    Page = bpGeneral;
  }
  // Must follow the choice above, because it reads the lock from the warning page's mark.
  UpdateControls();
  dll_->UpdateStatus();
  Constructing = false;
}

// ApplyLook sets WorkPicture to null once the block has taken it, so a picture handed over is not
// deleted here.
TDllBlockProps::~TDllBlockProps() {
  DeleteBlockLookPicture(WorkPicture);
  DropSimpleDispCopy();
}

// Clearing the pointer lets the next SimpleDispCopy make a fresh copy, and makes a second call
// here do nothing.
void TDllBlockProps::DropSimpleDispCopy() {
  if (simpleCopy_)
    if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeleteSimpleDisp(simpleCopy_);
  simpleCopy_ = nullptr;
}

// Makes the copy on first use: a clone of the block's rectangle, or a new one where cloning gives
// none. Later calls return the same pointer, which the dialog keeps owning. The result is null
// without a block or when neither way yields a copy.
TBlockSimpleDispParams* TDllBlockProps::SimpleDispCopy() {
  if (simpleCopy_ || !Block) return simpleCopy_;
  simpleCopy_ = Block->CloneSimpleDisp();
  if (!simpleCopy_) simpleCopy_ = BlockLookEditHooks().NewSimpleDisp(Block);
  // The frame shows what the dialog holds now.
  if (simpleCopy_) BlockLookEditHooks().SetSimpleDispText(simpleCopy_, SimpleText);
  return simpleCopy_;
}

// Once a copy exists, its text may be newer than SimpleText. Edit1Change, ChangePicture and
// ApplyLook therefore call this before they use SimpleText.
void TDllBlockProps::TakeSimpleDispText() {
  if (simpleCopy_) SimpleText = BlockLookEditHooks().SimpleDispText(simpleCopy_);
}

// Guards the index that Apply passes to ConfigLayerId: with three layers only positions 0 to 2 are
// a choice.
bool TDllBlockProps::LayerChoice() const {
  TMacroBlock* parent = Block ? Block->Parent : nullptr;
  return parent && parent->HasCurrentConfiguration() && LayerPosition >= 0 &&
         LayerPosition < parent->LayerCount();
}

// Recomputes the control states from the lock, the frames, the working picture and the look
// options, and may correct the look options on the way. It can be called repeatedly, after any of
// these has changed.
void TDllBlockProps::UpdateControls() {
  TDllBlockPropsHost* host = DllBlockPropsHost();
  TDllBlockPropControls& c = Controls;
  const bool model = dll_->HasModel();
  const bool picture = WorkPicture != nullptr;
  const bool editable = !c.PageVisible[bpWarning];
  // Starts at the general page, so the warning page's mark, from which `editable` was just read,
  // is left alone.
  for (int32_t page = bpGeneral; page < bpPageCount; ++page) c.PageVisible[page] = true;
  c.PageVisible[bpDll] = c.PageVisible[bpCompilation] = editable && modelEditing_;
  c.PageVisible[bpClasses] = classesApply_;
  c.ModelGroupsVisible = modelEditing_;
  c.HelpVisible = host->HelpAvailable();
  TMacroBlock* parent = Block ? Block->Parent : nullptr;
  // With fewer than two layers there is nothing to choose between.
  c.LayerEnabled = parent && parent->LayerCount() >= 2 && host->EnableLayerEdit();
  c.StartEnabled = c.DblClickParEnabled = c.PicEnabled = c.SimpleEnabled = editable;
  dll_->UpdateControls();
  TBlockLookOptions& o = LookOptions;
  TBlockLookOptions::TContext context;
  context.HasPicture = picture;
  context.ModelCanDraw = model;
  context.ModelHasSetup = model && editable;
  context.SetupChecked = dll_->SetupChecked();
  // A locked dialog leaves the double-click choice as the block has it.
  const bool setupChoice = o.SetupOnDoubleClick;
  o.Update(context);
  if (!editable) o.SetupOnDoubleClick = setupChoice;
  // The model block's own rules: its drawing is chosen only while the
  // dialog is unlocked, fixing a side needs a scalable rectangle or model
  // drawing, and without a model or a picture to show no side stays fixed.
  const bool pictureLook = o.Look == blPicture;
  if ((pictureLook && !picture) || !model) o.FixWidth = o.FixHeight = false;
  c.DllLookEnabled = o.Enabled.ModelLook && editable;
  c.PointEnabled = o.Enabled.Point;
  c.ScaleEnabled = o.Enabled.Scale;
  c.FixEnabled = o.Scale && !pictureLook;
  c.DllSizeEnabled = o.Enabled.ModelSize;
  c.PicParamsEnabled = o.Enabled.PictureFrame;
  c.ClearPictureEnabled = o.Enabled.ClearPicture;
  c.DblClickSetupEnabled = o.Enabled.SetupClick;
  c.SimpleGroupVisible = o.Enabled.SimpleGroup;
}

std::string TDllBlockProps::DblClickParCaption() const {
  if (autoComp_->AutocompOn())
    return TranslatedText(kDllPropsGroup, "DblClickParRadioButton_ModelEditor", 2,
                          u"Открывает окно редактора модели");
  return TranslatedText(kDllPropsGroup, "DblClickParRadioButton", 1,
                        u"Открывает окно параметров блока");
}

// Leaves Name either accepted or put back to the block's present name, so Apply can call it and go
// on without a result. Blank names and names taken by another block are reported; forbidden
// characters are left to SanitizeBlockName.
void TDllBlockProps::Edit1Exit() {
  if (!Block) return;
  const std::string trimmed = DllPropsTrimmed(Name);
  if (trimmed.empty()) {
    MessageBoxByKey("BlockNameCantBeBlank", u"Необходимо указать имя блока", caption16_.c_str(),
                    48);
    Name = Block->NameUtf8();
    return;
  }
  Name = SanitizeBlockName(trimmed, true);
  if (Name == Block->NameUtf8() || !Block->Parent) return;
  // MakeUniqueBlockName serves only as a test here: an answer that differs from Name means the
  // name is taken, and the suggested name is not used.
  if (Block->Parent->MakeUniqueBlockName(Name) != Name) {
    MessageBoxByKeyFmt(48, "BlockAlreadyExysts", u"Блок \"%NAME\" уже есть в подсистеме",
                       std::array<const char*, 3>{"%NAME", Name.c_str(), nullptr}.data());
    Name = Block->NameUtf8();
  }
}

// With name and text both "Pump", typing "Pump2" changes both. With the text "P-1" only the name
// changes.
void TDllBlockProps::Edit1Change(const std::string& text) {
  Name = text;
  if (Constructing) return;
  const std::string typed = DllPropsTrimmed(text);
  // The rectangle's text follows the name while the two agree.
  TakeSimpleDispText();
  if (DllPropsTrimmed(SimpleText) == TypedName) {
    SimpleText = typed;
    if (simpleCopy_) BlockLookEditHooks().SetSimpleDispText(simpleCopy_, typed);
  }
  // Updated even when the texts differ, so the rectangle's text follows again once the typed name
  // happens to equal it.
  TypedName = typed;
}

void TDllBlockProps::LookClick(int32_t look) {
  // Asks only when a working picture exists and the look really changes to the rectangle.
  // ConfirmPictureDrop, when set, answers instead of the hook.
  if (look == blSimple && LookOptions.Look != blSimple && WorkPicture &&
      !(ConfirmPictureDrop ? ConfirmPictureDrop() : BlockLookEditHooks().ConfirmDropPicture())) {
    // After a refusal the look comes from the block's stored flags: the model's drawing with
    // bmDraw, otherwise the picture. UpdateControls then brings the controls back in line with it.
    LookOptions.Look = Block && (Block->ModelFlags & bmDraw) ? blModel : blPicture;
    UpdateControls();
    return;
  }
  LookOptions.Look = look;
  // Only the first switch to a rectangle without a picture turns scaling on; later switches keep
  // what the user has set.
  if (LookOptions.Look == blSimple && SimpleFirstUse && !WorkPicture) {
    LookOptions.Scale = true;
    SimpleFirstUse = false;
  }
  UpdateControls();
}

void TDllBlockProps::ChangePicture() {
  if (!Block) return;
  TBlockLookEditHooks* look = &BlockLookEditHooks();
  if (LookOptions.Look == blSimple) {
    TakeSimpleDispText();
    TBlockSimpleDispParams* shown = simpleCopy_ ? simpleCopy_ : Block->SimpleDisp;
    // Zero means no conversion took place: the look stays the rectangle and no editor opens.
    if (look->ConvertSimpleToPicture(shown, SimpleText, WorkPicture) == 0) return;
    LookOptions.Look = blPicture;
  }
  if (!WorkPicture) WorkPicture = look->NewPicture();
  if (WorkPicture) {
    // The editor works against a placeholder carrying the dialog's working variables, so it sees
    // edits the block has not received yet. ReleaseBorrowed has to run before the placeholder goes
    // out of scope and before the picture may be deleted below.
    TDummyBlock placeholder;
    placeholder.BorrowParts(WorkPicture, Vars.WorkVars, Vars.WorkAutoConnections);
    placeholder.BorrowedDynVars = Block->DynVarsReal;
    const std::string caption =
        TranslatedMessage(kDllPropsGroup, "PictureEditor", 2, u"Картинка: блок %NAME", "%NAME",
                          Name.c_str());
    look->EditPicture(WorkPicture, &placeholder, caption);
    placeholder.ReleaseBorrowed();
    // A picture left empty counts as none, so UpdateControls and LookClick see a null pointer.
    if (look->PictureEmpty(WorkPicture)) {
      DeleteBlockLookPicture(WorkPicture);
      WorkPicture = nullptr;
    }
  }
  AppearanceChanged = true;
  UpdateControls();
}

void TDllBlockProps::ClearPicture() {
  if (MessageBoxByKey("RemoveBlockPictureAsk",
                      u"Стереть картинку (при этом блок будет изображаться стандартным "
                      u"значком)?",
                      caption16_.c_str(), 36) != 6)
    return;
  // Only the working copy goes. The block keeps its own picture until Apply, where
  // AppearanceChanged makes ApplyLook pass on the null.
  DeleteBlockLookPicture(WorkPicture);
  WorkPicture = nullptr;
  AppearanceChanged = true;
  UpdateControls();
}

void TDllBlockProps::PicAngleChanged(double angle) {
  PicAngle = angle;
  if (WorkPicture) BlockLookEditHooks().SetPictureAngleScale(WorkPicture, PicAngle, PicScale);
}

// Auto-compilation may have been switched on another page, so what depends on it is worked out
// again at each page change.
void TDllBlockProps::PageChanged(int32_t page) {
  Page = page;
  const bool autoComp = autoComp_->AutocompOn();
  dll_->SetLibraryEditable(!autoComp);
  dll_->UpdateStatus();
  dll_->UpdateControls();
  Controls.ChangeVarsEnabled = !autoComp;
}

void TDllBlockProps::AllowEdit() {
  if (NeverShowWarning) DllBlockPropsHost()->SwitchLibBlockPropOff();
  Controls.HelpButtonsVisible = false;
  // Clearing this mark is what unlocks the dialog, so it comes before UpdateControls.
  Controls.PageVisible[bpWarning] = false;
  Page = bpGeneral;
  UpdateControls();
}

void TDllBlockProps::LockedClick() {
  MessageBoxByKey("LibBlockEditForbidden",
                  u"Изменение важных для работы параметров библиотечного блока сейчас "
                  u"запрещено",
                  caption16_.c_str(), 48);
  Page = bpWarning;
}

bool TDllBlockProps::ChangeVarsClick() {
  if (WarningShown()) {
    LockedClick();
    return false;
  }
  return true;
}

void TDllBlockProps::VarEditorClosed(bool accepted) {
  // The auto-compile frame holds pointers to the working variables and has to hear when they
  // change; a cancelled editor changes nothing for it.
  if (accepted) autoComp_->WorkVarsChanged();
  Vars.EditorClosed(accepted);
}

void TDllBlockProps::ValuesAsDefaultsClick() {
  Vars.TypedValuesAsDefaults();
  autoComp_->WorkVarsChanged();
}

bool TDllBlockProps::ValueBoxClosed(const std::string& boxText) {
  if (Vars.CloseValueBox(boxText)) return true;
  MessageBoxByKeyFmtCaption(48, "BadVarValue", u"Недопустимое значение \"%TEXT\"",
                            caption16_.c_str(),
                            std::array<const char*, 3>{"%TEXT", boxText.c_str(), nullptr}.data());
  return false;
}

std::string TDllBlockProps::HelpTopic() const {
  // Indexed by page number, so the order must match the page constants. Page 0 gives
  // "m_DllBlockProp_Warn"; a page out of range gives the bare topic.
  static const char* const kSuffixes[bpPageCount] = {"_Warn", "_Gen",  "_App",  "_Vars",
                                                      "_Conn", "_Dll",  "_Comp", "_Classes"};
  std::string topic = "m_DllBlockProp";
  if (Page >= 0 && Page < bpPageCount) topic += kSuffixes[Page];
  return topic;
}

// Only records what is to be shown and where. False means that nothing is selected, and the
// earlier target then stays.
bool TDllBlockProps::ShowClick(bool block, bool connection) {
  const std::string target = Vars.SelectedTarget();
  if (target.empty()) return false;
  ShowTarget = target;
  ShowTargetBlock = block;
  ShowTargetConn = connection;
  return true;
}

// Fits the picture's longer side into the box with 5 units to spare. In a 100 by 100 box a 50 by
// 40 picture keeps scale 1, a 200 by 100 one gets 95 / 200 = 0.475, and a 100 by 100 one gets
// 0.95, since it is not smaller than the box.
double TDllBlockProps::PreviewScale(int32_t pictureWidth, int32_t pictureHeight,
                                    int32_t boxWidth, int32_t boxHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1.0;
  if (pictureWidth < boxWidth && pictureHeight < boxHeight) return 1.0;
  if (pictureWidth > pictureHeight) return double(boxWidth - 5) / pictureWidth;
  return double(boxHeight - 5) / pictureHeight;
}

// Leaves the block with either a rectangle or a picture, never both set from here, and raises
// AppearanceChanged where the look differs, which Apply reads later for the resize offer.
void TDllBlockProps::ApplyLook(const std::string& oldName) {
  TBlockLookEditHooks* look = &BlockLookEditHooks();
  const bool keepsLabel = (Block->Options & boNameAtOffset) != 0;
  if (LookOptions.Look == blSimple) {
    TakeSimpleDispText();
    // When the model sets the rectangle, an existing one is left as it is, and only a missing one
    // is created.
    if (SimpleLocked) {
      Block->DeletePicture();
      if (!Block->SimpleDisp) {
        if (TBlockSimpleDispParams* params = look->MakeSimpleDisp(Block, simpleCopy_, SimpleText))
          Block->SetSimpleDispParams(params);
        AppearanceChanged = true;
        Block->PlaceNameLabel();
      }
    } else {
      TBlockSimpleDispParams* params =
          look->MakeSimpleDisp(Block, simpleCopy_ ? simpleCopy_ : Block->SimpleDisp, SimpleText);
      Block->DeletePicture();
      if (params) {
        // Compared before the call below replaces the block's present rectangle.
        const bool changed = !look->SameSimpleDisp(params, Block->SimpleDisp);
        if (changed) AppearanceChanged = true;
        Block->SetSimpleDispParams(params);
        if (changed) Block->PlaceNameLabel();
      }
    }
  } else {
    if (Block->SimpleDisp) {
      // Raised before the test below, so leaving the rectangle look also hands over the working
      // picture.
      AppearanceChanged = true;
      Block->SetSimpleDispParams(nullptr);
    }
    if (AppearanceChanged) {
      // Ownership passes to the block, hence the null that follows. A block with boNameAtOffset
      // keeps its label where it is at this step.
      Block->SetPicture(WorkPicture);
      WorkPicture = nullptr;
      if (!keepsLabel) Block->PlaceNameLabel();
    }
    if (Block->Picture) {
      look->SetPictureAngleScale(Block->Picture, PicAngle, PicScale);
      if (PicAngle != loadedAngle_ || PicScale != loadedScale_) {
        Block->PlaceNameLabel();
        AppearanceChanged = true;
      }
    }
  }
  if (LookOptions.Look != LookOptions.LookAtOpen) {
    AppearanceChanged = true;
    Block->PlaceNameLabel();
  }
  (void)oldName;
}

// False means no block or a refused source, and in both cases nothing has been written to the
// block yet. Past that check there is no early return, so the undo step that was begun is also
// ended.
bool TDllBlockProps::Apply() {
  if (!Block) return false;
  TDllBlockPropsHost* host = DllBlockPropsHost();
  // 1. The present name, then the name check.
  const std::string oldName = Block->NameUtf8();
  Edit1Exit();
  // 2. An auto-compile source the module refuses keeps the dialog open.
  const bool autoComp = autoComp_->AutocompOn();
  if (autoComp && !autoComp_->Validate()) return false;
  // 3.
  SizeChanged = Block->BlockData.Width != StartWidth || Block->BlockData.Height != StartHeight;
  // 4. One undo step around everything below.
  const bool undo = host->UndoEnabled();
  // The answer is kept in `undo`, so begin and end stay paired even if the host's setting changes
  // in between.
  if (undo) host->BeginBlockEditUndo(Block->Parent, Block, oldName);
  // 5.
  const bool modelChanged = dll_->ModelChanged();
  // 6.
  if (Comment != Block->Remark.Utf8()) Block->Remark.SetUtf8(Comment);
  // 7. Without a selection (the block's layer is not in the configuration)
  // the block keeps its layer.
  if (Block->Parent && LayerChoice()) Block->LayerId = Block->Parent->ConfigLayerId(LayerPosition);
  // 8. Flags: the look's, then the start mode and the model frame's own.
  LookOptions.ApplyTo(Block, dll_->SetupChecked());
  // Read only after the look options have written their flags, so those bits survive when the
  // whole word is stored back.
  uint32_t modelFlags = Block->ModelFlags;
  DllPropsSetBit(modelFlags, bmCycle, StartEveryCycle);
  dll_->StoreFlags(modelFlags);
  Block->ModelFlags = modelFlags;
  // 9. Position (the model hears of a move).
  Block->SetPos(PointX, PointY);
  // 10.
  if (classesApply_) Block->Classes.Assign(&WorkClasses);
  // 11. Variables, then the values recorded on the variables page.
  const bool varsChanged = Vars.VarsChanged;
  {
    // The block's new variables under its own name tell only the
    // connections naming it (the subsystem's name map), not each
    // connection of the subsystem; renamed variables still tell them all.
    std::optional<THeldRenameNotices> held;
    // Optional because there may be no parent to hold. It ends with the braces, before the value
    // edits are applied.
    if (Block->Parent) held.emplace(Block->Parent);
    Vars.ApplyStructure(host->CalcNeverStarted());
  }
  Vars.ApplyValueEdits();
  // 12.
  ApplyLook(oldName);
  // 13. Name.
  Block->SetName(Name);
  // Compares the name the block really took, not the one requested.
  const bool nameChanged = Block->NameUtf8() != oldName;
  if (nameChanged) Block->UpdateNameLabel();
  // 14. Picture bindings, all five at once.
  Block->SetPictureBindings(BindX, BindY, BindAngle, BindScale, BindVisibility, true, true, true,
                            true, true);
  Block->BindPictureVariables();
  // 15. The parent hears of the rename on every OK.
  // Under its old name the notice reaches only the connections naming the
  // block; a new name reaches every connection.
  if (Block->Parent) {
    THeldRenameNotices held(Block->Parent);
    Block->Parent->NotifyChildRenamed(oldName, Block, nullptr, nullptr);
  }
  // 16.
  Block->PrepareModelCall();
  // 17. One resize offer with the bottom-right handle.
  if (AppearanceChanged || SizeChanged)
    BlockCallDialogResize(Block, LookOptions.Look == blModel, StartWidth, StartHeight);
  // 18. Model.
  autoComp_->ApplyToBlock(Block);
  // An auto-compiled block gets its model through its own frame above. If no new model is applied
  // here, the present one is told of changed variables and of the new name.
  if (!autoComp && modelChanged) {
    dll_->ApplyModel(Block);
  } else {
    if (varsChanged) Block->CallVarCheck(false, nullptr);
    if (nameChanged) BlockCallRename(Block, oldName);
  }
  // 19.
  if (Block->Parent) host->CheckBlockInWorkspace(Block);
  // 20.
  if (undo) host->EndBlockEditUndo();
  // 21.
  if (autoComp) {
    // Comes after the undo step has ended. The caller's flag was cleared at construction and is
    // only ever raised here.
    if (autoComp_->CompileNeeded()) host->CompileModelsWhenNeeded();
    if (sourceChangedFlag_ && autoComp_->SourceChanged()) *sourceChangedFlag_ = 1;
  }
  // 22.
  if (NeverShowWarning && WarningShown() && LibBlockEditWarning()) host->SwitchLibBlockPropOff();
  // Changed defaults of a calculation that has run wait for its reset;
  // edited values do not: the user hears which.
  if (!Vars.DefaultsAwaitingReset.empty()) {
    std::string names;
    for (const std::string& name : Vars.DefaultsAwaitingReset)
      names += (names.empty() ? "" : ", ") + name;
    MessageBoxByKeyFmt(64, "VarDefaultsAfterReset",
                       u"Новые значения по умолчанию (%NAME) вступят в силу после сброса расчета. "
                       u"Чтобы изменить значение сейчас, введите его в столбце \"Значение\".",
                       std::array<const char*, 3>{"%NAME", names.c_str(), nullptr}.data());
  }
  return true;
}
