#include "tests/reference/reference_step.h"
