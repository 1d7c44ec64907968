#pragma once
// TMacroBlockProps: what the subsystem properties dialog does, without
// widgets. It reads the subsystem into plain control values and working
// copies (variable structure, picture, wallpaper), keeps the control states
// consistent, checks the name and the workspace size, computes the refresh
// rate and the workspace from the content, runs the variables and
// connections pages, and on OK writes everything back in one fixed order
// with one undo step. Nothing of the subsystem changes before OK.

#include <QFont>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/picture_streams.h"
#include "scheme/subsystem_conn_page.h"
#include "scheme/subsystem_var_rows.h"

class QImage;
class TBlock;
class TBlockSimpleDispParams;
class TGraphContainer;
class TMacroBlock;
class TStructVar;

// Enabled and visible states the controls follow (UpdateControls).
struct TMacroBlockPropControls {
  bool AnchorEnabled = false;
  bool ScaleEnabled = false;
  bool ModelDrawnEnabled = false;
  bool FixSizeEnabled = false;
  bool ModelSizeEnabled = false;
  bool PictureParamsEnabled = false;
  bool ClearPictureEnabled = false;
  bool BackgroundColorEnabled = false;
  bool ClearWallpaperEnabled = false;
  bool RefreshControlsEnabled = false;
  bool DblClickSetupEnabled = false;
  bool WinMouseAlwaysEnabled = false;
  bool WinKeyboardEnabled = false;
  bool CaptionTextEnabled = false;
  bool TextRectGroupVisible = false;
  bool NoVarsVisible = false;
  bool DisableChildrenEnabled = false;
  bool MoveUpEnabled = false;
  bool MoveDownEnabled = false;
};

// The dialog's model and compilation pages as the logic asks them, set by
// the form from the pages the engine's layer installs; without them the
// subsystem's model is left as it is (no model to draw with, no
// compilation).
struct TMacroBlockModelPageCalls {
  std::function<bool()> HasModel;
  std::function<bool()> AutoCompOn;
  std::function<bool()> CheckAutoComp;
  std::function<bool()> ModelChoiceChanged;
  std::function<bool()> AutoCompSettingsChanged;
  std::function<std::string()> ModuleName;
  // OK: the compilation settings, or the model settings with the chosen
  // model attached when `attach`.
  std::function<void(TBlock*)> ApplyAutoComp;
  std::function<void(TBlock*, bool attach)> ApplyModel;
};

class TMacroBlockProps {
 public:
  // Appearance kinds.
  enum : int32_t { LookPicture = 0, LookTextRect = 1, LookModel = 2 };
  // Pages, for the help topic.
  enum : int32_t {
    PageGeneral,
    PageAppearance,
    PageVars,
    PageConnections,
    PageEditor,
    PageModel,
    PageCompilation,
    PageClasses
  };
  static constexpr int32_t MaxWorkspace = 32766;

  // `editJustAllowed`: the window allowed editing a moment ago, so the
  // no-edit boxes start clear. `modelNameResult` (may be null) is cleared
  // now and set to 1 on OK when the compiled model's name changed.
  TMacroBlockProps(TMacroBlock* subsystem, bool editJustAllowed, uint8_t* modelNameResult,
                   bool startOnGeneral);
  ~TMacroBlockProps();
  TMacroBlockProps(const TMacroBlockProps&) = delete;
  TMacroBlockProps& operator=(const TMacroBlockProps&) = delete;

  TMacroBlock* Subject() const { return subject_; }

  // --- What the form shows at opening ---
  std::string Caption;
  bool StartsOnGeneral = true;
  bool ShowsConnectionsPage = false;
  bool ShowsClassesPage = false;
  bool ShowsModelPages = true;
  bool LayerControlsEnabled = true;
  bool HelpVisible = false;
  bool ClearUnusedVisible = false;
  std::string NoneText;
  std::string RateFormat;

