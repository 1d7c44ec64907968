/*
 * Works out the setup item's state for either a selected block or a selected connection. The
 * caption is settled first and is filled in even when the item ends up hidden.
 */
#include "editor/setup_menu_item.h"

#include "connections/conn_setup_menu_caption.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/connection.h"

namespace {

const QString& DefaultSetupCaption() {
  static const QString caption = QStringLiteral("Настройка...");
  return caption;
}

QString SetupCaptionOf(const std::string& text) {
  return text.empty() ? DefaultSetupCaption() : QString::fromStdString(text);
}

}  // namespace

TSetupMenuItemState SetupMenuItemState(TBlock* single, TConnection* connection,
                                       const TBlock* captionBlock, bool editable,
                                       bool calcRunning) {
  TSetupMenuItemState state;
  state.Caption = DefaultSetupCaption();
  if (captionBlock) state.Caption = SetupCaptionOf(captionBlock->SetupText);
  bool connSetup = false;
  // The kind test must come before the cast: only plain connections and buses are treated as
  // TPlainConnection.
  if (!single && connection && (connection->GetKind() == cnkPlain || connection->GetKind() == cnkBus)) {
    int32_t changed = 0;
    connSetup = static_cast<TPlainConnection*>(connection)->ModelSetup(false, changed) != nullptr;
    if (connSetup) state.Caption = SetupCaptionOf(ConnSetupMenuCaption());
  }
  // A block without bmSetup, or one during a calculation, leaves here hidden, because connSetup
  // can be true only when single is null.
  if (!single || calcRunning || !(single->ModelFlags & bmSetup)) {
    state.Visible = connSetup && editable;
    state.Default = state.Visible;
    return state;
  }
  // With editing off, the block's run-time flag can still show the item; bmAuto only decides
  // whether a visible item is the default.
  state.Visible = editable || (single->RunTimeFlags() & brfSetupWithoutEditing) != 0;
  state.Default = state.Visible && (single->ModelFlags & bmAuto) != 0;
  return state;
}
