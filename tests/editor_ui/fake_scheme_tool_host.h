/*
 * Lets the scheme window's tools run in tests against the TSchemeToolHost interface alone.
 * Questions are answered from public fields or fixed null values, and most commands only append a
 * text to Calls. A few setters change what later questions return: the mouse mode goes into the
 * gesture, and the cursor shape, the drag source and the end menus are stored without a record.
 * Zoom and scroll commands do not feed back into the fields, so a test that needs their effect
 * must set the fields itself.
 */
#pragma once
// TFakeSchemeToolHost: a scheme window's side of its tools without the
// window. It holds the gesture, a view and the subsystem the test gives,
// answers with what the test set in its fields, and records what a tool
// asked the window to do, in order, as short texts ("SetMouseMode 0",
// "SetZoom 200 100 75 1 0").

#include <QCursor>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "editor/scheme_view.h"
#include "editor/ui/scheme_tool_host.h"
#include "scheme/macro_block.h"

class TFakeSchemeToolHost : public TSchemeToolHost {
 public:
  // The view gets the subsystem only here. A test that assigns System later must also set
  // View().System, or ShownSystem() and the view will disagree.
  explicit TFakeSchemeToolHost(TMacroBlock* system = nullptr) : System(system) {
    view_.System = system;
  }

  // What the fake answers.
  TMacroBlock* System = nullptr;
  bool Editable = true;
  QStringList ZoomItems;
  QString ZoomText;
  // With both limits at 0 there is no scroll range until the test sets one.
  int32_t ScrollMaxX = 0;
  int32_t ScrollMaxY = 0;
  // Paint box and client area start equal but are independent: changing one leaves the other as it
  // was.
  QSize PaintBox{400, 300};
  QSize Client{400, 300};
  QSize Screen{1280, 1024};
  QPoint Cursor;
  Qt::CursorShape CursorShape = Qt::ArrowCursor;
  TSchemeHit Hit;
  bool BranchesDisabled = false;
  TMacroBlock* DragSource = nullptr;
  // What the tools asked for.
  std::vector<std::string> Calls;

  // Returned by reference, so the test and the tool work on the same gesture and either can
  // prepare or inspect its state.
  TSchemeGesture& Gesture() override { return gesture_; }
  TMacroBlock* ShownSystem() const override { return System; }
  bool IsEditable() const override { return Editable; }
  TSchemeView& View() override { return view_; }
  // The position is ignored. A test that moves the mouse from one object to another must change
  // Hit between the calls.
  TSchemeHit EditingHitAt(int32_t, int32_t, bool) override { return Hit; }
  bool BranchConnectionsDisabled() override { return BranchesDisabled; }
  // No menus exist here, so a tool that asks for an item or for the create menu gets null.
  QAction* PopupItem(const char*) const override { return nullptr; }
  QMenu* MainCreateMenu() const override { return nullptr; }
  QStringList ZoomBoxItems() const override { return ZoomItems; }
  QString ZoomBoxText() const override { return ZoomText; }
  int32_t ScrollLimitX() const override { return ScrollMaxX; }
  int32_t ScrollLimitY() const override { return ScrollMaxY; }
  QSize PaintBoxSize() const override { return PaintBox; }
  QSize ClientSize() const override { return Client; }
  QSize ScreenSize() const override { return Screen; }
  QPoint CursorInPaintBox() const override { return Cursor; }
  // Paint box and screen coordinates coincide, so expected positions need no offset.
  QPoint ScreenPointOf(int32_t x, int32_t y) override { return QPoint(x, y); }
  Qt::CursorShape PaintBoxCursorShape() const override { return CursorShape; }
  QWidget* OwnerWidget() override { return nullptr; }
  QMenu* EndVarMenu() const override { return endVarMenu_; }
  QMenu* StartEndMenu() const override { return startEndMenu_; }
  // Keeps the pointers without owning them; whoever created the menus must delete them.
  void SetEndMenus(QMenu* endVarMenu, QMenu* startEndMenu) override {
    endVarMenu_ = endVarMenu;
    startEndMenu_ = startEndMenu;
  }
  QMimeData* SelectionDragData() override { return nullptr; }
  TMacroBlock* SelectionDragSource() const override { return DragSource; }
  // Writes the public field, so a test can read what the tool set as well as preset it.
  void SetSelectionDragSource(TMacroBlock* source) override { DragSource = source; }

