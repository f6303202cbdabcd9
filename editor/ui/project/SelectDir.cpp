#include "editor/ui/project/SelectDir.h"
