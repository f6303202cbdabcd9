#include "editor/builder/SelfExtractor.h"
