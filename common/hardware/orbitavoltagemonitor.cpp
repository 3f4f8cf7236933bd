#include "orbitavoltagemonitor.h"
