// Which named line style a new connection or bus takes.

#include "connections/bus.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "variables/array_var.h"
#include "variables/var.h"

void TPlainConnection::LinkToStyle(TLineStyleItem* item) {
  if (!item) return;
  if (item->Linked == 1) {
    // The item gets its id when something first links to it, because FollowLineStyle ignores id 0.
    if (item->Id == 0) item->Id = SchemeLineStyles().NewId();
    LinkStyleId = item->Id;
    Flags |= cfLinkStyle;
  } else {
    // Taking an item that is not linked also ends a link to an earlier style.
    LinkStyleId = 0;
    Flags &= ~cfLinkStyle;
  }
}

void TPlainConnection::ApplyDefaultStyle() { ApplyDefaultStyleFor(SourceVarForStyle()); }

void TPlainConnection::ApplyDefaultStyleFor(const TVar* sourceVar) {
  TLineStyleHolder& styles = SchemeLineStyles();
  auto apply = [&](TLineStyleItem* item) {
    Style.Assign(item->Style);
    LinkToStyle(item);
  };
  // List order decides: of several default items that fit, the first one is taken.
  auto firstMatch = [&](uint8_t target, auto&& accepts) -> TLineStyleItem* {
    for (int32_t i = 0; i < styles.Count(); ++i) {
      TLineStyleItem* item = styles.Item(i);
      if (item->DefaultUse == 1 && item->DefaultTarget == target && accepts(*item)) return item;
    }
    return nullptr;
  };
  if (GetKind() == cnkBus) {
    // A bus uses target 2 and ignores variable types; other connections use target 1.
    if (TLineStyleItem* item = firstMatch(2, [](const TLineStyleItem&) { return true; })) {
      apply(item);
    } else {
      Style.Pen.Width = 5;
      Style.ArrowLength = 10;
      Style.ArrowWidth = 5;
      Style.DotSize = 0;
    }
    return;
  }
  auto allTypes = [](const TLineStyleItem& s) { return s.TypeLetters.empty(); };
  if (!sourceVar) {
    // Without a variable only an item with no type letters fits; failing that, Style stays as it
    // is.
    if (TLineStyleItem* item = firstMatch(1, allTypes)) apply(item);
    return;
  }
  std::string letters;
  std::string structName;
  const TVar* v = sourceVar;
  // Each array level adds one M, so an array of arrays of structures gives "MM{" plus the
  // structure's type name. A null Element ends the loop and leaves only the Ms.
  while (v && v->TypeLetter() == 'M') {
    letters += 'M';
    v = static_cast<const TArrayVar*>(v)->Element;
  }
  if (v) {
    letters += v->TypeLetter();
    if (v->TypeLetter() == '{') structName = v->StructTypeName();
  }
  // The search runs from exact to general. For "MM{" it tries those letters with the same
  // structure name, then plain "M", then items without letters; a structure outside an array tries
  // "{" without a name as its second step.
  TLineStyleItem* item = firstMatch(1, [&](const TLineStyleItem& s) {
    return s.TypeLetters == letters && s.StructName == structName;
  });
  if (!item && !letters.empty() && letters[0] == '{')
    item = firstMatch(1, [](const TLineStyleItem& s) {
      return s.TypeLetters == "{" && s.StructName.empty();
    });
  if (!item && !letters.empty() && letters[0] == 'M')
    item = firstMatch(1, [](const TLineStyleItem& s) { return s.TypeLetters == "M"; });
  if (!item) item = firstMatch(1, allTypes);
  if (item) apply(item);
}
