#include "game/app/screen_names.h"
