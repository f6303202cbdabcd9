#include "PeFile.h"
