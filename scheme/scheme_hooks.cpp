// Home of the hooks through which the scheme model reaches the program
// around it.
#include <QFontMetrics>

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/network_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_window_hooks.h"

namespace {

// An empty program services slot is covered by a default object, while the getters of the other
// three hand on what the slot holds, so their callers must test the result.
TInstalledSlot<TSchemeProgramServices*> gInstalledProgramServices;
TInstalledSlot<TBlockPictureHooks*> gBlockPictureHooks;
TInstalledSlot<TSchemeNetworkHooks*> gSchemeNetworkHooks;
TInstalledSlot<TSubsystemWindowHooks*> gSubsystemWindowHooks;

// A static inside a function is built at the first call, so a listener registered during another
// file's static initialisation still finds a finished vector.
std::vector<TSchemeObjectListener*>& SchemeObjectListeners() {
  static std::vector<TSchemeObjectListener*> listeners;
  return listeners;
}

// Built only when asked for, since its constructor creates QFont objects, which should not happen
// before the Qt application exists.
TSchemeProgramServices& DefaultSchemeProgramServices() {
  static TSchemeProgramServices services;
  return services;
}

}  // namespace

TSchemeProgramServices::TSchemeProgramServices() {
  // The sizes are in points.
  defaults_.BlockNameFont = QFont(QStringLiteral("Tahoma"), 8);
  defaults_.VarNameFont = QFont(QStringLiteral("Tahoma"), 7);
}

TSchemeProgramServices::~TSchemeProgramServices() = default;

void TSchemeProgramServices::ScreenSize(int32_t& width, int32_t& height) {
  // A fixed size; the real screen is not asked.
  width = 1280;
  height = 1024;
}

// Keeps two fonts with their heights, the front one being the latest measured or swapped forward;
// the text itself is ignored. heightsValid_ counts the filled places, without which a default font
// could match a place not yet filled. Asking for A, then B, leaves B, A; a new font C then pushes
// A out.
int32_t TSchemeProgramServices::TextHeight(const QFont& font, const std::string&) {
  // A one-line text is as high as its font; the last font's height is kept
  // because every new block asks with the same few fonts. Those are mostly
  // the very font objects asked with before (the editor defaults, the
  // subsystem's name font): a shared copy is known without comparing the
  // font descriptions.
  if (heightsValid_ > 0 && font.isCopyOf(heightFont_[0])) return fontHeight_[0];
  // A shared copy in the second place is answered without swapping, so it stays the next to be
  // dropped.
  if (heightsValid_ > 1 && font.isCopyOf(heightFont_[1])) return fontHeight_[1];
  if (heightsValid_ > 0 && font == heightFont_[0]) return fontHeight_[0];
  // Fonts that are equal but not shared move to the front, each height swapped along with its
  // font.
  if (heightsValid_ > 1 && font == heightFont_[1]) {
    std::swap(heightFont_[0], heightFont_[1]);
    std::swap(fontHeight_[0], fontHeight_[1]);
    return fontHeight_[0];
  }
  // The front pair moves back before it is overwritten; the older second pair is lost.
  heightFont_[1] = heightFont_[0];
  fontHeight_[1] = fontHeight_[0];
  heightFont_[0] = font;
  fontHeight_[0] = QFontMetrics(font).height();
  heightsValid_ = std::min(heightsValid_ + 1, 2);
  return fontHeight_[0];
}

TSchemeProgramServices* InstallSchemeProgramServices(TSchemeProgramServices* services) {
  return gInstalledProgramServices.Install(services);
}

// Returns a reference, so callers need no null test.
TSchemeProgramServices& SchemeProgramServices() {
  return gInstalledProgramServices ? *gInstalledProgramServices : DefaultSchemeProgramServices();
}

TSchemeObjectListener::~TSchemeObjectListener() = default;

void AddSchemeObjectListener(TSchemeObjectListener* listener) {
  auto& list = SchemeObjectListeners();
  // Null and repeated additions are ignored: a listener added twice is told once, and one removal
  // is enough.
  if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void RemoveSchemeObjectListener(TSchemeObjectListener* listener) {
  auto& list = SchemeObjectListeners();
  // Removing a listener that is not in the list changes nothing, and the others keep their order.
  list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

// Listeners are called in the order they were added, straight from the live list. None may add or
// remove a listener during its call, here or in the notices below, as that can invalidate the
// loop's iterators.
void NotifyBlockDestroying(TBlock* block) {
  for (TSchemeObjectListener* l : SchemeObjectListeners()) l->BlockDestroying(block);
}

void NotifyBlockDetached(TBlock* block) {
  for (TSchemeObjectListener* l : SchemeObjectListeners()) l->BlockDetached(block);
}

void NotifySubsystemDestroying(TMacroBlock* subsystem) {
  for (TSchemeObjectListener* l : SchemeObjectListeners()) l->SubsystemDestroying(subsystem);
}

void NotifyConnectionDestroying(TConnection* connection) {
  for (TSchemeObjectListener* l : SchemeObjectListeners()) l->ConnectionDestroying(connection);
}

void NotifyBlockVarLayoutChanging(TBlock* block) {
  for (TSchemeObjectListener* l : SchemeObjectListeners()) l->BlockVarLayoutChanging(block);
}

void NotifyBlockVarsChanged(TBlock* block) {
  for (TSchemeObjectListener* l : SchemeObjectListeners()) l->BlockVarsChanged(block);
}

TBlockPictureHooks::~TBlockPictureHooks() = default;
// The base version leaves the painter unused and draws nothing, but still returns the picture's
// bounds, so a caller gets a rectangle to work with.
TERect TBlockPictureHooks::DrawPicture(TGraphContainer* picture, QPainter*, int32_t x, int32_t y,
                                       double zoom, bool calcMode) {
  return PictureBounds(picture, x, y, zoom, calcMode);
}
TBlockPictureHooks* InstallBlockPictureHooks(TBlockPictureHooks* hooks) {
  return gBlockPictureHooks.Install(hooks);
}
TBlockPictureHooks* BlockPictureHooks() { return gBlockPictureHooks; }

TSchemeNetworkHooks::~TSchemeNetworkHooks() = default;
TSchemeNetworkHooks* InstallSchemeNetworkHooks(TSchemeNetworkHooks* hooks) {
  return gSchemeNetworkHooks.Install(hooks);
}
TSchemeNetworkHooks* SchemeNetworkHooks() { return gSchemeNetworkHooks; }
// With no network hooks installed the answer is false, so windows are allowed.
bool SchemeWindowsForbidden() {
  return gSchemeNetworkHooks && gSchemeNetworkHooks->SchemeWindowsForbidden();
}

TSubsystemWindowHooks::~TSubsystemWindowHooks() = default;
TSubsystemWindowHooks* InstallSubsystemWindowHooks(TSubsystemWindowHooks* hooks) {
  return gSubsystemWindowHooks.Install(hooks);
}
TSubsystemWindowHooks* SubsystemWindowHooks() { return gSubsystemWindowHooks; }
