/*
 * Keeps one string in a function-local static, built on first use, which the setter overwrites and
 * the getter returns by reference.
 */
#include "connections/conn_setup_menu_caption.h"

namespace {

std::string& ConnSetupMenuCaptionText() {
  static std::string caption;
  return caption;
}

}  // namespace

void SetConnSetupMenuCaption(const std::string& caption) { ConnSetupMenuCaptionText() = caption; }

const std::string& ConnSetupMenuCaption() { return ConnSetupMenuCaptionText(); }