  // --- Control values (the form writes them back before each call) ---
  std::string Name;     // Edit1
  std::string Comment;  // Memo1
  bool NameShown = true;
  bool AnchorShown = false;
  bool Scalable = false;
  bool Movable = true;
  bool NameTranslate = false;
  bool HiddenBlock = false;
  bool FixWidth = false;
  bool FixHeight = false;
  int32_t Look = LookPicture;
  bool DblClickSetup = false;
  std::vector<int32_t> LayerIds;  // of the parent's current configuration
  int32_t LayerIndex = -1;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  std::string BindX, BindY, BindAngle, BindScale, BindVisibility;
  double PictureAngle = 0.0;
  double PictureScale = 1.0;
  bool AutoRefresh = false;
  int32_t TrackPosition = 11;
  bool StaticBlocksOnly = false;
  bool OwnCaption = false;
  std::string CaptionText;  // Edit2
  bool SyncConfig = false;
  bool SetParentConfig = false;
  bool DisableEdit = false;
  bool DisableEditChildren = false;
  std::string WorkspaceWidthText;   // Edit8
  std::string WorkspaceHeightText;  // Edit9
  int32_t GridX = 10;
  int32_t GridY = 10;
  bool ShowGrid = false;
  bool SnapToGrid = false;
  uint32_t GridColor = 0;
  bool ShowVarNames = false;
  QFont VarNameFont;
  bool ShowBlockNames = false;
  QFont BlockNameFont;
  uint32_t BlockNameColor = 0;  // BitBtn2
  std::string NameDistanceText;  // Edit10
  bool SystemBackground = false;
  uint32_t FieldColor = 0;
  uint32_t CrossColor = 0;
  bool TileWallpaper = false;
  bool WinMouse = false;
  bool WinMouseAlways = false;
  bool WinKeyboard = false;

  // --- Classes page (shown with ShowsClassesPage) ---
  // The scheme's object classes and whether the subsystem is of each.
  std::vector<std::string> ClassNames;
  std::vector<bool> ClassChecks;

  // --- Model pages and model size ---
  // Every member of `calls` must be set; the model questions go to them
  // from now on.
  void UseModelPages(TMacroBlockModelPageCalls calls);
  // The block size of the model-drawn look (the subsystem's size at
  // opening); it reaches the subsystem through the model's resize on OK.
  int32_t ModelWidth() const { return modelWidth_; }
  int32_t ModelHeight() const { return modelHeight_; }
  void SetModelSize(int32_t width, int32_t height);

  // --- Control states ---
  TMacroBlockPropControls Controls;
  void UpdateControls();

  // --- Refresh rate ---
  static int32_t PositionToPeriod(int32_t position);
  static int32_t PeriodToPosition(int32_t period);
  // The rate format with "%s" replaced by the rate of the position.
  std::string RateText(int32_t position) const;

  // --- Name and caption ---
  // The name in the name field for a subsystem with a parent, the root's
  // default window name for the root.
  std::string DefaultCaptionText() const;
  // Leaving the name field: trims, refuses an empty name, replaces ':', '$'
  // and '@', refuses a name another child of the parent has (the old name
  // comes back). False when refused.
  bool CheckName();
  // The name or caption field changed: the text rectangle's text follows it
  // while it still equals the previous text.
  void NameEdited(const std::string& text);
  void CaptionEdited(const std::string& text);

  // --- Appearance ---
  // A look radio button chosen; the text rectangle asks the frame first.
  void ChooseLook(int32_t look);
  // The picture button: false when nothing happened.
  bool ChangePicture();
  // Asks "RemoveBlockPictureAsk"; true when the copy went.
  bool ClearPicture();
  TGraphContainer* PictureCopy() const { return picture_; }
  bool LookChanged() const { return lookChanged_; }
  // The text rectangle the dialog edits (a copy of the subsystem's, or the
  // one a subsystem without it starts with); its frame edits it in place.
  TBlockSimpleDispParams* TextRectCopy() const { return textRect_; }
  // The subsystem's model sets the text rectangle itself: OK keeps the one
  // the subsystem has.
  bool TextRectLocked() const { return textRectLocked_; }
  // Called when the dialog changed the copy's text itself (it follows the
  // name or the caption), so that its frame shows it again.
  std::function<void()> TextRectChanged;

