#pragma once
// The settings dialog "Настройки ZPX": the program settings on eleven
// pages. It shows the values in memory; OK stores them in memory and in the
// settings file (shell/setup_values.h holds the rules) and leaves the
// result for the caller, which tells the rest of the program; Cancel
// changes nothing. In the network-server mode only the TCP page is shown.

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

#include "foundation/font_replacement.h"
#include "shell/setup_values.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TDisplayFolderFrame;
class TInterfaceToolsTab;

class TSetupForm : public QDialog {
 public:
  // `withLanguageChoice`: the language list is offered (also needs the
  // option EnableIntModSettings).
  TSetupForm(QWidget* owner, bool withLanguageChoice);
  ~TSetupForm() override;

  // After OK.
  bool LanguageChanged = false;
  std::string ChosenLanguage;  // empty: the built-in texts
  TSetupStoreResult StoreResult;

  // Asks for a client address (caption, label, at most 100 characters);
  // false after Cancel. Tests replace it.
  std::function<bool(const QString&, const QString&, QString*)> AskClientAddress;

  QTabWidget* PageControl1;
  QWidget *GeneralTab, *AppearanceTab, *SaveTab, *FoldersTab, *WinUpdateTab, *CompatibilityTab,
      *DebugTab, *TCPTab, *UDPTab, *InterfaceToolsTab, *LegacyLoadTab;
  // General
  QCheckBox* CB_EnableUndo;
  QLabel* L_UndoSteps;
  QSpinBox* UpDown1;
  QSpinBox* UpDown2;
  QCheckBox *CB_WarnEditLibraryBlocks, *CB_MoveConnPointsWithBlocks, *CB_MoveConnLines,
      *CB_AlwaysSaveConfigChanges, *CB_ReuseZpxExe, *CB_CloseWithLastWindow;
  // Appearance
  QLabel* L_UILanguage;
  QComboBox* ComboBox1;
  QCheckBox* CB_NoSplashScreen;
  QSpinBox* UpDown10;
  QCheckBox* CB_ChangeWindowFont;
  QLabel* L_Font;
  QComboBox* ComboBox3;
  QCheckBox* CB_ChangeHintFont;
  QLabel *Label1, *L_FontZoom, *L_HintTest;
  QFrame* Shape1;  // the frame of the hint sample, under L_HintTest
  QComboBox* ComboBox4;
  QLineEdit* Edit29;
  // Save
  QCheckBox *CB_UseIndentsInSchemeFiles, *CB_MakeBackupFiles, *CB_AutoSaveScheme;
  QLabel *L_BackupFilesCount, *L_BackupFileExt, *L_AutoSaveDelay, *L_AutoSaveWarning;
  QSpinBox* UpDown9;
  QLineEdit *Edit13, *Edit24;
  // Folders
  TDisplayFolderFrame *ZpxDir_Frame, *IniDir_Frame, *DllDir_Frame, *IncludeDir_Frame, *DocDir_Frame,
      *SamplesDir_Frame, *PanelDir_Frame, *BlockLibDir_Frame, *ModelsDir_Frame, *TemplatesDir_Frame,
      *TempDir_Frame;
  // Window refresh
  QCheckBox* CB_AdjustRefreshRate;
  QLabel *L_RefreshCheckInterval, *L_MaxRefreshLoad, *L_MaxRefreshLoadTip, *L_MinRefreshLoad,
      *L_MinRefreshLoadTip;
  QSpinBox *UpDown3, *UpDown4, *UpDown5;
  // Compatibility
  QCheckBox *CB_SingleThread, *CB_StdCursors, *CB_DisableBadScales, *CB_CheckSchemeOnLoad,
      *CB_RunThreadNoWaitState;
  // Debug
  QComboBox* CB_ThreadSyncType;
  QSpinBox* UpDown6;
  QPushButton* B_CheckScheme;
  // TCP
  QCheckBox* CB_AllowNetwork;
  QLineEdit *Edit7, *Edit8, *E_ServerAddress;
  QLabel *L_DefaultServer, *L_DefaultPort, *L_WaitForServer, *L_sec, *L_AutoRestoreConnection,
      *Label22, *L_ServerAddress;
  QCheckBox *CB_AutoOpenNetConnWindow, *CB_NagleOff, *CB_ClientWhiteList;
  QSpinBox *UpDown7, *UpDown8;
  QListWidget* ListBox1;
  QPushButton *B_AddClient, *B_DelClient;
  // UDP
  QLabel *L_UDPnoTCP_Warning, *L_UDPMaxBlockSize;
  QCheckBox *CB_UseUDP, *CB_FixedUDPPort;
  QLineEdit *Edit11, *Edit12;
  // Interface tools
  TInterfaceToolsTab* InterfaceTools;
  // Legacy load
  QCheckBox* CB_SymbolFontCorrection;
  QLabel* L_SymbolReplacementFont;
  QComboBox* ComboBox2;
  QLineEdit* Edit27;

  QPushButton *Button5, *Button6, *HelpButton;

  // What the controls show now.
  TSetupValues ReadControls() const;
  void ShowValues(const TSetupValues& v);

  void EnableControls();
  // Shows or hides the interface page's controls that create a new
  // interface description; hidden when the dialog opens.
  void ShowCreateInterfaceControls(bool show);
  void FontParamsChange();
  void B_AddClientClick();
  void B_DelClientClick();
  void B_CheckSchemeClick();
  void HelpButtonClick();
  // OK: stores, then ends the dialog with Accepted.
  void Button5Click();
  // The help topic of the page shown.
  std::string HelpTopic() const;

 protected:
  void done(int result) override;

 private:
  void BuildPages();
  void FillFolderFrames();
  void RestoreHintFont();
  // The dialog itself shows the chosen faces.
  void PreviewFonts();

  bool updating_ = false;
  bool languageListed_ = false;  // the language list is offered
  bool hintPreviewed_ = false;
  QString savedHintFamily_;
  int savedHintPixelSize_ = -1;
  int savedHintPointSize_ = -1;
  std::string currentLanguage_;
  QString lastDatFile_, lastExportFile_;
  TFontTempStorage fontStore_;
};
