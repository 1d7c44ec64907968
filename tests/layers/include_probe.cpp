// Compiled only by the layer checks: includes one header as a source of the
// chosen target would, to prove the target's include root lets it through or
// keeps it out.
#include ZPX_PROBE_HEADER
