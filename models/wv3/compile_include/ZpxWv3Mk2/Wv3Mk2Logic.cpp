// The logical value types of generated user functions
// (Wv3CLASSINC_BOOLEAN, Wv3CLASSINC_TRILOGIC): both live with the other
// value types of the calculation.
#include <ZpxWv3Mk2/Wv3Mk2Calc.h>
