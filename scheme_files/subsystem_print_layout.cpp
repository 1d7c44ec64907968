/*
 * Keeps one print layout per subsystem among its owned objects and moves it to and from the binary
 * and text forms. Saving first copies the live zone into the layout, and loading copies the zone
 * back out, so both paths go through the same pair of helpers. The text hooks forward to the same
 * text functions once they are installed.
 */
#include "scheme_files/subsystem_print_layout.h"

#include "scheme/macro_block.h"
#include "scheme/print_layout.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme_files/print_layout_form.h"

namespace {

class TSubsystemPrintLayoutSlot : public TSubsystemOwnedObject {
 public:
  TPrintLayout Layout;
};

// The layout takes the subsystem's live zone before it is written.
TPrintLayout& PrintLayoutWithLiveZone(TMacroBlock* subsystem) {
  TPrintLayout& layout = SubsystemPrintLayout(subsystem);
  const TMacroBlock::TPrintZone& zone = subsystem->PrintZone;
  // The rectangle is built from left, top, width and height: a zone at 10, 20 of size 300 by 200
  // gives (10, 20, 300, 200), not a right and bottom edge.
  layout.PrintZone = TERect(zone.Left, zone.Top, zone.Width, zone.Height);
  if (zone.Active)
    layout.Flags |= plUsePrintZone;
  else
    layout.Flags &= ~plUsePrintZone;
  return layout;
}

// The subsystem's live zone follows the layout after it was read.
void TakeZoneFromPrintLayout(TMacroBlock* subsystem, const TPrintLayout& layout) {
  TMacroBlock::TPrintZone& zone = subsystem->PrintZone;
  // An unset flag only makes the zone inactive; its position and size are still taken over.
  zone.Active = (layout.Flags & plUsePrintZone) != 0;
  zone.Left = layout.PrintZone.Left;
  zone.Top = layout.PrintZone.Top;
  zone.Width = layout.PrintZone.Width;
  zone.Height = layout.PrintZone.Height;
}

class TSubsystemPrintLayoutText : public TPrintLayoutTextHooks {
 public:
  bool SavePrintLayout(TMacroBlock* subsystem, TBaseIO* stream, int32_t level) override {
    return SaveSubsystemPrintLayoutText(subsystem, stream, level);
  }
  void LoadPrintLayout(TMacroBlock* subsystem, TTextFileStack& reader) override {
    LoadSubsystemPrintLayoutText(subsystem, reader);
  }
};

TSubsystemPrintLayoutText gSubsystemPrintLayoutText;

}  // namespace

TPrintLayout& SubsystemPrintLayout(TMacroBlock* subsystem) {
  // The slot is recognised by its class among the other owned objects. It is allocated on its own,
  // so the reference stays good when the list grows.
  for (TSubsystemOwnedObject* object : subsystem->OwnedObjects)
    if (auto* slot = dynamic_cast<TSubsystemPrintLayoutSlot*>(object)) return slot->Layout;
  auto* slot = new TSubsystemPrintLayoutSlot();
  subsystem->OwnedObjects.push_back(slot);
  return slot->Layout;
}

bool SaveSubsystemPrintLayoutBin(TMacroBlock* subsystem, TBaseIO* stream) {
  return PrintLayoutWithLiveZone(subsystem).SaveBin(stream);
}

bool LoadSubsystemPrintLayoutBin(TMacroBlock* subsystem, TBaseIO* stream) {
  TPrintLayout& layout = SubsystemPrintLayout(subsystem);
  const bool ok = ReadPrintLayoutBin(layout, stream);
  // Done after a failed read too, so the live zone agrees with whatever the layout then holds.
  TakeZoneFromPrintLayout(subsystem, layout);
  return ok;
}

bool SaveSubsystemPrintLayoutText(TMacroBlock* subsystem, TBaseIO* stream, int32_t level) {
  return PrintLayoutWithLiveZone(subsystem).SaveText(
      stream, level, (subsystem->EditorFlags & efShowPrintZone) != 0);
}

bool LoadSubsystemPrintLayoutText(TMacroBlock* subsystem, TTextFileStack& reader) {
  TPrintLayout& layout = SubsystemPrintLayout(subsystem);
  const bool ok = ReadPrintLayoutText(layout, reader, subsystem);
  TakeZoneFromPrintLayout(subsystem, layout);
  return ok;
}

void CopySubsystemPrintLayoutStyle(TMacroBlock* to, TMacroBlock* from) {
  if (!to || !from || to == from) return;
  // The target's live zone goes in first: otherwise the last step could put back an outdated zone
  // from the layout.
  TPrintLayout& layout = PrintLayoutWithLiveZone(to);
  layout.CopyStyleFrom(&PrintLayoutWithLiveZone(from));
  TakeZoneFromPrintLayout(to, layout);
}

bool InstallSubsystemPrintLayoutText(bool install) {
  // Other hooks in place before the call count as not installed.
  return InstallPrintLayoutTextHooks(install ? &gSubsystemPrintLayoutText : nullptr) ==
         &gSubsystemPrintLayoutText;
}
