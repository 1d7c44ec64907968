#pragma once
// The walk of a form's objects that the tools' form translations share:
// every child that `enters` takes (the tool's rule, e.g. no windows of their
// own), then the children below it, depth first in creation order. An
// object `enters` refuses is left out with everything below it.

#include <QObject>

template <typename Enters, typename Visit>
void WalkFormObjects(QObject* parent, const Enters& enters, const Visit& visit) {
  for (QObject* child : parent->children()) {
    if (!enters(child)) continue;
    visit(child);
    WalkFormObjects(child, enters, visit);
  }
}
