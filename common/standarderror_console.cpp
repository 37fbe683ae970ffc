// The console launcher's standard error: where the system put it.
#include "common/standarderror.h"

void SetUpStandardError() {}
