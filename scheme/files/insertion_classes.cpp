/*
 * Keeps one program-wide pointer to the installed hooks, null until then; it is borrowed and never
 * deleted here.
 */
#include "scheme/files/insertion_classes.h"

namespace {

TInsertionClassHooks* gInsertionClassHooks = nullptr;

}  // namespace

TInsertionClassHooks::~TInsertionClassHooks() = default;

void InstallInsertionClassHooks(TInsertionClassHooks* hooks) { gInsertionClassHooks = hooks; }

TInsertionClassHooks* InsertionClassHooks() { return gInsertionClassHooks; }