  // --- Wallpaper ---
  // False (with "FileBadFormatMsg") when the file is no readable bitmap;
  // the previous copy stays.
  bool LoadWallpaper(const std::string& path);
  bool PasteWallpaper(const QImage& image);
  bool ClearWallpaper();  // asks "ClearWallpaperAsk"
  const TBitmapPicture* WallpaperCopy() const { return wallpaper_.get(); }

  // --- Workspace ---
  // The workspace from the content's bounds and the grid (asking to shift
  // content lying left of or above the origin), then the size check.
  void WorkspaceByContents();
  // With "PreventDangerousScales" on, a width or height above 32766 offers
  // the allowed size; Yes puts it into the fields.
  void CheckWorkspaceSize();
  int32_t ShiftX() const { return shiftX_; }
  int32_t ShiftY() const { return shiftY_; }

  // --- Variables page ---
  TSubsystemVarRows& VarRows() { return rows_; }
  TStructVar* StructCopy() const { return vars_; }
  bool VarsChanged() const { return varsChanged_; }
  void ClickVarCell(int32_t column, int32_t row);
  void MoveVarUp();
  void MoveVarDown();
  void SetShowInputs(bool down);
  void SetShowOutputs(bool down);
  // "Удалить ненужные": asks, deletes the unserved inputs and outputs and
  // hides the button.
  void ClearUnusedVars();

  // --- Connections page ---
  TSubsystemConnPage& ConnPage() { return conn_; }

  // --- OK ---
  // Applies everything in order; false when the compilation page refuses
  // (nothing applied, the dialog stays open).
  bool Apply();

  // The zoom at which the picture preview draws a picture measured at zoom
  // 1: 1 while it fits the box, else shrunk to the box less 5 pixels along
  // its longer side.
  static double PreviewZoom(int32_t boxWidth, int32_t boxHeight, int32_t pictureWidth,
                            int32_t pictureHeight);

  // The help topic of a page.
  static std::string HelpTopic(int32_t page);

 private:
  void FillFromSubject();
  void FillEditorPage();
  int32_t FieldValue(const std::string& text) const;
  // Frees the picture copy through the picture library.
  void DropPictureCopy();
  // The text rectangle's text follows `typed` while it equals `previous`.
  void TextRectFollows(const std::string& previous, const std::string& typed);
  bool HasModelNow() const;
  bool AutoCompNow() const;
  std::string ModuleNameNow() const;

  TMacroBlock* subject_;
  TMacroBlockModelPageCalls pages_;
  bool pagesOn_ = false;
  uint8_t* modelNameResult_;
  std::string openedModelName_;
  bool filling_ = false;
  std::string trimmedName_;
  std::string trimmedCaption_;
  bool setupComplete_ = false;
  int32_t modelWidth_ = 0;
  int32_t modelHeight_ = 0;
  int32_t openWidth_ = 0;
  int32_t openHeight_ = 0;
  int32_t openLook_ = LookPicture;
  double openAngle_ = 0.0;
  double openScale_ = 1.0;
  int32_t shiftX_ = 0;
  int32_t shiftY_ = 0;
  std::unique_ptr<TBitmapPicture> wallpaper_;
  bool wallpaperChanged_ = false;
  TGraphContainer* picture_ = nullptr;
  bool lookChanged_ = false;
  TBlockSimpleDispParams* textRect_ = nullptr;
  bool textRectLocked_ = false;
  bool askPictureReplace_ = true;
  TStructVar* vars_ = nullptr;
  bool varsChanged_ = false;
  TSubsystemVarRows rows_;
  TSubsystemConnPage conn_;
};
