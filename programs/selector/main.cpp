#include "Selector.h"

int main() { return Selector::run(); }
