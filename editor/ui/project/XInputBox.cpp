#include "editor/ui/project/XInputBox.h"
