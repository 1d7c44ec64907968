#include "scheme_files/loaded_scheme_finish.h"

#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_kind.h"

namespace {

// Every subsystem, inner ones first, checks the ends of its connections
// against its content; what cannot be bound goes to the load errors.
void CheckLoadedConnections(TMacroBlock* subsystem, TTextFileStack& reader) {
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (TMacroBlock* inner = AsSubsystem(child)) CheckLoadedConnections(inner, reader);
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) c->CheckPoints(&reader);
}

}  // namespace

void FinishLoadedScheme(TMacroBlock* root, const TLoadParameters& params,
                        TTextFileStack* reader) {
  if (root == nullptr) return;
  if (params.CompileLinks) {
    root->CompileAllLinksDeep();
    root->BuildBusLinksTree();
    if (reader) CheckLoadedConnections(root, *reader);
  }
  if (!root->Parent) root->LearnObjectIdRange();
  root->NoticesEnabled = true;
}

TRootNoticesBack::~TRootNoticesBack() {
  if (Root) Root->NoticesEnabled = true;
}
