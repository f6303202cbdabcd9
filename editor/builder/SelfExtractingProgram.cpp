#include "editor/builder/SelfExtractingProgram.h"
