#include "scheme_files/insertion_classes.h"

#include "scheme_files/insertion_class_merge.h"

namespace {

TInsertionClassHooks* gInsertionClassHooks = nullptr;
TSchemeInsertionClasses gSchemeInsertionClasses;

}  // namespace

TInsertionClassHooks::~TInsertionClassHooks() = default;

void InstallInsertionClassHooks(TInsertionClassHooks* hooks) { gInsertionClassHooks = hooks; }

TInsertionClassHooks* InsertionClassHooks() {
  return gInsertionClassHooks ? gInsertionClassHooks : &gSchemeInsertionClasses;
}
