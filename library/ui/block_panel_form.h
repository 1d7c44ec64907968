#pragma once
// TBlockPanelForm, the block panel: the pages of the panel tree as tabs,
// and on the selected page one 24x24 button per object in a strip that
// scrolls with two arrow buttons. The user presses a block button and then
// clicks into a scheme window, which takes the pressed objects' paths and
// inserts them. What is shown follows the current panel configuration.
// The shell docks the form as a tool bar.

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "library/block_panel_link.h"

class QLabel;
class QTabBar;
class QToolButton;

class TBlockPanelForm : public QWidget, public TBlockPanelLink {
 public:
  explicit TBlockPanelForm(QWidget* parent = nullptr);
  ~TBlockPanelForm() override;

  QTabBar* TabControl1 = nullptr;
  QToolButton* SelectButton = nullptr;
  QToolButton* LeftButton = nullptr;
  QToolButton* RightButton = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* NoLabel = nullptr;

  int32_t ButtonGap = 5;
  int32_t AppendGap = 5;
  int32_t ButtonWidth = 24;
  int32_t ButtonHeight = 24;
  std::vector<QToolButton*> Buttons;
  QStringList ObjectPaths;
  QStringList HelpLinks;
  QStringList ExampleLinks;
  QStringList PageFolders;
  QStringList HiddenPages;
  QString ConfigurationId;
  bool Updating = false;

  // The client height of the panel.
  static constexpr int32_t kClientHeight = 58;

  void SelectPage(const QString& pageName, bool rescan);
  void RefreshPanel();
  void ReloadPages(const QStringList* order) override;
  void RenamePage(const QString& oldName, const QString& newName) override;
  void RefreshIfCurrentPage(const QString& relativePath) override;
  QString CurrentPageName() const;
  // The links of a used button's object; false (index -1) for another control.
  bool FindButtonLinks(const QWidget* control, int32_t* index, QString* help, QString* example) const;
  // Paths of the pressed used buttons; empty when none is pressed.
  QStringList PressedObjectPaths() const;
  QString FirstPressedObjectPath() const;
  bool HasSinglePressedButton() const;
  void HidePage(const QString& name);
  void ShowPage(const QString& name);
  void ShowAllPages();
  void ShowOnlyPage(const QString& name);
  void SetConfiguration(const QString& id, bool rebuild);
  QString GetConfiguration() const override { return ConfigurationId; }
  QString GetConfigurationName() const override;

  // Handlers.
  void SelectButtonClick(QToolButton* sender);
  void LeftButtonClick();
  void RightButtonClick();
  void TabControl1Change();
  void Panel1Resize();

  void LoadPages(const QStringList* order);
  void BuildButtons(const QStringList* order);
  void LayoutButtons();
  void UpdateScrollArrows();
  void ScrollToButton(QToolButton* button);
  int32_t UsedButtonCount() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* AddButton();
  void PlaceStrip();
  bool ButtonFits(int32_t left) const;
};

// The one panel while it exists.
extern TBlockPanelForm* BlockPanelForm;

// The service API's page operations: 0 hide, 1 show, 2 show only, 3 show
// all, 4 select (no rescan); other modes do nothing. Asked on another
// thread, the operation is queued to the main thread.
void ShowBlockPanelTab(int32_t mode, const QString& pageName);

// The 16x16 glyph of a panel button: the object's picture files, then its
// link target's, else the fallback icon.
QImage LoadButtonGlyph(const QString& path, const QString& linkTarget, int32_t fallbackIndex);
