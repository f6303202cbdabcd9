#include "editor/builder/VerInfoUpdate.h"
