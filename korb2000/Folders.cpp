#include "Korb2000.h"