  // Besides recording, it really changes the gesture, so code that reads MouseMode afterwards sees
  // the new mode. Without an update the text gets a suffix: "SetMouseMode 0 quiet".
  void SetMouseMode(int32_t mode, bool update) override {
    gesture_.MouseMode = mode;
    Record("SetMouseMode " + std::to_string(mode) + (update ? "" : " quiet"));
  }
  void EnterEditMode() override { Record("EnterEditMode"); }
  void UpdateControls(bool full) override {
    Record(full ? "UpdateControls full" : "UpdateControls");
  }
  void UpdateStatusBar() override { Record("UpdateStatusBar"); }
  void ShowDragOffsetText(const QString& text) override {
    Record("ShowDragOffsetText " + text.toStdString());
  }
  void SetSchemeModified(int32_t kind) override {
    Record("SetSchemeModified " + std::to_string(kind));
  }
  void ResetSelectionState() override { Record("ResetSelectionState"); }
  void UpdateSelectionFrame() override { Record("UpdateSelectionFrame"); }
  void DrawSelectionMarks() override { Record("DrawSelectionMarks"); }
  void Refresh(bool full) override { Record(full ? "Refresh full" : "Refresh"); }
  void InvalidatePicture() override { Record("InvalidatePicture"); }
  void ObjectsChanged() override { Record("ObjectsChanged"); }
  void RedrawAfterEdit() override { Record("RedrawAfterEdit"); }
  void RedrawAfterAnnouncedEdit() override { Record("RedrawAfterAnnouncedEdit"); }
  // The rectangles are dropped; a test can tell that places were shown, but not which.
  void ShowChangedPlaces(std::vector<TERect>, bool) override { Record("ShowChangedPlaces"); }
  void UpdatePaintBox() override { Record("UpdatePaintBox"); }
  void UpdatePaintBoxRect(const QRect&) override { Record("UpdatePaintBoxRect"); }
  // Leaves no entry in Calls. Only the shape is kept, and PaintBoxCursorShape() returns it.
  void SetPaintBoxCursor(const QCursor& cursor) override { CursorShape = cursor.shape(); }
  // The flags are written as 1 or 0, update first and keepOrigin second. ZoomText keeps its value.
  void SetZoom(double percent, double x, double y, bool update, bool keepOrigin) override {
    Record("SetZoom " + Number(percent) + " " + Number(x) + " " + Number(y) + " " +
           std::to_string(int(update)) + " " + std::to_string(int(keepOrigin)));
  }
  void ApplyZoomText(const QString& text, int32_t x, int32_t y, bool keepOrigin) override {
    Record("ApplyZoomText " + text.toStdString() + " " + std::to_string(x) + " " +
           std::to_string(y) + " " + std::to_string(int(keepOrigin)));
  }
  // Recorded as asked, without clamping to ScrollMaxX and ScrollMaxY, so a value outside the range
  // stays visible to the test.
  void SetScrollPos(int32_t x, int32_t y) override {
    Record("SetScrollPos " + std::to_string(x) + " " + std::to_string(y));
  }
  void SetViewportScrollX(int32_t x) override { Record("SetViewportScrollX " + std::to_string(x)); }
  void SetViewportScrollY(int32_t y) override { Record("SetViewportScrollY " + std::to_string(y)); }
  void SetScrollBarValues(int32_t x, int32_t y) override {
    Record("SetScrollBarValues " + std::to_string(x) + " " + std::to_string(y));
  }
  // Both switches are recorded, so a test can check that "on" is followed by "off" and what
  // happened in between.
  void MarkScrollUpdating(bool on) override {
    Record(on ? "ScrollUpdating on" : "ScrollUpdating off");
  }
  void PlaceHelperFramesAfterScroll() override { Record("PlaceHelperFramesAfterScroll"); }
  void ClientResized() override { Record("ClientResized"); }
  void NoteRightDragStarted() override { Record("NoteRightDragStarted"); }
  void FocusWindow() override { Record("FocusWindow"); }
  void OpenSubsystemWindow(TBlock*) override { Record("OpenSubsystemWindow"); }
  void ModelEditorCommand() override { Record("ModelEditorCommand"); }
  void DllSetupCommand() override { Record("DllSetupCommand"); }
  void M_PropertiesClick() override { Record("M_PropertiesClick"); }

 private:
  void Record(std::string call) { Calls.push_back(std::move(call)); }
  // Numbers as the C locale writes them, without trailing zeros.
  static std::string Number(double value) { return QString::number(value, 'g', 10).toStdString(); }

  TSchemeGesture gesture_;
  TSchemeView view_;
  // Both stay null until a tool calls SetEndMenus.
  QMenu* endVarMenu_ = nullptr;
  QMenu* startEndMenu_ = nullptr;
};
