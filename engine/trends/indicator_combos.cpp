#include "engine/trends/indicator_combos.h"
